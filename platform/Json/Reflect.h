#pragma once
// Per-type field lists. A record names its stored members once:
//
//   struct PriceDef {
//       std::string CurrencyId;
//       double Amount = 0;
//       DRAVOLT_FIELDS(PriceDef, CurrencyId, Amount)
//   };
//
// The JSON key of a member is its C++ name, so member names are the format.
// A derived record lists its base's fields first: DRAVOLT_FIELDS_BASE(Derived, Base, ...).
// Members written but never read back go in DRAVOLT_FIELDS_RO(C, ...) beside the main list.
#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform::json {

template <class Owner, class M>
struct Field {
    const char* Name;
    M Owner::*Member;
    bool ReadOnly;
};

template <class Owner, class M>
constexpr Field<Owner, M> FieldOf(const char* name, M Owner::*member, bool readOnly = false) {
    return Field<Owner, M>{name, member, readOnly};
}

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::JsonFields())>> : std::true_type {};

template <class T, class = void>
struct HasReadOnlyFields : std::false_type {};
template <class T>
struct HasReadOnlyFields<T, std::void_t<decltype(T::JsonReadOnlyFields())>> : std::true_type {};

// Calls f(field) for every field of T in declaration order, base fields first.
template <class T, class F>
void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, T::JsonFields());
    if constexpr (HasReadOnlyFields<T>::value)
        std::apply([&](const auto&... field) { (f(field), ...); }, T::JsonReadOnlyFields());
}

namespace detail {

template <class E, class = void> struct HasEnumNames : std::false_type {};
template <class E> struct HasEnumNames<E, std::void_t<decltype(DravoltEnumNames(E{}))>> : std::true_type {};
// The collections read and written as JSON objects (specialised beside each).
template <class T> struct IsMap;

template <class K>
std::string KeyToString(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>::value) {
            for (auto& [v, n] : DravoltEnumNames(K{}))
                if (v == key) return n;
        }
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_integral_v<K>, "map keys are strings, integers or enumerations");
        return std::to_string(key);
    }
}

} // namespace detail

} // namespace platform::json

#define DRAVOLT_PARENS ()
#define DRAVOLT_EXPAND(...) DRAVOLT_EXPAND4(DRAVOLT_EXPAND4(DRAVOLT_EXPAND4(DRAVOLT_EXPAND4(__VA_ARGS__))))
#define DRAVOLT_EXPAND4(...) DRAVOLT_EXPAND3(DRAVOLT_EXPAND3(DRAVOLT_EXPAND3(DRAVOLT_EXPAND3(__VA_ARGS__))))
#define DRAVOLT_EXPAND3(...) DRAVOLT_EXPAND2(DRAVOLT_EXPAND2(DRAVOLT_EXPAND2(DRAVOLT_EXPAND2(__VA_ARGS__))))
#define DRAVOLT_EXPAND2(...) DRAVOLT_EXPAND1(DRAVOLT_EXPAND1(DRAVOLT_EXPAND1(DRAVOLT_EXPAND1(__VA_ARGS__))))
#define DRAVOLT_EXPAND1(...) __VA_ARGS__
#define DRAVOLT_FOR_EACH(macro, C, ...) __VA_OPT__(DRAVOLT_EXPAND(DRAVOLT_FOR_EACH_HELPER(macro, C, __VA_ARGS__)))
#define DRAVOLT_FOR_EACH_HELPER(macro, C, a1, ...) \
    macro(C, a1) __VA_OPT__(, DRAVOLT_FOR_EACH_AGAIN DRAVOLT_PARENS(macro, C, __VA_ARGS__))
#define DRAVOLT_FOR_EACH_AGAIN() DRAVOLT_FOR_EACH_HELPER

#define DRAVOLT_FIELD_ONE(C, m) ::platform::json::FieldOf(#m, &C::m)
#define DRAVOLT_FIELD_ONE_RO(C, m) ::platform::json::FieldOf(#m, &C::m, true)

#define DRAVOLT_FIELDS(C, ...) \
    static auto JsonFields() { return std::make_tuple(DRAVOLT_FOR_EACH(DRAVOLT_FIELD_ONE, C, __VA_ARGS__)); }
#define DRAVOLT_FIELDS_BASE(C, Base, ...)                                                            \
    static auto JsonFields() {                                                                       \
        return std::tuple_cat(Base::JsonFields(),                                                    \
                              std::make_tuple(DRAVOLT_FOR_EACH(DRAVOLT_FIELD_ONE, C, __VA_ARGS__))); \
    }
#define DRAVOLT_FIELDS_RO(C, ...) \
    static auto JsonReadOnlyFields() { return std::make_tuple(DRAVOLT_FOR_EACH(DRAVOLT_FIELD_ONE_RO, C, __VA_ARGS__)); }

// Names of an enumeration's members, for map keys; used in the enum's namespace:
//   DRAVOLT_ENUM_NAMES(Tier, Rare, Epic, Legendary)
#define DRAVOLT_ENUM_PAIR(E, m) std::pair<E, const char*>{E::m, #m}
#define DRAVOLT_ENUM_NAMES(E, ...)                                                          \
    [[maybe_unused]] inline auto DravoltEnumNames(E) {                                      \
        return std::array{DRAVOLT_FOR_EACH(DRAVOLT_ENUM_PAIR, E, __VA_ARGS__)};             \
    }
