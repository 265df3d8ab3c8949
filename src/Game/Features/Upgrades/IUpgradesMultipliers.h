#pragma once
// What the production asks of the upgrade tree. The upgrades manager implements it
// and is bound under it; until then the neutral answer stands in (no upgrade unlocked).
// Asked before the owner's own Init, so answers must not need it.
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

class NeutralUpgradesMultipliers final : public IUpgradesMultipliers {
public:
    float GetMiningPointStatMultiplier(Definitions::Enums::MiningPointStat) const override { return 1.0f; }
    float GetResourceSellPriceMultiplier(Definitions::Resources::ProductionResourceType) const override { return 1.0f; }
    bool CheckMiningPointCanBeUnlocked(const std::string&) const override { return false; }
};

} // namespace Game
