/*
 * Links a handle and its implementation both ways; null changes nothing.
 */
#include "framework/core/object.h"

void QF_Object::attachImplementation(QF_Implementation* impl) {
    if (!impl) return;
    implementation_ = impl;
    impl->setOwner(this);
}
