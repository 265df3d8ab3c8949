#pragma once
// What the production asks of the upgrade tree; UpgradesLogicManager answers and is
// bound under it.
#include <string>

#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Enums/Enums.h"
#include "Definitions/Resources/ProductionResourcesHolderDef.h"

namespace Game {

class IUpgradesMultipliers {
public:
    virtual ~IUpgradesMultipliers() = default;
    // 1 plus the summed percentages / 100 of the unlocked stat upgrades of that stat.
    virtual float GetMiningPointStatMultiplier(Definitions::Enums::MiningPointStat stat) const = 0;
    // 1 plus the summed percentages / 100 of the unlocked sell-price upgrades of that type.
    virtual float GetResourceSellPriceMultiplier(Definitions::Resources::ProductionResourceType type) const = 0;
    // An unlocked upgrade opens the point for buying.
    virtual bool CheckMiningPointCanBeUnlocked(const std::string& miningPointId) const = 0;

    // The upgrade id; created with the owner, so it may be subscribed to before its Init.
    Core::Client::GameEvent<std::string> OnUpgradeUnlocked;
};


} // namespace Game
