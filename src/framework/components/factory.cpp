/*
 * Builds a component from a kind number and a flat list of keys and values. makeKind creates the
 * handle and its implementation, the parent's settings are copied in, and Applier then sends each
 * pair to the setter that suits its key and value type. Only after that does the component join
 * its container and get initialized. The order matters: attributes are applied with the parent
 * already known, and the container receives a child that already carries them.
 */
#include "framework/components/factory.h"

#include "framework/components/adjustment_layer.h"
#include "framework/components/bboard.h"
#include "framework/components/frame.h"
#include "framework/components/label.h"
#include "framework/components/line_edit.h"
#include "framework/components/row_column.h"
#include "framework/components/scaled_label.h"
#include "framework/components/scroll_handle.h"

namespace {

using Kind = QF_AttrArg::Kind;

// Creates the two halves of a component. The handle goes out through `handle` and belongs to the
// caller, whose delete also ends the implementation; the returned implementation pointer is only
// borrowed for the rest of the setup.
template <class Handle, class Impl>
QF_ComponentI* make(QF_Component** handle) {
    auto* impl = new Impl;
    *handle = new Handle;
    (*handle)->attachImplementation(impl);
    return impl;
}

// An unknown kind returns null before anything is allocated and leaves `*handle` as it was, so
// there is nothing to free.
QF_ComponentI* makeKind(std::int32_t kind, QF_Component** handle) {
    switch (kind) {
        case QF_KIND_LABEL:
            return make<QF_Label, QF_LabelI>(handle);
        case QF_KIND_BBOARD:
            return make<QF_BBoard, QF_BBoardI>(handle);
        case QF_KIND_ROWCOLUMN:
            return make<QF_RowColumn, QF_RowColumnI>(handle);
        case QF_KIND_FRAME:
            return make<QF_Frame, QF_FrameI>(handle);
        case QF_KIND_CLIPWINDOW:
            return make<QF_ClipWindow, QF_ClipWindowI>(handle);
        case QF_KIND_LINEEDIT:
            return make<QF_LineEdit, QF_LineEditI>(handle);
        case QF_KIND_SCROLLHANDLE:
            return make<QF_ScrollHandle, QF_ScrollHandleI>(handle);
        case QF_KIND_ADJUSTMENTLAYER:
            return make<QF_AdjustmentLayer, QF_AdjustmentLayerI>(handle);
        case QF_KIND_SCALEDLABEL:
            return make<QF_ScaledLabel, QF_ScaledLabelI>(handle);
        default:
            return nullptr;
    }
}

// Sorts attribute pairs to the setters of one component. It keeps no state between pairs, so a
// later pair with the same key simply goes to the setter again.
class Applier {
public:
    Applier(QF_ComponentI* target, bool hasParent) : c_(target), hasParent_(hasParent) {}

    // Pairs of a nested list; it ends at key 0 or at the end of its array.
    void applyList(const QF_AttrArg& value) {
        const QF_AttrPair* list = value.asList();
        const std::size_t count = value.listCount();
        // The count bounds a list that lacks its closing 0 key, and a null list ends the loop at
        // once. Passing true marks the pairs as nested.
        for (std::size_t i = 0; list && i < count && list[i].key != 0; ++i) {
            apply(list[i].key, list[i].value, true);
        }
    }

    // The key picks the branch first, then the kind of value picks the setter. A value whose kind
    // has no case in its branch is dropped without an error, and the remaining pairs still apply.
    void apply(std::int32_t key, const QF_AttrArg& value, bool nested) {
        const Kind kind = value.kind();
        // Integers (and null, read as 0) go to setValue, which clears a
        // pointer attribute on 0.
        const bool integer = kind == Kind::Int || kind == Kind::Null;
        if (key == QF_ATTR_X || key == QF_ATTR_Y) {
            // Children are placed with the relative keys.
            if (hasParent_ || !integer) return;
            c_->setValue(key, value.asInt());
            // Without a parent both keys get the number: X given as 40 sets QF_ATTR_X and
            // QF_ATTR_REL_X to 40.
            c_->setValue(key == QF_ATTR_X ? QF_ATTR_REL_X : QF_ATTR_REL_Y, value.asInt());
        } else if (key == QF_ATTR_FOREGROUND || key == QF_ATTR_BACKGROUND) {
            // Plain integers are skipped here, even 0; only a colour or null reaches setColor.
            if (kind == Kind::Colour || kind == Kind::Null) c_->setColor(key, value.asColour());
        } else if (qfIsObjectKey(key) || key == QF_ATTR_FONT) {
            if (kind == Kind::Int) {
                c_->setValue(key, value.asInt());
            } else if (kind == Kind::Object || kind == Kind::Null) {
                // Null takes the typed setter here, not setValue, so a null font arrives at
                // setFont as a null pointer.
                QF_Object* object = value.asObject();
                QF_Implementation* impl = object ? object->getImplementation() : nullptr;
                if (key == QF_ATTR_FONT)
                    c_->setFont(key, impl);
                else
                    c_->setObject(key, impl);
            }
        } else if (key == QF_ATTR_TEXT) {
            if (kind == Kind::Int)
                c_->setValue(key, value.asInt());
            else if (kind == Kind::Text || kind == Kind::Null)
                c_->setText(key, value.asText());
        } else if (qfIsRectKey(key)) {
            if (kind == Kind::Int)
                c_->setValue(key, value.asInt());
            else if (kind == Kind::Rect || kind == Kind::Null)
                c_->setRect(key, value.asRect());
        } else if (key == QF_ATTR_LIST) {
            // A list inside a list is not expanded, so the recursion through applyList goes one
            // level deep at most, even for a list that contains itself.
            if (nested)
                c_->setValue(key, value.asInt());
            else
                applyList(value);
        } else if (key == QF_ATTR_USER_A || key == QF_ATTR_USER_B) {
            // Unlike the object keys, an object is stored here as the handle itself, not its
            // implementation. It is kept as a QF_Object pointer, so code that reads it back must
            // cast to that type before any derived one.
            if (integer)
                c_->setValue(key, value.asInt());
            else if (kind == Kind::Pointer)
                c_->setUserPointer(key, value.asPointer());
            else if (kind == Kind::Object)
                c_->setUserPointer(key, value.asObject());
        } else if (integer) {
            c_->setValue(key, value.asInt());
        }
    }

private:
    QF_ComponentI* c_;
    bool hasParent_;
};

}  // namespace

QF_Component* QF_CreateComponentArgs(std::int32_t kind, QF_Component* parent,
                                     std::span<const QF_AttrArg> args) {
    QF_Component* handle = nullptr;
    QF_ComponentI* impl = makeKind(kind, &handle);
    if (!impl) return nullptr;
    // A parent without an implementation counts as none.
    QF_ManagerI* container = implOf<QF_ManagerI>(parent);
    if (container) {
        // The new component sits one level below its container: under a container at depth 2 it
        // gets depth 3. The container does not list it yet; that happens in addChild below.
        impl->setParent(container);
        impl->setDepth(container->getDepth() + 1);
        impl->setLayer(container->getEffectiveLayer());
        impl->setRoot(container->getRoot());
    }
    Applier applier(impl, container != nullptr);
    // Requiring i + 1 to be in range means a key without a value is never read. With two pairs and
    // the closing 0 there are 5 arguments: i takes 0 and 2, and at 4 the loop stops.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        // A key that is not an integer ends the list like the 0 key.
        if (args[i].kind() != Kind::Int || args[i].asInt() == 0) break;
        applier.apply(args[i].asInt(), args[i + 1], false);
    }
    if (container) container->addChild(impl);
    impl->initialize();
    return handle;
}
