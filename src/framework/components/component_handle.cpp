// The component handle: every operation forwards, and does nothing (or
// reads as empty) when the handle has no implementation.
#include "framework/components/component.h"

// The handle owns its implementation: deleting the handle deletes both, so a pointer to the
// implementation must not be used afterwards. Deleting null does nothing, which covers a handle
// that never had one.
QF_Component::~QF_Component() { delete getImplementation(); }

// Looked up again on each call and not cached, so the forwarders work with whatever implementation
// the handle has at that moment.
QF_ComponentI* QF_Component::impl() const { return implOf<QF_ComponentI>(this); }

void QF_Component::setValue(std::int32_t key, std::int32_t value) {
    if (QF_ComponentI* i = impl()) i->setValue(key, value);
}

void QF_Component::setObject(std::int32_t key, QF_Object* object) {
    // The tree links implementations, not handles, so the handle is unwrapped here. A null object
    // is passed on as null, which lets a caller clear the attribute.
    if (QF_ComponentI* i = impl())
        i->setObject(key, object ? object->getImplementation() : nullptr);
}

void QF_Component::setRect(std::int32_t key, const QF_SourceRect* rect) {
    if (QF_ComponentI* i = impl()) i->setRect(key, rect);
}

void QF_Component::setFont(std::int32_t key, QF_Object* font) {
    if (QF_ComponentI* i = impl()) i->setFont(key, font ? font->getImplementation() : nullptr);
}

void QF_Component::setText(std::int32_t key, const char* text) {
    if (QF_ComponentI* i = impl()) i->setText(key, text);
}

void QF_Component::setColor(std::int32_t key, const QF_Colour* colour) {
    if (QF_ComponentI* i = impl()) i->setColor(key, colour);
}

void QF_Component::setUserPointer(std::int32_t key, const void* value) {
    if (QF_ComponentI* i = impl()) i->setUserPointer(key, value);
}

// `out` must not be null: it is written even without an implementation. Zeroing it first gives 0
// for a key that the implementation leaves unanswered.
void QF_Component::getValue(std::int32_t key, std::int32_t* out) const {
    *out = 0;
    if (QF_ComponentI* i = impl()) i->getValue(key, out);
}

void QF_Component::getObject(std::int32_t key, QF_Object** out) const {
    QF_ComponentI* i = impl();
    // The way back from setObject: the stored implementation is turned into its owning handle, so
    // callers never hold an implementation.
    QF_Implementation* object = i ? i->getObject(key) : nullptr;
    *out = object ? object->getOwner() : nullptr;
}

void QF_Component::getFont(std::int32_t key, QF_Object** out) const {
    QF_ComponentI* i = impl();
    QF_Implementation* font = i ? i->getFont(key) : nullptr;
    *out = font ? font->getOwner() : nullptr;
}

void QF_Component::getRect(std::int32_t key, QF_SourceRect* out) const {
    *out = QF_SourceRect{};
    if (QF_ComponentI* i = impl()) i->getRect(key, out);
}

const char* QF_Component::getText(std::int32_t key) const {
    QF_ComponentI* i = impl();
    return i ? i->getText(key) : "";
}

void QF_Component::getColor(std::int32_t key, QF_Colour* out) const {
    if (QF_ComponentI* i = impl()) i->getColor(key, out);
}

const void* QF_Component::getUserPointer(std::int32_t key) const {
    QF_ComponentI* i = impl();
    return i ? i->getUserPointer(key) : nullptr;
}

void QF_Component::setName(const char* name) {
    if (QF_ComponentI* i = impl()) i->setName(name);
}

const char* QF_Component::getName() const {
    QF_ComponentI* i = impl();
    // A printable placeholder instead of null, so the result can go straight into a message.
    return i ? i->getName() : "<unnamed>";
}
