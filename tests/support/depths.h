// The three pixel depths every drawing suite runs at.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/core/dd_types.h"

struct Depth {
    const char* name;
    QF_PixelFormat format;
};

inline const Depth kDepths[] = {
    {"rgb565", QF_PixelFormat::rgb565()},
    {"rgb888", QF_PixelFormat::rgb888()},
    {"xrgb8888", QF_PixelFormat::xrgb8888()},
};

inline std::string depthName(const testing::TestParamInfo<Depth>& info) { return info.param.name; }
