// One value of an attribute list. The value keeps what it was made from
// (an integer, a colour, a text, a rectangle, an object, a nested list or an
// application pointer), so that a 32-bit integer and a 64-bit pointer can
// never be taken for each other: a pair whose value does not fit its key is
// skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "framework/components/attributes.h"
#include "framework/core/object.h"
#include "framework/core/rect.h"

struct QF_AttrPair;

// A nested list given by pointer and length, e.g. from a vector. The walk
// ends at a 0 key or after `count` pairs, whichever comes first.
struct QF_AttrList {
    const QF_AttrPair* pairs = nullptr;
    std::size_t count = 0;
};

class QF_AttrArg {
public:
    enum class Kind { Int, Null, Colour, Text, Rect, Object, List, Pointer };

    constexpr QF_AttrArg() : kind_(Kind::Int) {}
    // Integers and the named constants; wider integers would lose bits.
    template <class T>
    requires((std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <=
             4) constexpr QF_AttrArg(T value)
        : kind_(Kind::Int), int_(static_cast<std::int32_t>(value)) {}
    constexpr QF_AttrArg(std::nullptr_t) : kind_(Kind::Null) {}
    constexpr QF_AttrArg(const QF_Colour* colour) : kind_(Kind::Colour), pointer_(colour) {}
    constexpr QF_AttrArg(const char* text) : kind_(Kind::Text), pointer_(text) {}
    constexpr QF_AttrArg(const QF_SourceRect* rect) : kind_(Kind::Rect), pointer_(rect) {}
    // Pictures, fonts and other framework handles.
    template <class T>
    requires std::is_base_of_v<QF_Object, T>
    constexpr QF_AttrArg(T* object) : kind_(Kind::Object), object_(object) {}
    // A nested list. A bare pointer is not taken: its end would be known
    // only from a 0 key that may be missing.
    constexpr QF_AttrArg(QF_AttrList list)
        : kind_(Kind::List), pointer_(list.pairs), count_(list.count) {}
    // A nested array, closed by a 0 key or by its end.
    template <std::size_t N>
    constexpr QF_AttrArg(const QF_AttrPair (&list)[N])
        : kind_(Kind::List), pointer_(list), count_(N) {}
    // Any other pointer is an application value (QF_ATTR_USER_A, _B).
    template <class T>
    requires(!std::is_base_of_v<QF_Object, T> && !std::is_same_v<std::remove_cv_t<T>, char> &&
             !std::is_same_v<std::remove_cv_t<T>, QF_Colour> &&
             !std::is_same_v<std::remove_cv_t<T>, QF_SourceRect> &&
             !std::is_same_v<std::remove_cv_t<T>, QF_AttrPair>) constexpr QF_AttrArg(T* pointer)
        : kind_(Kind::Pointer), pointer_(pointer) {}

    constexpr Kind kind() const { return kind_; }
    constexpr std::int32_t asInt() const { return kind_ == Kind::Int ? int_ : 0; }
    const QF_Colour* asColour() const {
        return kind_ == Kind::Colour ? static_cast<const QF_Colour*>(pointer_) : nullptr;
    }
    const char* asText() const {
        return kind_ == Kind::Text ? static_cast<const char*>(pointer_) : nullptr;
    }
    const QF_SourceRect* asRect() const {
        return kind_ == Kind::Rect ? static_cast<const QF_SourceRect*>(pointer_) : nullptr;
    }
    QF_Object* asObject() const { return kind_ == Kind::Object ? object_ : nullptr; }
    const QF_AttrPair* asList() const {
        return kind_ == Kind::List ? static_cast<const QF_AttrPair*>(pointer_) : nullptr;
    }
    std::size_t listCount() const { return kind_ == Kind::List ? count_ : 0; }
    const void* asPointer() const { return kind_ == Kind::Pointer ? pointer_ : nullptr; }

private:
    Kind kind_;
    std::int32_t int_ = 0;
    const void* pointer_ = nullptr;
    QF_Object* object_ = nullptr;
    std::size_t count_ = 0;
};

// One entry of a QF_ATTR_LIST array; the array ends with key 0.
struct QF_AttrPair {
    std::int32_t key = 0;
    QF_AttrArg value;
};
