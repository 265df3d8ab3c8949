#pragma once
// Decides, grants, counts and announces one opening of a loot box: the fixed drop of
// that opening number when the box has one, else each drop group rolled on its own.
// An opening is counted before its rewards are granted, so a box whose fixed drop
// holds itself (or a box that leads back to it) opens its next opening number and
// ends; an error while granting takes the count back (the rewards granted so far stay).
// Nothing here saves: the caller of the reward grant does.
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/LootBoxes/LootBoxesDef.h"
#include "Game/Features/LootBoxes/Data/LootBoxesData.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/GameState/IGlobalLogicManager.h"
#include "Random/Random.h"

namespace Game {

class LootBoxOpeningResult {
public:
    LootBoxOpeningResult(std::string lootBoxId, std::vector<std::shared_ptr<IRewardInfo>> rewards)
        : _lootBoxId(std::move(lootBoxId)), _rewards(std::move(rewards)) {}
    const std::string& LootBoxId() const { return _lootBoxId; }
    // In the order granted.
    const std::vector<std::shared_ptr<IRewardInfo>>& Rewards() const { return _rewards; }

private:
    std::string _lootBoxId;
    std::vector<std::shared_ptr<IRewardInfo>> _rewards;
};

class LootBoxesLogicManager : public IGlobalLogicManager {
public:
    void Init() override;

    // An unknown id raises KeyNotFoundException. Draws from the shared random source.
    void OpenLootBox(const std::string& lootBoxId, const std::string& placement);

    // Once per opening, after its rewards are granted; an inner box's opening comes first.
    Core::Client::GameEvent<std::shared_ptr<const LootBoxOpeningResult>> OnLootBoxOpened;

private:
    using DropGroup = Definitions::LootBoxes::DropGroups::LootBoxDropGroupBaseDef;
    using Rewards = std::vector<std::shared_ptr<IRewardInfo>>;

    void RollDropGroup(const DropGroup* group, Rewards& rewards, platform::IRandom& random) const;
    double SoftSpend() const;

    AppSystems::GameContext* _gameContext = nullptr;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _rewardsLogicManager)
};

} // namespace Game
