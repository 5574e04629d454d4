// Leaf components: they take presses themselves, capture the button and
// report to the screen; the pointer's path over them feeds the hover list.
#pragma once

#include "framework/components/component.h"

class QF_PrimitiveI : public QF_ComponentI {
public:
    void mouseDown(int x, int y) override;
    // Reports the pointer position, not the event values.
    void mouseUp(int x, int y) override;
    void rightDown(int x, int y) override;
    void rightUp(int x, int y) override;
    void mouseMove(int x, int y) override;
};

class QF_Primitive : public QF_Component {};
