// The restart confirmation, opened by the play screen's restart button and
// by the menu's new-game flow when a game would be lost.
#pragma once

#include <memory>

#include "game/dialogs/dialog_box.h"

class CRestartDialog : public CDialogBox {
public:
    CRestartDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CRestartDialog() override;

private:
    std::unique_ptr<QF_Component> question_;
};
