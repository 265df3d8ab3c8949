#pragma once
// The player's rank and the quests of the current rank: one processor per quest,
// set up after every level manager is initialised (the quests listen to managers
// created after the ranks). When every quest is complete the rank may be raised: the
// rewards of the rank being left are granted after the next rank's quests listen, so
// a reward counts for them.
#include <memory>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Game/Features/Ranks/Data/RanksData.h"
#include "Game/Features/Ranks/Quests/IQuestLogicProcessor.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"

namespace Game {

class RanksLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* RankUpRewardsPlacement = "rank_up_rewards";

    void Init() override;
    // Sets up the quests of the current rank.
    void PostInit() override;
    // The quests keep listening until the session is discarded.
    void Uninit() override {}

    int GetRank() const { return Data().Rank; }
    RanksData& Data() const;
    const Definitions::Ranks::RanksHolderDef& Def() const;
    const std::vector<std::unique_ptr<IQuestLogicProcessor>>& QuestProcessors() const { return _questProcessors; }

    bool IsMaxRank() const;
    // Every quest complete (true for a rank without quests), below the maximum rank.
    bool CanUpgradeRank() const;
    // Nothing at all unless CanUpgradeRank.
    void UpgradeRank();
    // Sets up the quests again after the debug console changed the rank.
    void CheatInitializeQuests() { InitializeQuests(); }

    // The analytics number of a quest: the quests of the ranks below, plus its index.
    int GetQuestNumber(int rank, int questIndex) const;

    // Re-raised from any quest.
    Core::Client::GameEvent<> OnQuestValueChanged;
    // After a rank-up.
    Core::Client::GameEvent<> OnRankChanged;

private:
    void InitializeQuests();
    void ClearProcessors();
    void HandleQuestCompleted(QuestData& questData);
    void HandleQuestValueChanged() { OnQuestValueChanged.Invoke(); }

    platform::Logger _logger = platform::Log::ForContext("RanksLogicManager");
    std::vector<std::unique_ptr<IQuestLogicProcessor>> _questProcessors;

    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _saveTriggerManager, _subscribeAggregator, _rewardsLogicManager, _analytics)
};

} // namespace Game
