// The desktop's full-screen keys (F11, Alt+Enter): switch full screen and
// keep the choice, as the options dialog's check box does.
#pragma once

#include "framework/core/object.h"

class CFullScreenKey : public QF_Callback {
public:
    void invoke(float elapsedMs, bool active) override;
    void invokeValue(int) override {}
};
