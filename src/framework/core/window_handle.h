// The framework's name for a window: the platform's opaque window id.
#pragma once

#include "framework/platform/types.h"

using QF_HWND = qf::platform::WindowId;
