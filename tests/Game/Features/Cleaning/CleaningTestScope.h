#pragma once
// A session with cleaning: the reward features' design data plus the progression's
// upgrades and craft unit, the cleaning factory and robot upgrades, and cleaning
// points; the scene's points are a table the test sets (all within the clean zone of
// radius 10 unless placed at x = 100).
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "AppSystems/Services/WorldViewServices.h"
#include "Definitions/Cleaning/CleaningPointsDef.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Game/ProgressionTestScope.h"

namespace Game::Testing {

inline std::shared_ptr<Definitions::DefinitionsHolder> CleaningDefinitions() {
    using namespace Definitions;
    namespace C = Cleaning;
    auto defs = RewardFeaturesDefinitions();
    auto progression = ProgressionDefinitions();
    defs->Resources = progression->Resources;
    defs->Ranks = progression->Ranks;
    defs->Upgrades = progression->Upgrades;
    defs->Craft = progression->Craft;
    auto& upgrades = defs->Upgrades->Upgrades;
    upgrades["UnlockUnit_CleaningFactory"] = upgrades.Get("CleaningFactory");
    auto bots = [&](const char* id, int count) {
        auto bonus = std::make_shared<UB::UnlockCleaningBotUpgradeBonusDef>();
        bonus->BotsCount = count;
        Upgrades::UpgradeDef def;
        def.UpgradeBonus = bonus;
        upgrades[id] = def;
    };
    bots("AddBots2", 2);
    bots("AddBots0", 0);
    auto speed = std::make_shared<UB::UpgradeCleaningSpeed>();
    speed->SpeedMultiplier = 2;
    Upgrades::UpgradeDef twice;
    twice.UpgradeBonus = speed;
    upgrades["Cleaning20"] = twice;

    defs->CleaningPoints = std::make_shared<C::CleaningPointsDef>();
    auto& cleaning = *defs->CleaningPoints;
    cleaning.RobotsInitialCount = 2;
    cleaning.DirtyPointsMaxCount = 3;
    cleaning.UnlockRank = std::make_shared<GameEvents::RankReachedGameEventTriggerDef>(1);
    // Entry k: the (k + 1)-th point of a day cleans in 30/60/90 min; waits of 1/2/3 min.
    cleaning.DirtyPoints = {{30, 1}, {60, 2}, {90, 3}};
    auto hard = std::make_shared<C::HardCurrencyCleaningRewardGroupDef>();
    hard->Weight = 1;
    hard->Reward.AmountMin = 5;
    hard->Reward.AmountMax = 10;
    cleaning.Rewards = {hard};
    return defs;
}

struct FakeCleaningWorld : AppSystems::ICleaningPointsWorld {
    int CleaningPointsCount() const override { return static_cast<int>(Points.size()); }
    glm::vec3 CleaningPointPosition(int index) const override { return Points[static_cast<size_t>(index)]; }
    bool CleaningPointAlwaysAvailable(int index) const override {
        return static_cast<size_t>(index) < AlwaysAvailable.size() && AlwaysAvailable[static_cast<size_t>(index)];
    }
    glm::vec3 MainBuildingPosition() const override { return {0, 0, 0}; }
    float CleanZoneRadius() const override { return 10; }

    std::vector<glm::vec3> Points;
    std::vector<bool> AlwaysAvailable;
};

} // namespace Game::Testing
