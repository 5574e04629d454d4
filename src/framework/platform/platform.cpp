/*
 * Keeps one process-wide Platform pointer, not owned here and null until set.
 */
#include "framework/platform/platform.h"

namespace qf::platform {

namespace {
Platform* g_current = nullptr;
}

Platform* current() { return g_current; }
void setCurrent(Platform* platform) { g_current = platform; }

}  // namespace qf::platform
