#include "game/app/settings_notice.h"

#include <atomic>

#include "game/dialogs/notice_dialog.h"
#include "game/persistence/settings_store.h"

namespace velmora {

namespace {

// Set by the writing thread, which may be the save worker.
std::atomic<bool> failed{false};
bool shown = false;

}  // namespace

void watchSettingsWrites() {
    failed = false;
    shown = false;
    settingsStore().setWriteFailureListener([] { failed = true; });
}

void stopWatchingSettingsWrites() { settingsStore().setWriteFailureListener(nullptr); }

void showSettingsNoticeIfDue() {
    if (shown || !failed.load()) return;
    shown = true;
    CNoticeDialog::showInstalled(Notice::SettingsNotSaved);
}

}  // namespace velmora
