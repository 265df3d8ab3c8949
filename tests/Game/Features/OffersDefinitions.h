#pragma once
// The reward features' design data plus offers of every life cycle and price, VIP
// offers and a shop, with round numbers, for the tests of offers, the showcase, VIP
// offers and the shop. Tests change a copy before the session is loaded.
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Offers/OffersDef.h"
#include "Definitions/Shop/ShopDef.h"
#include "Definitions/VipOffers/VipOffersHolderDef.h"
#include "Game/Features/RewardFeaturesDefinitions.h"

namespace Game::Testing {

inline std::shared_ptr<Definitions::Rewards::CurrencyRewardDef> CurrencyReward(const char* id, double amount) {
    auto reward = std::make_shared<Definitions::Rewards::CurrencyRewardDef>();
    reward->Reward = {id, amount};
    return reward;
}

inline Definitions::Offers::OfferDef Offer(Definitions::Offers::OfferPriceType price, double hard) {
    Definitions::Offers::OfferDef def;
    def.PriceType = price;
    def.Rewards = {CurrencyReward("Hard", hard)};
    def.PlacementId = "offer_test";
    def.SkuGroup = "group";
    return def;
}

// Offers (every one grants "Hard"):
//   "Life"      one-time, free, a lifetime of one hour, on the carousel (1 Hard)
//   "Long"      one-time, free, a lifetime of 30 days (2)
//   "Forever"   one-time, free, no lifetime, on the carousel, from rank 2 (3)
//   "Repeat"    repeatable for 100 "Soft", 600 s between takes (4)
//   "Recharge"  free, 3 takes refilled at 09:00 and 21:00 local time (5)
//   "Ad"        for a rewarded ad, placement "offer_ad" (6)
//   "Money"     a real-money price (7)
// VIP offers from rank 3: "Soft" (weight 0, levels 0 / 2 / 4 rejects: 5 / 10 / 20 %)
// and "Boost" (weight 1, the booster "Rush"); 10 s cooldown, 30 s active.
// Shop: boosters from rank 1, a grid of "Repeat" and "Ad" from rank 1, the dynamic items
// from rank 1, the free "Life" from rank 5; dynamic items from rank 2, refreshed every
// four hours: slot 0 for an ad, slot 1 for "Hard".
inline std::shared_ptr<Definitions::DefinitionsHolder> OffersDefinitions() {
    using namespace Definitions;
    using Offers::OfferPriceType;
    auto defs = RewardFeaturesDefinitions();
    defs->Offers = std::make_shared<Offers::OffersDef>();
    auto& offers = defs->Offers->Offers;

    auto life = Offer(OfferPriceType::Free, 1);
    life.IsOneTimeOffer = true;
    life.HasLifetime = true;
    life.LifetimeSeconds = 3600;
    life.ShowOnMainScreenCarousel = true;
    offers["Life"] = life;

    auto longLife = Offer(OfferPriceType::Free, 2);
    longLife.IsOneTimeOffer = true;
    longLife.HasLifetime = true;
    longLife.LifetimeSeconds = 30 * 24 * 3600;
    offers["Long"] = longLife;

    auto forever = Offer(OfferPriceType::Free, 3);
    forever.IsOneTimeOffer = true;
    forever.ShowOnMainScreenCarousel = true;
    forever.UnlockGameEventTrigger = std::make_shared<GameEvents::RankReachedGameEventTriggerDef>(2);
    offers["Forever"] = forever;

    auto repeat = Offer(OfferPriceType::Currency, 4);
    repeat.CurrencyPrice = std::make_shared<Common::PriceDef>(Common::PriceDef{"Soft", 100});
    repeat.TimeBetweenConsumesSeconds = 600;
    offers["Repeat"] = repeat;

    auto recharge = Offer(OfferPriceType::Free, 5);
    recharge.IsRechargeable = true;
    recharge.ConsumesNumber = 3;
    recharge.RechargeTimeVariants = {{9, 0}, {21, 0}};
    offers["Recharge"] = recharge;

    auto ad = Offer(OfferPriceType::Ad, 6);
    ad.PlacementId = "offer_ad";
    offers["Ad"] = ad;

    offers["Money"] = Offer(OfferPriceType::InAppPurchase, 7);

    defs->VipOffers = std::make_shared<VipOffers::VipOffersHolderDef>();
    defs->VipOffers->UnlockGameEventTrigger = std::make_shared<GameEvents::RankReachedGameEventTriggerDef>(3);
    defs->VipOffers->OfferCooldownSeconds = 10;
    defs->VipOffers->OfferActiveTimeSeconds = 30;
    auto soft = std::make_shared<VipOffers::Offers::VipOfferSoftDef>();
    soft->Weight = 0;
    soft->NetWorthPercentageByRejects = {{0, 5}, {2, 10}, {4, 20}};
    auto boost = std::make_shared<VipOffers::Offers::VipOfferBoosterDef>();
    boost->Weight = 1;
    boost->BoosterId = "Rush";
    defs->VipOffers->VipOffers["Soft"] = soft;
    defs->VipOffers->VipOffers["Boost"] = boost;

    namespace Sb = Shop::ShopBlocks;
    namespace Ds = Shop::DynamicShopItems;
    defs->Shop = std::make_shared<Shop::ShopDef>();
    auto boosters = std::make_shared<Sb::BoostersShopBlockDef>();
    boosters->MinRank = 1;
    boosters->BoosterIds = {"Rush"};
    auto grid = std::make_shared<Sb::GridShopBlockDef>();
    grid->MinRank = 1;
    for (const char* id : {"Repeat", "Ad"}) {
        Shop::SimpleShopOfferDef cell;
        cell.OfferId = id;
        grid->Offers.push_back(cell);
    }
    auto dynamic = std::make_shared<Sb::DynamicItemsShopBlockDef>();
    dynamic->MinRank = 1;
    auto individual = std::make_shared<Sb::IndividualOffersShopBlockDef>();
    individual->MinRank = 5;
    individual->OfferIds = {"Life"};
    defs->Shop->ShopBlocks = {boosters, grid, dynamic, individual};
    auto& items = defs->Shop->DynamicShopItems;
    items.UnlockEvent = std::make_shared<GameEvents::RankReachedGameEventTriggerDef>(2);
    items.RefreshTimeSeconds = 14400;
    items.Slots.resize(2);
    items.Slots[0].ForAds = true;
    items.Slots[0].ShopItems = {{Ds::DynamicShopItemType::ResourceRaw, 1, 30}};
    items.Slots[1].ShopItems = {{Ds::DynamicShopItemType::ManagerRare, 1, 1}};
    return defs;
}

} // namespace Game::Testing
