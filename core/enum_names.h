#pragma once
#include <optional>
#include <span>
#include <string_view>

// Names of the game's enumerations, as records and logs spell them.
//
// Every enumeration of the records is numbered 0, 1, 2 ... in declaration order,
// so an enumeration's EnumNames only lists the names in that order:
//   template <> struct EnumNames<Foo> {
//       static std::span<const std::string_view> Get();
//   };
template <class E>
struct EnumNames;

// The value's name, or "" when the value is outside the enumeration.
template <class E>
std::string_view EnumName(E value) {
    const auto names = EnumNames<E>::Get();
    const auto i = static_cast<long long>(value);
    return (i >= 0 && i < static_cast<long long>(names.size())) ? names[i] : std::string_view{};
}

// Exact (case-sensitive) name match.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumNames<E>::Get();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
std::optional<E> EnumFromNumber(long long number) {
    const auto names = EnumNames<E>::Get();
    if (number < 0 || number >= static_cast<long long>(names.size())) return std::nullopt;
    return static_cast<E>(number);
}
