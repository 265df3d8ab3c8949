/*
 * Describes the offers a player can take: how each is paid for, what unlocks it, what it grants
 * and how often it can be used. OffersDef maps an offer's id to its record, and OffersConstants
 * holds ids that code refers to directly. The optional parts are pointers, so null means that the
 * part does not apply.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/GameEvents/GameEventTriggerDefs.h"
#include "Definitions/Rewards/RewardDefs.h"

namespace Definitions::Offers {

// InAppPurchase is a real-money price, paid only through a store.
enum class OfferPriceType { Free = 0, InAppPurchase = 1, Currency = 2, Ad = 3 };

// The text can differ from the member name: SpeedUpProduction is "DoubleCraftSpeed". Compare these
// by content, as comparing the pointers does not compare the text.
struct OffersConstants {
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* StarterPack = "Starter_Pack";
    static constexpr const char* SpeedUpProduction = "DoubleCraftSpeed";
    static constexpr const char* DoubleMining = "DoubleIncome";
    static constexpr const char* AdditionalCleaningBots = "Offer_Cleaning_Bots";
    static constexpr const char* OfflineIncome = "OfflineIncome";
};

struct OfferDef {
    // Free is the starting value, so an offer whose price type is not set costs nothing.
    OfferPriceType PriceType = OfferPriceType::Free;
    // Null unless the offer is paid in a currency.
    std::shared_ptr<Common::PriceDef> CurrencyPrice;
    // None: available at once.
    std::shared_ptr<GameEvents::IGameEventTriggerDef> UnlockGameEventTrigger;
    // One offer can mix rewards of different kinds, as each element points to its own concrete
    // record.
    std::vector<std::shared_ptr<Rewards::IRewardDef>> Rewards;
    std::string SkuGroup;
    std::string PlacementId;
    bool IsOneTimeOffer = false;
    bool HasLifetime = false;
    int32_t LifetimeSeconds = 0;
    int32_t TimeBetweenConsumesSeconds = 0;
    bool ShowOnMainScreenCarousel = false;
    std::string IconMainScreenCarousel;
    bool IsRechargeable = false;
    int32_t ConsumesNumber = 0;
    std::vector<Common::DayTime> RechargeTimeVariants;
    DRAVOLT_FIELDS(OfferDef, PriceType, CurrencyPrice, UnlockGameEventTrigger, Rewards, SkuGroup, PlacementId,
                   IsOneTimeOffer, HasLifetime, LifetimeSeconds, TimeBetweenConsumesSeconds, ShowOnMainScreenCarousel,
                   IconMainScreenCarousel, IsRechargeable, ConsumesNumber, RechargeTimeVariants)
};

struct OffersDef {
    DefMap<std::string, OfferDef> Offers;
    DRAVOLT_FIELDS(OffersDef, Offers)
};

} // namespace Definitions::Offers
