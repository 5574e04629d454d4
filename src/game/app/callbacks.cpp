#include "game/app/callbacks.h"

#include "game/app/globals.h"

// The play screen arrives with its own issue; until then the callbacks have
// nothing to drive but are registered and called in their real order.
void CLoop::invoke(float, bool) {}
void CPRLoop::invoke(float, bool) {}
void CCloseLoop::invoke(float, bool) {}
