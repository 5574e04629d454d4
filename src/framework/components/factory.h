// QF_CreateComponent: a component of a kind, optionally inside a parent,
// with attributes given as key/value pairs closed by a 0 key:
//
//   QF_CreateComponent(QF_KIND_LABEL, board,
//                      QF_ATTR_REL_X, 10, QF_ATTR_TEXT, "Score",
//                      QF_ATTR_FONT, font, QF_ATTR_FOREGROUND, &white,
//                      QF_ATTR_USER_B, control, 0);
//
// Every value keeps its type (see QF_AttrArg), so a pair whose value does
// not suit its key is skipped instead of being misread.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "framework/components/attr_arg.h"
#include "framework/components/component.h"

// The same with the arguments already packed; `args` holds keys and values
// alternately. Null for an unknown kind.
QF_Component* QF_CreateComponentArgs(std::int32_t kind, QF_Component* parent,
                                     std::span<const QF_AttrArg> args);

namespace qf::components::detail {

template <class T>
constexpr bool isKeyType =
    std::is_integral_v<std::remove_cvref_t<T>> || std::is_enum_v<std::remove_cvref_t<T>>;

// Keys stand at the even places.
template <class... Args>
constexpr bool keysAreIntegers() {
    constexpr bool isKey[] = {isKeyType<Args>..., true};
    for (std::size_t i = 0; i < sizeof...(Args); i += 2) {
        if (!isKey[i]) return false;
    }
    return true;
}

}  // namespace qf::components::detail

template <class... Args>
QF_Component* QF_CreateComponent(std::int32_t kind, QF_Component* parent, Args&&... args) {
    static_assert(sizeof...(Args) % 2 == 1, "attributes come in pairs, closed by a 0 key");
    static_assert(qf::components::detail::keysAreIntegers<Args...>(),
                  "every key is an integer (QF_ATTR_...)");
    const QF_AttrArg packed[] = {QF_AttrArg(std::forward<Args>(args))...};
    return QF_CreateComponentArgs(kind, parent, packed);
}
