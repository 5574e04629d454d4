// The main menu under the game's name: continue or resume, a new game, the
// options, the records and the exit.
#pragma once

#include "game/dialogs/dialog_box.h"

class CMainMenuDialog : public CDialogBox {
public:
    CMainMenuDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CMainMenuDialog() override;

    void onOpen(QF_LayerI* layer) override;
    // The game's name over the menu, so that a first start shows a title
    // rather than a dialog over an empty board.
    void afterDraw(float elapsedMs) override;

    CButton* firstButton() const { return firstButton_; }
    bool resumes() const { return resume_; }

private:
    void first();

    CButton* firstButton_ = nullptr;
    QF_LayerI* layer_ = nullptr;
    bool resume_ = false;
};
