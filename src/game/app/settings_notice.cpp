/*
 * Carries a failed settings write, possibly reported by another thread, to a notice opened on the
 * main thread: the listener only raises an atomic flag, which showIfDue() polls.
 */
#include "game/app/settings_notice.h"

#include "game/dialogs/notice_dialog.h"
#include "game/persistence/settings_store.h"

namespace velmora {

CSettingsNotice::CSettingsNotice(CSettingsStore& store, CDialogSwitch& dialogs)
    : store_(store), dialogs_(dialogs) {
    store_.setWriteFailureListener([this] { failed_ = true; });
}

// The listener captures `this`, so it is taken off before the object goes.
CSettingsNotice::~CSettingsNotice() { store_.setWriteFailureListener(nullptr); }

void CSettingsNotice::showIfDue() {
    if (shown_ || !failed_.load()) return;
    shown_ = true;
    CNoticeDialog::showInstalled(dialogs_, Notice::SettingsNotSaved);
}

}  // namespace velmora
