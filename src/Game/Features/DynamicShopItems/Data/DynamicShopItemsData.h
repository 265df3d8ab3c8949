#pragma once
// The saved rotating shop (a section of the profile): the next refresh and one slot
// per slot definition, rebuilt at every refresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Features/Rewards/Data/RewardData.h"
#include "Json/Reflect.h"

namespace Game {

struct DynamicShopSlotData {
    std::shared_ptr<IRewardData> Reward; // manager cards or a production resource
    bool Purchased = false;
    DRAVOLT_FIELDS(DynamicShopSlotData, Reward, Purchased)
};

struct DynamicShopItemsData {
    std::int64_t NextGenerationTimestampMs = 0; // Unix ms of the next refresh; 0 = never generated
    std::vector<DynamicShopSlotData> Slots;
    DRAVOLT_FIELDS(DynamicShopItemsData, NextGenerationTimestampMs, Slots)
};

} // namespace Game
