#pragma once
// The saved VIP offers (a section of the profile): what each soft offer's turn-downs
// have made of it, and whether the player ever claimed one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Game/Features/Rewards/Data/SavedTypes.h"
#include "Json/Reflect.h"

namespace Game {

// Saved with its concrete type.
struct IVipOfferData {
    virtual ~IVipOfferData() = 0;
};
inline IVipOfferData::~IVipOfferData() = default;

struct VipOfferSoftData final : IVipOfferData {
    std::int64_t RejectsCount = 0; // turn-downs since the last claim
    DRAVOLT_FIELDS(VipOfferSoftData, RejectsCount)
};

struct VipOffersData {
    std::map<std::string, std::shared_ptr<IVipOfferData>> VipOffers;
    bool FirstOfferProcessed = false; // the player has claimed a VIP offer
    DRAVOLT_FIELDS(VipOffersData, VipOffers, FirstOfferProcessed)
};

} // namespace Game
