// Dialog switching: the dialog table of one game, the open dialog and the
// slot it was opened from; the application's input screen follows the open
// dialog. The game's owner makes one and hands it on in the game's context,
// so two games (in tests) switch apart.
#pragma once

#include "game/common/game_values.h"

class CDialogBox;
class QF_LayerI;

namespace velmora {

class CDialogSwitch {
public:
    CDialogSwitch() = default;
    // Whatever is still installed goes with it (removeDialogs).
    ~CDialogSwitch();
    CDialogSwitch(const CDialogSwitch&) = delete;
    CDialogSwitch& operator=(const CDialogSwitch&) = delete;

    // Puts `dialog` in `slot`, which then owns it; a dialog already there is
    // deleted. Slots outside the table are refused (the dialog is deleted).
    void installDialog(DialogSlot slot, CDialogBox* dialog);
    // The dialog in `slot`, or null for an empty slot or one outside the
    // table.
    CDialogBox* installedDialog(DialogSlot slot) const;
    // The same as a `Dialog`, or null when the slot holds another kind (a
    // test's stand-in).
    template <class Dialog>
    Dialog* installedDialogAs(DialogSlot slot) const {
        return dynamic_cast<Dialog*>(installedDialog(slot));
    }
    // Deletes every installed dialog and forgets which one was open; the
    // input goes back to the window's own screen.
    void removeDialogs();

    // A slot opens its dialog, kNoDialog closes the open one; the slot
    // already open, and a slot outside the table or without a dialog, change
    // nothing. After every switch the music follows.
    void openDialog(DialogSlot slot);
    // Opens the slot the open dialog was opened from (kNoDialog: back to
    // play).
    void returnToPreviousDialog();
    // A dialog over whatever is open (a notice): closing it gives back the
    // one beneath as it was, the slot that one was opened from included,
    // without opening it again. Opening it while it is open keeps what is
    // beneath.
    void openDialogOver(DialogSlot slot);
    void closeDialogOver();
    bool isDialogOpen() const { return opened_ != nullptr; }
    // The open slot (kNoDialog when none) and the one open before it.
    DialogSlot openDialogSlot() const { return current_; }
    DialogSlot previousDialogSlot() const { return previous_; }
    CDialogBox* openedDialog() const { return opened_; }

    // The play screen's post-render step: the open dialog over the game,
    // which is darkened first while the window is active.
    void drawOpenDialog(QF_LayerI* layer, float elapsedMs, bool active) const;

private:
    // Raw pointers: the dialogs go in the owner's shutdown order
    // (removeDialogs), before the framework they use.
    CDialogBox* dialogs_[kDialogSlotCount] = {};
    CDialogBox* opened_ = nullptr;
    DialogSlot current_ = kNoDialog;
    DialogSlot previous_ = kNoDialog;
    // What openDialogOver covered: the open slot and the one before it.
    DialogSlot overSlot_ = kNoDialog;
    DialogSlot beneath_ = kNoDialog;
    DialogSlot beneathPrevious_ = kNoDialog;
};

}  // namespace velmora
