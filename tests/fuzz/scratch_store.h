// A settings store in a fresh folder for one fuzzing run, in memory where
// the system offers it, removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/persistence/settings_store.h"

inline const velmora::CSettingsStore& scratchStore() {
    static std::string folder;
    static velmora::CSettingsStore* store = [] {
        std::error_code none;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", none)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        folder = made ? made : "";
        std::atexit([] {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        });
        return new velmora::CSettingsStore(folder);
    }();
    return *store;
}
