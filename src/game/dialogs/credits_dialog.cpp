#include "game/dialogs/credits_dialog.h"

#include "framework/components/component.h"
#include "game/dialogs/dialog_switch.h"
#include "game/board/game_values.h"

namespace {

void back() { velmora::openDialog(velmora::kOptionsSlot); }

}  // namespace

CCreditsDialog::CCreditsDialog(int x, int y, int width, int height)
    : CDialogBox(x, y, width, height), text_(makeLabel(20, 20, 85)) {
    addButton(94, 300, 30, 31, &back);
}

CCreditsDialog::~CCreditsDialog() = default;
