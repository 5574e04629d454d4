// The main menu under the game's name: continue or resume, a new game, the
// options, the records and the exit. It also keeps what the new-game flow has pending.
#pragma once

#include <cstdint>

#include "game/dialogs/dialog_box.h"

class CMainMenuDialog : public CDialogBox {
public:
    // What the new-game flow opened for a pending new game.
    enum : std::int32_t { kNothingPending = 0, kHelpPending = 1, kRestartPending = 2 };

    CMainMenuDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CMainMenuDialog() override;

    void onOpen(QF_LayerI* layer) override;
    // The game's name over the menu, so that a first start shows a title
    // rather than a dialog over an empty board.
    void afterDraw(float elapsedMs) override;

    std::int32_t& menuState() { return menuState_; }
    CButton* firstButton() const { return firstButton_; }
    bool resumes() const { return resume_; }

private:
    void first();

    CButton* firstButton_ = nullptr;
    QF_LayerI* layer_ = nullptr;
    bool resume_ = false;
    std::int32_t menuState_ = kHelpPending;
};
