/*
 * Shows the credits picture with one OK button, which is both the back and the default control, so
 * Escape and Enter alike return to the options.
 */
#include "game/dialogs/credits_dialog.h"

#include "framework/components/component.h"
#include "game/dialogs/button.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

void back(velmora::GameContext& g) { g.dialogs->openDialog(velmora::kOptionsSlot); }

}  // namespace

CCreditsDialog::CCreditsDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height), text_(makeLabel(20, 20, pic::kCreditsText)) {
    // The this-> is needed: a bare context would name the constructor's parameter, which the
    // lambda does not capture.
    CButton* ok = addButton(94, 300, pic::kOk, pic::kOkHover, [this] { back(this->context()); });
    setBackControl(ok);
    setDefaultControl(ok);
}

CCreditsDialog::~CCreditsDialog() = default;
