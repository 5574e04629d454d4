// The credits, reached from the options and leading back there.
#pragma once

#include <memory>

#include "game/dialogs/dialog_box.h"

class CCreditsDialog : public CDialogBox {
public:
    CCreditsDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CCreditsDialog() override;

private:
    std::unique_ptr<QF_Component> text_;
};
