// Where the generated res/ folder is: the build names it, so the tests run
// from any working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/images/image_table.h"

namespace assets_test {

inline std::filesystem::path resFolder() { return VELMORA_RES_DIR; }

// The directory of the archive at `path`; null when it cannot be opened.
inline std::unique_ptr<QF_ImageDir> openArchive(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    auto dir = std::make_unique<QF_ImageDir>(f);
    std::fclose(f);
    return dir;
}

// Skips the test in builds made without the generated files.
#define REQUIRE_GENERATED(path)                                                     \
    do {                                                                            \
        if (!VELMORA_ASSETS_BUILT) GTEST_SKIP() << "built with VELMORA_ASSETS=OFF"; \
        ASSERT_TRUE(std::filesystem::exists(path)) << (path).string();              \
    } while (0)

}  // namespace assets_test
