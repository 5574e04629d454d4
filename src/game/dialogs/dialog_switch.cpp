#include "game/dialogs/dialog_switch.h"

#include "framework/components/layer.h"
#include "framework/core/dd_surface.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_box.h"

namespace velmora {

namespace {

bool inTable(int slot) { return slot >= 0 && slot < kDialogSlotCount; }

// The application's input follows the open dialog; with none, the window's
// own screen, the play screen, gets it again. `from` is the dialog open
// until now, whose application is the same.
void giveInput(CDialogBox* to, CDialogBox* from) {
    CDialogBox* known = to ? to : from;
    _QF_ApplicationI* application = known ? known->context().applicationImpl : nullptr;
    if (application) application->setInputScreen(implOf<QF_ScreenI>(to));
}

// The music follows each switch, through the game of the dialogs switched.
void followDialogs(CDialogBox* to, CDialogBox* from, DialogSlot now, DialogSlot before) {
    CDialogBox* known = to ? to : from;
    if (known && known->context().followDialogs) known->context().followDialogs(now, before);
}

}  // namespace

CDialogSwitch::~CDialogSwitch() { removeDialogs(); }

void CDialogSwitch::installDialog(DialogSlot slot, CDialogBox* dialog) {
    if (!inTable(slot)) {
        delete dialog;
        return;
    }
    if (dialogs_[slot] == dialog) return;
    delete dialogs_[slot];
    dialogs_[slot] = dialog;
    if (current_ == slot) opened_ = dialog;
}

CDialogBox* CDialogSwitch::installedDialog(DialogSlot slot) const {
    return inTable(slot) ? dialogs_[slot] : nullptr;
}

void CDialogSwitch::removeDialogs() {
    // The input must not stay with a dialog that is about to go.
    if (opened_) giveInput(nullptr, opened_);
    for (CDialogBox*& dialog : dialogs_) {
        delete dialog;
        dialog = nullptr;
    }
    opened_ = nullptr;
    current_ = previous_ = kNoDialog;
    overSlot_ = beneath_ = beneathPrevious_ = kNoDialog;
}

void CDialogSwitch::openDialog(DialogSlot slot) {
    if (slot == current_) return;
    CDialogBox* dialog = nullptr;
    if (slot != kNoDialog) {
        dialog = installedDialog(slot);
        // Nothing stands there to take the input.
        if (!dialog) return;
    }
    previous_ = current_;
    CDialogBox* closing = opened_;
    opened_ = dialog;
    if (dialog) dialog->onOpen(dialog->context().gameLayer);
    giveInput(dialog, closing);
    current_ = slot;
    followDialogs(dialog, closing, current_, previous_);
}

void CDialogSwitch::returnToPreviousDialog() { openDialog(previous_); }

void CDialogSwitch::openDialogOver(DialogSlot slot) {
    if (slot == current_ || !installedDialog(slot)) return;
    const DialogSlot beneath = current_;
    const DialogSlot beneathPrevious = previous_;
    openDialog(slot);
    if (current_ != slot) return;
    overSlot_ = slot;
    beneath_ = beneath;
    beneathPrevious_ = beneathPrevious;
}

void CDialogSwitch::closeDialogOver() {
    if (overSlot_ == kNoDialog || current_ != overSlot_) {
        returnToPreviousDialog();
        return;
    }
    const DialogSlot closed = current_;
    overSlot_ = kNoDialog;
    // The dialog beneath may have gone while covered.
    CDialogBox* dialog = beneath_ == kNoDialog ? nullptr : installedDialog(beneath_);
    if (beneath_ != kNoDialog && !dialog) {
        openDialog(kNoDialog);
        return;
    }
    CDialogBox* closing = opened_;
    opened_ = dialog;
    current_ = beneath_;
    previous_ = beneathPrevious_;
    giveInput(dialog, closing);
    followDialogs(dialog, closing, current_, closed);
}

void CDialogSwitch::drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active) const {
    CDialogBox* dialog = opened_;
    if (!dialog) return;
    QF_ddSurface* surface = layer ? layer->getSurface() : nullptr;
    if (active && surface) surface->adjustBrightness(0, 0, 640, 480, 80, 2);
    dialog->beforeDraw(elapsedMs);
    dialog->drawOn(layer);
    dialog->afterDraw(elapsedMs);
}

}  // namespace velmora
