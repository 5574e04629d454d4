// Where the generated res/ folder is: the build names it, so the tests run
// from any working folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace assets_test {

inline std::filesystem::path resFolder() { return VELMORA_RES_DIR; }

// Skips the test in builds made without the generated files.
#define REQUIRE_GENERATED(path)                                                     \
    do {                                                                            \
        if (!VELMORA_ASSETS_BUILT) GTEST_SKIP() << "built with VELMORA_ASSETS=OFF"; \
        ASSERT_TRUE(std::filesystem::exists(path)) << (path).string();              \
    } while (0)

}  // namespace assets_test
