#pragma once
// Double production: every mining point stat x2 while double time is left. Double
// time is bought with rewarded ads (a fixed extension per ad, capped from now);
// reward points along the bar are collected once per cycle while enough double time
// is left, and collecting a cycle's last point starts a reload. Unlocked by a
// game-event trigger of the definitions. "Now" is the device's UTC clock. The
// collection and the ad extension save with their change, so a crash can neither
// grant a point twice nor lose the bought time. The multiplier is asked while the
// mining points are built, before this manager's Init: it answers 1 until unlocked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Common/CommonSettingsDef.h"
#include "Game/Features/DoubleProduction/Data/DoubleProductionData.h"
#include "Game/Features/DoubleProduction/IDoubleProductionMultiplier.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/GameLevel/ILevelLogicManager.h"

namespace Game {

class DoubleProductionLogicManager : public IDoubleProductionMultiplier, public ILevelLogicManager {
public:
    static constexpr const char* Placement = "activate_double_production";

    // Hands the unlock trigger to its game-event aggregator.
    void Init() override;
    void PostInit() override {}
    // Stops the watcher and drops the trigger.
    void Uninit() override;

    bool IsUnlocked() const { return _isUnlocked; }
    // Negative once over.
    std::int64_t DoubleTimeLeftMs() const;
    std::int64_t TimeUntilReloadMs() const;
    bool IsOnReload() const { return TimeUntilReloadMs() > 0; }
    bool IsActive() const;
    int GetDoubleProductionMultiplier() const override;

    // Shows the rewarded ad; only its reward extends the double time (and saves).
    // False when the feature is locked or no ad can be offered. `done` (optional) hears
    // the ad's outcome.
    bool TryExtendForAd(std::function<void(bool)> done = nullptr);

    bool CheckRewardIsCollected(int index) const;
    // False for an index that names no reward point.
    bool CheckRewardIsAvailable(int index) const;
    // The index of the first available point, -1 when none.
    int GetNextAvailableReward() const;
    // Grants an available point's reward, records it, saves, and starts showing the
    // queued loot-box openings; null (nothing done) when the point is not available.
    const Definitions::Rewards::IRewardDef* CollectReward(int index);

    // For the offline simulation; none of them saves.
    float GetTimeMsTillEndFromTime(std::int64_t timestampMs) const;
    void SimulationForceSetBonusActiveState(bool active);
    void SimulationRemoveForceSetActive();
    // Consumes double time and advances the reload alike.
    void ForceSubtractTimeActiveDoubleProduction(float seconds);

    Core::Client::GameEvent<> OnDoubleProductionUnlocked;

private:
    const Definitions::Common::DoubleProductionDef& Def() const;
    DoubleProductionData& Data() const;
    std::int64_t Now() const;
    void UnlockFeature();
    void HandleAdShown();
    Core::Client::Routine Watch();

    bool _isUnlocked = false;
    bool _forced = false;
    bool _forcedActive = false;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::shared_ptr<GameEventsAggregator> _gameEventsAggregator;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _processAggregator, _gameEventsAggregator, _rewardsLogicManager, _saveTriggerManager)
};

} // namespace Game
