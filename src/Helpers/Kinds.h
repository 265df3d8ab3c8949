#pragma once
// A closed family of kinds (reward records, booster bonuses, quest triggers): the family's
// base hands out its kind as a variant of pointers, and Visit takes one handler per kind.
// A kind added to the family is a compile error at every dispatch that does not handle it,
// where a chain of casts would fall through at run time.
//
//   Helpers::Visit(reward.Kind(),
//       [&](const CurrencyRewardDef& currency) { ... },
//       [&](const Helpers::OneOf<NoAdsRewardDef, LootBoxRewardDef> auto&) { ... });
#include <type_traits>
#include <utility>
#include <variant>

namespace Helpers {

template <class... Kinds>
struct KindsOf {
    using Ref = std::variant<Kinds*...>;
    using ConstRef = std::variant<const Kinds*...>;
};

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// One handler shared by the kinds it names, and by no other.
template <class T, class... Kinds>
concept OneOf = (std::is_same_v<std::remove_cvref_t<T>, Kinds> || ...);

template <class Variant, class Overload>
struct HandlesEveryKind;
template <class... Kinds, class Overload>
struct HandlesEveryKind<std::variant<Kinds*...>, Overload>
    : std::bool_constant<(std::is_invocable_v<Overload&, Kinds&> && ...)> {};

template <class Variant, class... Handlers>
    requires HandlesEveryKind<Variant, Overloaded<std::decay_t<Handlers>...>>::value
decltype(auto) Visit(const Variant& kind, Handlers&&... handlers) {
    Overloaded overloaded{std::forward<Handlers>(handlers)...};
    return std::visit([&](auto* value) -> decltype(auto) { return overloaded(*value); }, kind);
}

// Whether the kind is the one asked.
template <class Kind, class Variant>
const Kind* As(const Variant& kind) {
    auto* const* found = std::get_if<const Kind*>(&kind);
    return found ? *found : nullptr;
}

} // namespace Helpers

// A kind's answer to its family's Kind() (a KindsOf); the mutable form for families whose
// records are changed in place.
#define DRAVOLT_KIND_OF(Family) \
    Family::ConstRef Kind() const override { return this; }
#define DRAVOLT_MUTABLE_KIND_OF(Family)                     \
    Family::ConstRef Kind() const override { return this; } \
    Family::Ref Kind() override { return this; }
