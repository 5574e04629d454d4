// The attribute calls that every container with a background answers
// alike: the background colour, the picture and its source rectangle.
#pragma once

#include "framework/components/background.h"
#include "framework/components/component.h"

// Base must derive from QF_ComponentI: setColor and getRect call that class by name and pass over
// any override in Base.
template <class Base>
class QF_WithBackground : public Base {
public:
    void setColor(std::int32_t key, const QF_Colour* colour) override {
        QF_ComponentI::setColor(key, colour);
        // A new background colour, like a new picture, has the opacity worked out again, once the
        // base has taken the colour.
        if (key == QF_ATTR_BACKGROUND) this->updateOpacity(background_.picture);
    }
    void setObject(std::int32_t key, QF_Implementation* object) override {
        // Other keys are dropped and do not reach Base.
        if (key != QF_ATTR_PICTURE) return;
        background_.picture = object;
        this->updateOpacity(object);
    }
    void setRect(std::int32_t key, const QF_SourceRect* rect) override {
        if (key == QF_ATTR_SOURCE_RECT) background_.setRect(rect);
    }
    QF_Implementation* getObject(std::int32_t key) const override {
        return key == QF_ATTR_PICTURE ? background_.picture : nullptr;
    }
    void getRect(std::int32_t key, QF_SourceRect* out) const override {
        if (key == QF_ATTR_SOURCE_RECT)
            background_.getRect(out);
        else
            QF_ComponentI::getRect(key, out);
    }

    // Forgets the pointer without deleting the picture or updating the opacity.
    void releasePicture() { background_.picture = nullptr; }

protected:
    QF_Background background_;
};
