// Handles and implementations: every framework object the game holds is a
// small handle that forwards to a hidden implementation, and each points at
// the other.
#pragma once

#include <typeinfo>

class QF_Implementation;

class QF_Object {
public:
    QF_Object() = default;
    // Leaves the implementation alone: each owning handle deletes its own.
    virtual ~QF_Object() = default;
    QF_Object(const QF_Object&) = delete;
    QF_Object& operator=(const QF_Object&) = delete;

    QF_Implementation* getImplementation() const { return implementation_; }
    // Links this handle to `impl` and makes the handle its owner.
    void attachImplementation(QF_Implementation* impl);

private:
    QF_Implementation* implementation_ = nullptr;
};

class QF_Implementation {
public:
    QF_Implementation() = default;
    virtual ~QF_Implementation() = default;
    QF_Implementation(const QF_Implementation&) = delete;
    QF_Implementation& operator=(const QF_Implementation&) = delete;

    QF_Object* getOwner() const { return owner_; }
    void setOwner(QF_Object* owner) { owner_ = owner; }

private:
    QF_Object* owner_ = nullptr;
};

// The framework's call into the game, once per frame or on close.
class QF_Callback : public QF_Object {
public:
    virtual void invoke(float elapsedMs, bool active) = 0;
    virtual void invokeValue(int value) = 0;
};

namespace qf::detail {

// `p` as a `T`, or null. Most objects asked are exactly a `T`: one type
// comparison is cheaper than dynamic_cast's walk of the class tree, and
// this runs in every draw call.
template <class T, class Base>
T* exactlyOrCast(Base* p) {
    if (!p) return nullptr;
    if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

}  // namespace qf::detail

// The handle of an implementation, or null when it has none (or no owner).
template <class Handle>
Handle* ownerOf(const QF_Implementation* impl) {
    return impl ? qf::detail::exactlyOrCast<Handle>(impl->getOwner()) : nullptr;
}

// The implementation behind a handle, or null for a null handle or one
// without implementation.
template <class Impl>
Impl* implOf(const QF_Object* handle) {
    return handle ? qf::detail::exactlyOrCast<Impl>(handle->getImplementation()) : nullptr;
}
