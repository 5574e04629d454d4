// The desktop's full-screen keys (F11, Alt+Enter): switch full screen and
// keep the choice, as the options dialog's check box does.
#pragma once

#include "framework/core/object.h"

namespace velmora {
struct GameContext;
}

class CFullScreenKey : public QF_Callback {
public:
    // Switches the window of `context`.
    explicit CFullScreenKey(velmora::GameContext& context) : context_(context) {}
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}

private:
    velmora::GameContext& context_;
};
