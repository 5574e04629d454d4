// A picture stretched over the whole component.
#pragma once

#include "framework/components/primitive.h"

// The picture is held by plain pointer and not deleted here, so it has to be cleared or replaced
// before the picture goes.
class QF_ScaledLabelI : public QF_PrimitiveI {
public:
    QF_ScaledLabelI() { setTransparent(false); }

    void draw() override;
    void setObject(std::int32_t key, QF_Implementation* object) override;
    QF_Implementation* getObject(std::int32_t key) const override;
    void releasePicture() { picture_ = nullptr; }

private:
    QF_Implementation* picture_ = nullptr;
};

class QF_ScaledLabel : public QF_Primitive {};
