// The choice of the game before a new one starts: relaxed, timed or with
// hidden pieces, each with a line that says what it is. The last choice is
// chosen when it opens; Play starts the chosen game, Cancel returns to the
// menu. Play has the keys' focus, so Enter plays the game offered; after a
// mode is chosen by the keys the focus goes back to Play.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"

class CModeDialog : public CDialogBox {
public:
    CModeDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CModeDialog() override;

    // Chooses the mode of the pending new game (the flow's chosen mode).
    void onOpen(QF_LayerI* layer) override;

    std::int32_t chosen() const { return chosen_; }
    // Shows `mode` as chosen; a number that is no mode changes nothing.
    void choose(std::int32_t mode);
    CButton* modeButton(int mode) const { return modeButtons_[mode]; }

private:
    void play();

    std::vector<CButton*> modeButtons_;
    CButton* play_ = nullptr;
    std::vector<std::unique_ptr<QF_Component>> labels_;
    std::int32_t chosen_ = 0;
};
