/*
 * Keeps one flag for the whole process, false until set.
 */
#include "game/common/motion.h"

namespace velmora {

namespace {
bool g_reduced = false;
}  // namespace

bool reducedMotion() { return g_reduced; }

void setReducedMotion(bool reduced) { g_reduced = reduced; }

}  // namespace velmora
