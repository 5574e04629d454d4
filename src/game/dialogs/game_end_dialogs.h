// The two messages that end a game, no moves left and time over; their OK
// lets the pieces fall away.
#pragma once

#include <memory>

#include "game/dialogs/dialog_box.h"

class CGameEndDialog : public CDialogBox {
public:
    ~CGameEndDialog() override;

protected:
    CGameEndDialog(velmora::GameContext& context, int x, int y, int width, int height, int message);

private:
    std::unique_ptr<QF_Component> message_;
};

class CNoMovesDialog : public CGameEndDialog {
public:
    CNoMovesDialog(velmora::GameContext& context, int x, int y, int width, int height);
};

class CTimeOverDialog : public CGameEndDialog {
public:
    CTimeOverDialog(velmora::GameContext& context, int x, int y, int width, int height);
};
