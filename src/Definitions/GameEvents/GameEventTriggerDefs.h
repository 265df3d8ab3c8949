#pragma once
// Conditions that unlock features and offers.
#include <cstdint>

#include "Json/Reflect.h"

namespace Definitions::GameEvents {

struct IGameEventTriggerDef {
    virtual ~IGameEventTriggerDef() = 0;
};
inline IGameEventTriggerDef::~IGameEventTriggerDef() = default;

// Holds once the player's rank is at least Rank.
struct RankReachedGameEventTriggerDef : IGameEventTriggerDef {
    RankReachedGameEventTriggerDef() = default;
    explicit RankReachedGameEventTriggerDef(int32_t rank) : Rank(rank) {}

    int32_t Rank = 0;
    DRAVOLT_FIELDS(RankReachedGameEventTriggerDef, Rank)
};

} // namespace Definitions::GameEvents
