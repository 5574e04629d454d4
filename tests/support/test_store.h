// The settings store the tests' games, dialogs and fixtures share; a fixture
// points it at its own folder and back.
#pragma once

#include "support/test_store.h"
#include "game/persistence/settings_store.h"

inline velmora::CSettingsStore& testStore() {
    static velmora::CSettingsStore store(velmora::CSettingsStore::defaultFolder());
    return store;
}
