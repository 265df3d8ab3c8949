#pragma once
// The saved owned and running boosters (a section of the profile).
#include <map>
#include <memory>
#include <string>

#include "Json/OrderedMap.h"
#include "Game/Features/Rewards/Data/SavedTypes.h"
#include "Json/Reflect.h"

namespace Game {

struct BoosterData {
    int Count = 0; // held
    DRAVOLT_FIELDS(BoosterData, Count)
};

// A running timed booster; saved with its concrete type.
struct ActivatedBoosterDataBase {
    virtual ~ActivatedBoosterDataBase() = 0;
    float TimeLeftSeconds = 0; // game seconds
    DRAVOLT_FIELDS(ActivatedBoosterDataBase, TimeLeftSeconds)
};
inline ActivatedBoosterDataBase::~ActivatedBoosterDataBase() = default;

// Craft-speed and all-points boosters.
struct TimeActivatedBoosterData final : ActivatedBoosterDataBase {
    DRAVOLT_FIELDS_BASE(TimeActivatedBoosterData, ActivatedBoosterDataBase)
};

// A booster running on one mining point.
struct MiningPointStatsActivatedBoosterData final : ActivatedBoosterDataBase {
    std::string MiningPointId;
    DRAVOLT_FIELDS_BASE(MiningPointStatsActivatedBoosterData, ActivatedBoosterDataBase, MiningPointId)
};

struct BoostersData {
    std::map<std::string, BoosterData> Boosters;
    // By booster id, in order of activation: the order decides which entry wins a tie.
    platform::OrderedMap<std::string, std::shared_ptr<ActivatedBoosterDataBase>> ActivatedBoosters;
    DRAVOLT_FIELDS(BoostersData, Boosters, ActivatedBoosters)
};

} // namespace Game
