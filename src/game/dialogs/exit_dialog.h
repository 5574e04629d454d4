// The exit confirmation: yes saves a running game and quits, no goes back
// to where the player came from.
#pragma once

#include <memory>

#include "game/dialogs/dialog_box.h"

class CExitDialog : public CDialogBox {
public:
    CExitDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CExitDialog() override;

private:
    std::unique_ptr<QF_Component> question_;
};
