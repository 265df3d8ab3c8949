#pragma once
// Cleaning: dirty spots show up one after another on a timer at the cleaning points
// inside the clean zone around the main building (or marked always available); an
// idle robot sent to a dirty point cleans it over the point's cleaning time, counted
// by a persistent timer per robot that also runs while the game is closed; collecting
// the reward rolled when the point got dirty cleans the point and frees the robot.
// Robots come from the cleaning factory, upgrades and rewards. The only writer of the
// saved cleaning state. The scene's points are asked of AppSystems::ICleaningPointsWorld
// (the cleaning view controller); without it no point is unlocked.
//
//   cleaning.SendBot(cleaning.GetAvailableBotIndex(), point);   // false: nothing sent
//   cleaning.GetCleaningReward(point);                           // once it waits for its reward
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/Services/WorldViewServices.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Cleaning/CleaningPointsDef.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"
#include "Game/Features/CleaningRewards/CleaningRewardsLogic.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Helpers/TimeHelper.h"
#include "Log/Log.h"
#include "Random/Random.h"

namespace Game {

class CleaningLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* RewardPlacement = "cleaning_reward";

    // Rolls the day over, stamps the time, picks up the robots' timers (a finished
    // cleaning finishes now) and, one frame later, waits for the unlock rank.
    void Init() override;
    void PostInit() override {}
    // Drops the timer callbacks, the rank trigger and the subscriptions.
    void Uninit() override;

    CleaningData& Data() const;

    // Point sets, computed on demand.
    std::vector<int> GetUnlockedCleaningPoints() const;
    std::vector<int> AllCleanPoints() const;
    std::vector<int> GetAvailableCleaningPoints() const;
    int DirtyPointsCount() const;

    // Robots.
    int TotalBotsCount() const;
    int AvailableBotsCount() const;
    // -1 when none is idle.
    int GetAvailableBotIndex() const;
    // -1 when no robot works at the point.
    int GetBotByCleaningPoint(int pointIndex) const;
    // Appends an idle robot and saves.
    void AddNewCleaningBot();
    bool CleaningFactoryIsBuilt() const;

    // Sends an idle robot to a dirty point and saves; false (nothing changed, a
    // warning) for a robot that is not idle or a point that is not dirty.
    bool SendBot(int botIndex, int pointIndex);
    // The cleaning time after the speed bonus.
    Helpers::TimeSpan GetCleaningTime(int pointIndex) const;
    // Shows the skip ad; once it is watched the cleaning ends now (the robot's timer fires
    // on its next check) and saves. `done` hears the outcome. False (no ad) unless the
    // point is being cleaned.
    bool SkipTimeForAd(int pointIndex, std::function<void(bool)> done);
    // Grants the point's reward, cleans it, frees its robot and saves; false (nothing
    // granted) unless the point waits for its reward.
    bool GetCleaningReward(int pointIndex);
    // Shows the double-reward ad; once it is watched the stored reward is multiplied and
    // saved, and `done` hears the outcome. False (no ad) unless the reward waits.
    bool MultiplyCleaningRewardForAd(int pointIndex, int multiplier, std::function<void(bool)> done);
    // The quest assistant's guidance to the factory's upgrade (logged while no guide is
    // bound).
    void NavigateToCleaningFactoryUnlock();
    // The last dirty point (index order) takes the reward and cleaning time; no save.
    // No dirty point is InvalidOperationException.
    void CreateTutorialCleaningPoint(const Definitions::Rewards::IRewardDef& reward, float cleaningSeconds);

    // Draws for the point picks and rewards (tests replay them).
    void SetRandom(platform::IRandom* random) { _random = random; }

    // Point index.
    Core::Client::GameEvent<int> CleaningPointStateUpdated;
    Core::Client::GameEvent<int> OnTutorialPointGenerated;
    Core::Client::GameEvent<> CleaningFactoryUnlocked;
    // Robot index.
    Core::Client::GameEvent<int> CleaningBotDataUpdated;
    Core::Client::GameEvent<int> OnCleaningPointRewardCollected;

    static std::string BotTimerId(int botIndex);

private:
    const Definitions::Cleaning::CleaningPointsDef* Def() const;
    CleaningPointData& Point(int pointIndex) const;
    CleaningPointData* FindPoint(int pointIndex) const;
    Helpers::DateTime Now() const;
    std::int64_t NowMs() const;
    // The saved stamp (a new profile: the device's local time now).
    Helpers::DateTime LastPointCreationTime() const;
    bool IsBeforeToday(Helpers::DateTime stamp) const;

    void SkipTime(int pointIndex);
    void MultiplyCleaningReward(int pointIndex, int multiplier);
    bool PointIn(int pointIndex, CleaningPointState state) const;
    void HandleAppearanceReached();
    void RegisterPointCreation();
    void CreatePoint();
    void HandleCleaningFinished();
    void RegisterFinish(int botIndex);
    void HandleRewardGet(int pointIndex);
    void HandleUpgradeUnlocked(const std::string& upgradeId);
    // Refresh minutes of the dirty-point entry min(index, count - 1).
    std::int64_t RefreshMs(int index) const;

    platform::Logger _logger = platform::Log::ForContext("CleaningLogicManager");
    std::unique_ptr<CleaningRewardsLogic> _rewardsLogic;
    platform::IRandom* _random = nullptr;
    bool _pointCreationRegistered = false;
    // Robot indexes whose timer has a finish callback waiting.
    std::vector<bool> _finishRegistered;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::shared_ptr<GameEventsAggregator> _gameEventsAggregator;
    std::shared_ptr<AppSystems::TimerProcessorAggregator> _timerProcessorAggregator;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    UpgradesLogicManager* _upgradesLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _processAggregator, _gameEventsAggregator, _timerProcessorAggregator, _subscriptions,
                   _upgradesLogicManager, _saveTriggerManager, _rewardsLogicManager)
};

} // namespace Game
