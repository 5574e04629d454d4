// A test fixture that runs the framework on a fresh headless platform.
#pragma once

#include <gtest/gtest.h>

#include "framework/platform/headless/headless_platform.h"

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() { qf::platform::setCurrent(&platform); }
    ~HeadlessTest() override { qf::platform::setCurrent(nullptr); }

    qf::platform::HeadlessPlatform platform;
};
