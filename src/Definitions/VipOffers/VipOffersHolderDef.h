/*
 * Declares the records for VIP offers: when they unlock, how long one stays active, the cooldown,
 * and the offers by string key. The offers are held through pointers to an abstract base, so one
 * map can mix booster offers and soft offers.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/DefMap.h"
#include "Definitions/GameEvents/GameEventTriggerDefs.h"

namespace Definitions::VipOffers {

namespace Offers {

// Ascending RejectsCount, the first at 0.
struct VipOfferNetWorthSoftAmountLevelDef {
    int32_t RejectsCount = 0;
    float NetWorthPercentage = 0;
    DRAVOLT_FIELDS(VipOfferNetWorthSoftAmountLevelDef, RejectsCount, NetWorthPercentage)
};

// Carries "$type".
struct VipOfferBaseDef {
    virtual ~VipOfferBaseDef() = 0;
    int32_t Weight = 0;
    bool IsFree = false;
    std::string RobotTemplate;
    DRAVOLT_FIELDS(VipOfferBaseDef, Weight, IsFree, RobotTemplate)
};
inline VipOfferBaseDef::~VipOfferBaseDef() = default;

struct VipOfferBoosterDef : VipOfferBaseDef {
    std::string BoosterId;
    // Names the base as well, so Weight, IsFree and RobotTemplate are not repeated here.
    DRAVOLT_FIELDS_BASE(VipOfferBoosterDef, VipOfferBaseDef, BoosterId)
};

struct VipOfferSoftDef : VipOfferBaseDef {
    // The order of this list matters, and nothing here sorts or checks it; an empty list is
    // possible.
    std::vector<VipOfferNetWorthSoftAmountLevelDef> NetWorthPercentageByRejects;
    DRAVOLT_FIELDS_BASE(VipOfferSoftDef, VipOfferBaseDef, NetWorthPercentageByRejects)
};

} // namespace Offers

struct VipOffersHolderDef {
    std::shared_ptr<GameEvents::IGameEventTriggerDef> UnlockGameEventTrigger;
    float OfferActiveTimeSeconds = 0;
    float OfferCooldownSeconds = 0;
    DefMap<std::string, std::shared_ptr<Offers::VipOfferBaseDef>> VipOffers;
    DRAVOLT_FIELDS(VipOffersHolderDef, UnlockGameEventTrigger, OfferActiveTimeSeconds, OfferCooldownSeconds, VipOffers)
};

} // namespace Definitions::VipOffers
