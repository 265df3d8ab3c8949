#pragma once
// The saved offers (a section of the profile): one entry per offer id, made when the
// offer is first built.
#include <cstdint>
#include <map>
#include <string>

#include "Game/Features/Currencies/Data/PurchaseData.h"
#include "Json/Reflect.h"

namespace Game {

struct OfferData {
    PurchaseData Purchase;                     // takes for any price, and the last one
    int NoAdsAttempts = 0;                     // takes of an ad-priced offer that need no ad
    int ConsumesLeft = 0;                      // takes left until the next recharge
    std::int64_t NextRechargeTimestampMs = 0;  // Unix ms of the next recharge
    std::int64_t FirstEnableTimestampMs = 0;   // Unix ms it first became available; 0 = never
    DRAVOLT_FIELDS(OfferData, Purchase, NoAdsAttempts, ConsumesLeft, NextRechargeTimestampMs, FirstEnableTimestampMs)
};

struct OffersData {
    std::map<std::string, OfferData> Offers;
    DRAVOLT_FIELDS(OffersData, Offers)
};

} // namespace Game
