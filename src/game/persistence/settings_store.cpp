/*
 * Holds the store's location and the state shared between threads: the failure count and listener,
 * the last session's hive, and values whose write failed. The listener, the kept hive and the
 * unsaved values each have a mutex of their own, and no method here holds two at once.
 */
#include "game/persistence/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora {

namespace {

constexpr char kHiveName[] = "user.reg";

bool absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

CSettingsStore::CSettingsStore(std::string folder) { setFolder(std::move(folder)); }

// The kept hive and the unsaved values belong to the old folder, so both are dropped before the
// move.
void CSettingsStore::setFolder(std::string folder) {
    {
        std::lock_guard<std::mutex> lock(keptMutex_);
        kept_.reset();
    }
    {
        std::lock_guard<std::mutex> lock(unsavedMutex_);
        unsaved_.clear();
    }
    folder_ = std::move(folder);
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string CSettingsStore::defaultFolder() {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (absolute(config)) return std::string(config) + "/velmora";
    const char* home = std::getenv("HOME");
    if (!absolute(home)) {
        // Without a usable HOME, the home folder comes from the account's entry in the user
        // database.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    // An empty folder makes hivePath() empty as well.
    if (!absolute(home)) return {};
    return std::string(home) + "/.config/velmora";
}

std::string CSettingsStore::hivePath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + kHiveName;
}

void CSettingsStore::setWriteFailureListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = std::move(listener);
}

void CSettingsStore::reportWriteFailure() const {
    // Counted before the listener runs, so writeFailures() called from it includes this failure.
    ++failures_;
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(listenerMutex_);
        // Copied under the lock and called outside it, so a listener may itself call
        // setWriteFailureListener without deadlock.
        listener = listener_;
    }
    if (listener) listener();
}

void CSettingsStore::keepHive(Hive hive) const {
    std::lock_guard<std::mutex> lock(keptMutex_);
    kept_ = std::make_unique<Hive>(std::move(hive));
}

bool CSettingsStore::takeHive(std::string_view text, Hive* out) const {
    std::unique_ptr<Hive> kept;
    {
        std::lock_guard<std::mutex> lock(keptMutex_);
        // Moved out whether or not the text matches: a stale hive is discarded, and the comparison
        // runs without the lock. After either result nothing is kept until the next keepHive.
        kept = std::move(kept_);
    }
    if (!kept || !kept->serializesTo(text)) return false;
    *out = std::move(*kept);
    return true;
}

void CSettingsStore::keepUnsaved(const std::string& name, std::string bytes) const {
    std::lock_guard<std::mutex> lock(unsavedMutex_);
    // A later value under the same name replaces the earlier one.
    unsaved_[name] = std::move(bytes);
}

void CSettingsStore::forgetUnsaved(const std::string& name) const {
    std::lock_guard<std::mutex> lock(unsavedMutex_);
    unsaved_.erase(name);
}

bool CSettingsStore::unsaved(const std::string& name, std::string* bytes) const {
    std::lock_guard<std::mutex> lock(unsavedMutex_);
    const auto found = unsaved_.find(name);
    // `*bytes` is left as it was when nothing is kept under the name.
    if (found == unsaved_.end()) return false;
    *bytes = found->second;
    return true;
}

}  // namespace velmora
