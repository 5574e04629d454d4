#include "game/dialogs/input_name_dialog.h"

#include <string>

#include "framework/components/component.h"
#include "game/common/game_context.h"
#include "framework/platform/platform.h"
#include "game/dialogs/button.h"
#include "game/common/game_values.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/persistence/player_name.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr std::uint32_t kEnterKey = 13;
constexpr std::size_t kNameBuffer = 256;

// Back to the options, or from a new game to the menu it came from; the
// stored name stays as it was.
void cancelEntry(velmora::GameContext& g) {
    g.dialogs->openDialog(g.dialogs->previousDialogSlot() == velmora::kOptionsSlot
                              ? velmora::kOptionsSlot
                              : velmora::kMainMenuSlot);
}

}  // namespace

CInputNameDialog::CInputNameDialog(velmora::GameContext& context, int x, int y, int width,
                                   int height)
    : CDialogBox(context, x, y, width, height) {
    // The caption and the entry centred over the two buttons.
    const int inset = (width - 294) / 2;
    caption_ = makeLabel(47 + inset, 20, pic::kEnterNameCaption);
    ok_ = addButton(
        20, 110, pic::kOk, pic::kOkHover, [this] { ok(); }, pic::kOkDisabled);
    setDefaultControl(ok_);
    setBackControl(addButton(width - 170, 110, pic::kCancel, pic::kCancelHover,
                             [this] { cancelEntry(this->context()); }));
    // The stored value bounds the text; a long one scrolls in the entry.
    editBox_ = addEditBox(20 + inset, 60, pic::kEditFrame, 0, -1, nullptr);
    editBox_->setMaxBytes(static_cast<int>(velmora::kPlayerNameSize) - 1);
    editBox_->setFocus(true);
    editBox_->setText("");
    enableOkByText();
}

CInputNameDialog::~CInputNameDialog() = default;

bool CInputNameDialog::hasText() const {
    char text[kNameBuffer] = {};
    editBox_->getText(text, sizeof text);
    return !velmora::trimmedName(text).empty();
}

void CInputNameDialog::enableOkByText() { ok_->setEnabled(hasText()); }

void CInputNameDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    char name[kNameBuffer] = {};
    velmora::readPlayerName(name, sizeof name, *context().store);
    editBox_->setText(name);
    enableOkByText();
}

void CInputNameDialog::beforeDraw(float elapsedMs) { editBox_->blink(elapsedMs); }

// The character of a key comes after its key-down, so this sees the text
// as it was before that key.
void CInputNameDialog::keyDown(std::uint32_t key, bool shift) {
    using namespace qf::platform;
    if (key == VK_TAB || key == VK_UP || key == VK_DOWN || key == VK_ESCAPE) {
        CDialogBox::keyDown(key, shift);
        return;
    }
    // Enter on a disabled OK falls through and merely refreshes the button and the cursor.
    if (key == kEnterKey && ok_->isEnabled()) {
        ok();
        return;
    }
    enableOkByText();
    editBox_->resetBlink();
}

// By now the key's character has arrived, so the first letter typed into an empty box enables OK
// here.
void CInputNameDialog::keyUp(std::uint32_t) { enableOkByText(); }

void CInputNameDialog::ok() {
    char text[kNameBuffer] = {};
    editBox_->getText(text, sizeof text);
    const std::string name = velmora::trimmedName(text);
    // Spaces alone are no name: OK waits for a letter.
    if (name.empty()) return;
    velmora::writePlayerName(name.c_str(), *context().store);
    if (context().dialogs->previousDialogSlot() == velmora::kOptionsSlot) {
        context().dialogs->openDialog(velmora::kOptionsSlot);
    } else {
        velmora::beginChosenGame(context());
    }
}
