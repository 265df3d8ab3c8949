#pragma once
// The saved mining points: one entry per unlocked point (a point is unlocked
// exactly when it has an entry). Points keep their unlock order (their update order)
// and a ship its loading order (most valuable first: the order of delivery), across a
// save and load.
#include <map>
#include <string>

#include "Json/OrderedMap.h"
#include "Json/Reflect.h"

namespace Game {

struct MiningPointData {
    int ProductionSpeedLevel = 1;
    int ShipSpeedLevel = 1;
    int ShipCapacityLevel = 1;
    // 0 at the stock, 1 at the point, 2 back at the stock.
    float ShipProgress = 0;
    std::map<std::string, double> AccumulatedResources;
    // Empty while the ship is empty.
    platform::OrderedMap<std::string, double> ShipResources;
    DRAVOLT_FIELDS(MiningPointData, ProductionSpeedLevel, ShipSpeedLevel, ShipCapacityLevel, ShipProgress,
                   AccumulatedResources, ShipResources)
};

struct MiningPointsData {
    platform::OrderedMap<std::string, MiningPointData> MiningPoints;
    DRAVOLT_FIELDS(MiningPointsData, MiningPoints)
};

} // namespace Game
