/*
 * Formats byte counts, clamps values and inspects enums, all through static functions without
 * state. The enum name lookup rests on a compile-time probe for a DravoltEnumNames overload, so an
 * enum that has none still compiles and yields no name.
 */
#pragma once
// Byte counts as text, clamping, and enum flag tests.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Helpers {

class LongExtenstions {
public:
    // "0B", "1023B", "1.5KB", "1MB": one decimal, ties to even.
    static std::string BytesToString(uint64_t count);
    static std::string BytesToString(int64_t count);
};

class ObjectExtensions {
public:
    // Returns a reference to one of its arguments, so a result bound to a temporary must not be
    // kept beyond the full expression. Needs only operator<.
    template <class T>
    static const T& Clamp(const T& value, const T& min, const T& max) {
        if (max < value) return max;
        if (value < min) return min;
        return value;
    }
};

template <class E, class = void> struct HasEnumNameList : std::false_type {};
template <class E> struct HasEnumNameList<E, std::void_t<decltype(DravoltEnumNames(E{}))>> : std::true_type {};

class EnumExtensions {
public:
    template <class E>
        requires std::is_enum_v<E>
    static bool HasFlags(E variable, E flags) {
        auto v = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(variable));
        auto f = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(flags));
        // Every bit of flags must be present: 6 has 2, but 4 does not have 6. A flags value of 0
        // gives true.
        return (v & f) == f;
    }
    template <class E>
        requires std::is_enum_v<E>
    static bool HasFlags(const std::optional<E>& variable, const std::optional<E>& flags) {
        return variable && flags && HasFlags(*variable, *flags);
    }
    // The declared name (DRAVOLT_ENUM_NAMES); none for a value without one.
    template <class E>
        requires std::is_enum_v<E>
    static std::optional<std::string> GetName(E variable) {
        if constexpr (HasEnumNameList<E>::value) {
            for (auto& [v, n] : DravoltEnumNames(E{}))
                if (v == variable) return std::string(n);
        }
        return std::nullopt;
    }
};

} // namespace Helpers
