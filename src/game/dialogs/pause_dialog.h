// The paused game: the board hidden behind "Paused" and the ways back (the
// Resume button, P, and the pad's Start, which the dialogs take as Back).
// While it is open no press reaches the board or the hint, and the time and
// the music stand still.
#pragma once

#include <memory>

#include "game/dialogs/dialog_box.h"

class CPauseDialog : public CDialogBox {
public:
    CPauseDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CPauseDialog() override;

    // Pauses the board of `game` when it has a game in play with nothing
    // open over it; false otherwise.
    static bool pause(velmora::GameContext& game);
    void resume();

    void keyDown(std::uint32_t key, bool shift) override;

private:
    std::unique_ptr<QF_Component> title_;
    std::unique_ptr<QF_Component> line_;
};
