/*
 * Checks dispatch over a closed list of record types, partly at compile time. Each record answers
 * Kind() in a const and a mutable form, Visit calls the handler that fits the kind, and As gives a
 * typed pointer, or null for another kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Helpers/Kinds.h"

namespace {

// The list has to name the records before they are defined, because Reward uses it in its return
// types and the records derive from Reward.
struct Coin;
struct Gem;
struct Card;
using Kinds = Helpers::KindsOf<Coin, Gem, Card>;

struct Reward {
    virtual ~Reward() = default;
    virtual Kinds::ConstRef Kind() const = 0;
    virtual Kinds::Ref Kind() = 0;
};
struct Coin : Reward {
    int Amount = 0;
    DRAVOLT_MUTABLE_KIND_OF(Kinds)
};
struct Gem : Reward {
    DRAVOLT_MUTABLE_KIND_OF(Kinds)
};
struct Card : Reward {
    DRAVOLT_MUTABLE_KIND_OF(Kinds)
};

// Whether a dispatch with these handlers compiles.
template <class... Handlers>
constexpr bool Dispatches = requires(const Reward& r, Handlers... h) { Helpers::Visit(r.Kind(), h...); };

constexpr auto OnCoin = [](const Coin&) { return 1; };
constexpr auto OnGem = [](const Gem&) { return 2; };
constexpr auto OnCard = [](const Card&) { return 3; };
// The constraint keeps Coin out. With a plain auto parameter this handler would accept it, and the
// last assertion below would fail.
constexpr auto OnGemOrCard = [](const Helpers::OneOf<Gem, Card> auto&) { return 4; };

// A kind without its handler is a compile error, not a fall-through at run time.
static_assert(Dispatches<decltype(OnCoin), decltype(OnGem), decltype(OnCard)>);
static_assert(!Dispatches<decltype(OnCoin), decltype(OnGem)>);
static_assert(Dispatches<decltype(OnCoin), decltype(OnGemOrCard)>);
static_assert(!Dispatches<decltype(OnGemOrCard)>);

TEST(Kinds, EachKindReachesItsOwnHandler) {
    Coin coin;
    Gem gem;
    Card card;
    const Reward* rewards[] = {&coin, &gem, &card};
    std::string seen;
    for (const Reward* r : rewards) seen += std::to_string(Helpers::Visit(r->Kind(), OnCoin, OnGemOrCard));
    // The coin gives 1, and the gem and the card share the handler that gives 4.
    EXPECT_EQ(seen, "144");
    // The coin is not const, so as_const is needed to pick the const form of Kind().
    EXPECT_EQ(Helpers::As<Coin>(std::as_const(coin).Kind()), &coin);
    EXPECT_EQ(Helpers::As<Gem>(std::as_const(coin).Kind()), nullptr);

    // The mutable form changes the record in place.
    Reward& held = coin;
    Helpers::Visit(held.Kind(), [](Coin& c) { c.Amount = 7; }, [](Helpers::OneOf<Gem, Card> auto&) {});
    EXPECT_EQ(coin.Amount, 7);
}

} // namespace
