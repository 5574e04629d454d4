// The choice of the game before a new one starts: relaxed, timed or with
// hidden pieces, each with a line that says what it is. The last choice is
// chosen when it opens; Play starts the chosen game, Back returns to the
// menu. Up and Down change the choice, Enter plays, Escape goes back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"

class CModeDialog : public CDialogBox {
public:
    CModeDialog(int x, int y, int width, int height);
    ~CModeDialog() override;

    // Chooses the mode of the pending new game (the flow's chosen mode).
    void onOpen(QF_LayerI* layer) override;

    static CModeDialog* instance() { return instance_; }

    std::int32_t chosen() const { return chosen_; }
    // Shows `mode` as chosen; a number that is no mode changes nothing.
    void choose(std::int32_t mode);
    CButton* modeButton(int mode) const { return modeButtons_[mode]; }

private:
    static void play();
    static void back();
    static void keyDown(std::uint32_t key, std::int32_t);

    static CModeDialog* instance_;

    std::vector<CButton*> modeButtons_;
    std::vector<std::unique_ptr<QF_Component>> labels_;
    std::int32_t chosen_ = 0;
};
