// The board's hooks in the running game: its drawing, and the dialogs it
// asks about and opens through the dialog switching.
#pragma once

#include "game/screen/board_view.h"

class CGameHooks : public CBoardView {
public:
    using CBoardView::CBoardView;

    bool isDialogOpen() const override;
    void openDialog(int slot) override;
};
