// Tells the player, once a run, when the settings could not be stored (a
// read-only home, a full disk); the game plays on.
#pragma once

#include <atomic>

namespace velmora {

class CDialogSwitch;
class CSettingsStore;

class CSettingsNotice {
public:
    // Listens to `store`'s failed writes from now until it goes; the notice
    // is the one `dialogs` holds.
    CSettingsNotice(CSettingsStore& store, CDialogSwitch& dialogs);
    ~CSettingsNotice();
    CSettingsNotice(const CSettingsNotice&) = delete;
    CSettingsNotice& operator=(const CSettingsNotice&) = delete;

    // Called once a frame on the main thread: opens the notice after a
    // failed write, unless it was shown in this run already.
    void showIfDue();

private:
    CSettingsStore& store_;
    CDialogSwitch& dialogs_;
    // Set by the writing thread, which may be the save worker.
    std::atomic<bool> failed_{false};
    bool shown_ = false;
};

}  // namespace velmora
