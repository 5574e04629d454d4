#include "game/dialogs/dialog_switch.h"

#include "framework/components/layer.h"
#include "framework/core/dd_surface.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_box.h"

namespace velmora {

namespace {

// Raw pointers: the dialogs go in the fixed shutdown order (removeDialogs),
// never in static destruction after the framework is gone.
struct Switching {
    CDialogBox* dialogs[kDialogSlotCount] = {};
    CDialogBox* opened = nullptr;
    DialogSlot current = kNoDialog;
    DialogSlot previous = kNoDialog;
    // What openDialogOver covered: the open slot and the one before it.
    DialogSlot overSlot = kNoDialog;
    DialogSlot beneath = kNoDialog;
    DialogSlot beneathPrevious = kNoDialog;
};

Switching& switching() {
    static Switching s;
    return s;
}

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

void installDialog(DialogSlot slot, CDialogBox* dialog) {
    if (!inTable(slot)) {
        delete dialog;
        return;
    }
    Switching& s = switching();
    if (s.dialogs[slot] == dialog) return;
    delete s.dialogs[slot];
    s.dialogs[slot] = dialog;
    if (s.current == slot) s.opened = dialog;
}

CDialogBox* installedDialog(DialogSlot slot) {
    return inTable(slot) ? switching().dialogs[slot] : nullptr;
}

void removeDialogs() {
    Switching& s = switching();
    // The input must not stay with a dialog that is about to go.
    if (s.opened) giveInput(nullptr, s.opened);
    for (CDialogBox*& dialog : s.dialogs) {
        delete dialog;
        dialog = nullptr;
    }
    s.opened = nullptr;
    s.current = s.previous = kNoDialog;
    s.overSlot = s.beneath = s.beneathPrevious = kNoDialog;
}

void openDialog(DialogSlot slot) {
    Switching& s = switching();
    if (slot == s.current) return;
    CDialogBox* dialog = nullptr;
    if (slot != kNoDialog) {
        dialog = installedDialog(slot);
        // Nothing stands there to take the input.
        if (!dialog) return;
    }
    s.previous = s.current;
    CDialogBox* closing = s.opened;
    s.opened = dialog;
    if (dialog) dialog->onOpen(dialog->context().gameLayer);
    giveInput(dialog, closing);
    s.current = slot;
    followDialogs(dialog, closing, s.current, s.previous);
}

void returnToPreviousDialog() { openDialog(switching().previous); }

void openDialogOver(DialogSlot slot) {
    Switching& s = switching();
    if (slot == s.current || !installedDialog(slot)) return;
    const DialogSlot beneath = s.current;
    const DialogSlot beneathPrevious = s.previous;
    openDialog(slot);
    if (s.current != slot) return;
    s.overSlot = slot;
    s.beneath = beneath;
    s.beneathPrevious = beneathPrevious;
}

void closeDialogOver() {
    Switching& s = switching();
    if (s.overSlot == kNoDialog || s.current != s.overSlot) {
        returnToPreviousDialog();
        return;
    }
    const DialogSlot closed = s.current;
    s.overSlot = kNoDialog;
    // The dialog beneath may have gone while covered.
    CDialogBox* dialog = s.beneath == kNoDialog ? nullptr : installedDialog(s.beneath);
    if (s.beneath != kNoDialog && !dialog) {
        openDialog(kNoDialog);
        return;
    }
    CDialogBox* closing = s.opened;
    s.opened = dialog;
    s.current = s.beneath;
    s.previous = s.beneathPrevious;
    giveInput(dialog, closing);
    followDialogs(dialog, closing, s.current, closed);
}

bool isDialogOpen() { return switching().opened != nullptr; }

DialogSlot openDialogSlot() { return switching().current; }

DialogSlot previousDialogSlot() { return switching().previous; }

CDialogBox* openedDialog() { return switching().opened; }

void drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active) {
    CDialogBox* dialog = switching().opened;
    if (!dialog) return;
    QF_ddSurface* surface = layer ? layer->getSurface() : nullptr;
    if (active && surface) surface->adjustBrightness(0, 0, 640, 480, 80, 2);
    dialog->beforeDraw(elapsedMs);
    dialog->drawOn(layer);
    dialog->afterDraw(elapsedMs);
}

}  // namespace velmora
