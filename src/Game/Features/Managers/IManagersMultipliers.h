#pragma once
// What the production asks of the managers. The managers manager implements it and
// is bound under it; until then the neutral answer stands in (no manager employed).
#include <string>

#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Enums/Enums.h"

namespace Game {

class IManagersMultipliers {
public:
    virtual ~IManagersMultipliers() = default;
    // The multiplier of the manager employed at the point, at its level; 1 without one.
    virtual double GetMiningPointStatMultiplier(const std::string& miningPointId,
                                                Definitions::Enums::MiningPointStat stat) const = 0;

    Core::Client::GameEvent<std::string> OnManagerUpgraded;              // manager id
    Core::Client::GameEvent<std::string> OnManagerReset;                 // manager id
    Core::Client::GameEvent<std::string, std::string> OnManagerSetToPoint; // manager id, point id
};

class NeutralManagersMultipliers final : public IManagersMultipliers {
public:
    double GetMiningPointStatMultiplier(const std::string&, Definitions::Enums::MiningPointStat) const override {
        return 1.0;
    }
};

} // namespace Game
