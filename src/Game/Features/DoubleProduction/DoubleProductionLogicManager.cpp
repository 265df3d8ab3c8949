/*
 * Derives doubled production, its remaining time and the reload from saved timestamps and the
 * clock, so nothing has to be counted down. Init hands over the unlock trigger; when it fires,
 * UnlockFeature starts Watch, which turns changes of the computed times into events and empties
 * the collected list. Ads move the end time through HandleAdShown, while CollectReward checks,
 * grants, records and saves in that order. All of them work on the one profile section returned by
 * Data, so a changed timestamp shows up in the next check.
 */
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"

#include <algorithm>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Game/Features/Rewards/TimeSkipMs.h"
#include "Log/Log.h"

namespace Game {

namespace {
constexpr std::int64_t MsPerMinute = 60000;
}

void DoubleProductionLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // Cleared before the trigger is handed over, so that this line cannot undo an unlock.
    _isUnlocked = false;
    const auto& common = _gameContext->Defs->Common;
    if (!common || !common->DoubleProduction.UnlockGameEventTrigger) {
        // Design data without the feature: it stays locked.
        platform::Log::ForContext("DoubleProductionLogicManager").Warning("No unlock trigger: double production stays locked");
        return;
    }
    _gameEventsAggregator->RunProcessor(*common->DoubleProduction.UnlockGameEventTrigger, [this] { UnlockFeature(); });
}

// The aggregators are null until Init has injected them, so the checks let this run without an
// Init.
void DoubleProductionLogicManager::Uninit() {
    if (_processAggregator) _processAggregator->Uninit();
    if (_gameEventsAggregator) _gameEventsAggregator->Uninit();
}

// Throws when the Common definitions are absent, whereas Init tests for them itself and only
// leaves the feature locked.
const Definitions::Common::DoubleProductionDef& DoubleProductionLogicManager::Def() const {
    const auto& common = _gameContext->Defs->Common;
    if (!common) throw platform::NullReferenceException("Common");
    return common->DoubleProduction;
}

DoubleProductionData& DoubleProductionLogicManager::Data() const { return _gameContext->GameData->DoubleProduction; }

std::int64_t DoubleProductionLogicManager::Now() const { return _gameContext->TimeManager->TimestampMs(); }

std::int64_t DoubleProductionLogicManager::DoubleTimeLeftMs() const {
    return Data().DoubleProductionEndsTimestampMs - Now();
}

// Zero or less means no reload is running. With a 30 minute reload and the last point collected 10
// minutes ago, 1,800,000 - 600,000 = 1,200,000 ms remain.
std::int64_t DoubleProductionLogicManager::TimeUntilReloadMs() const {
    return Data().LastRewardReceivedTimestampMs + Def().ReloadingTimeInMinutes * MsPerMinute - Now();
}

// A forced state wins over both the unlock and the clock. The unlock flag must be tested before
// the time: until Init has run, _gameContext is null and DoubleTimeLeftMs would dereference it.
bool DoubleProductionLogicManager::IsActive() const {
    if (_forced) return _forcedActive;
    return _isUnlocked && DoubleTimeLeftMs() > 0;
}

int DoubleProductionLogicManager::GetDoubleProductionMultiplier() const { return IsActive() ? 2 : 1; }

void DoubleProductionLogicManager::UnlockFeature() {
    // Set before the event, so listeners that ask IsUnlocked already get true.
    _isUnlocked = true;
    OnDoubleProductionUnlocked.Invoke();
    _processAggregator->RegisterCoroutine(Watch(), 0);
}

// While locked it returns without calling `done`. On a reward the time is extended and saved
// before `done` hears true, so the callback sees the new end time.
bool DoubleProductionLogicManager::TryExtendForAd(std::function<void(bool)> done) {
    if (!_isUnlocked) return false;
    return RewardedAd::Show(
        Placement, _processAggregator,
        [this, done] {
            HandleAdShown();
            _saveTriggerManager->SaveData();
            if (done) done(true);
        },
        [done] {
            if (done) done(false);
        });
}

void DoubleProductionLogicManager::HandleAdShown() {
    const auto& def = Def();
    const std::int64_t now = Now();
    std::int64_t& ends = Data().DoubleProductionEndsTimestampMs;
    const std::int64_t perAd = def.ExtensionTimePerAdInMinutes * MsPerMinute;
    // A lapsed end time lies in the past, so the extension counts from now. Otherwise it is added
    // to the end and capped: with 30 minutes per ad, a cap of 120 and 100 left, min(120, 130)
    // leaves 120.
    if (DoubleTimeLeftMs() < 0) ends = now + perAd;
    else ends = std::min(now + def.ExtensionTimeMaxInMinutes * MsPerMinute, ends + perAd);
}

bool DoubleProductionLogicManager::CheckRewardIsCollected(int index) const {
    const auto& collected = Data().CollectedRewards;
    return std::find(collected.begin(), collected.end(), index) != collected.end();
}

bool DoubleProductionLogicManager::CheckRewardIsAvailable(int index) const {
    const auto& points = Def().RewardPoints;
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return false;
    if (TimeUntilReloadMs() > 0 || CheckRewardIsCollected(index)) return false;
    // Points are reached by holding enough time: one with a target of 60 minutes needs at least
    // 3,600,000 ms left at the moment of collecting.
    return DoubleTimeLeftMs() >= points[static_cast<size_t>(index)].TargetTimeMinutes * MsPerMinute;
}

int DoubleProductionLogicManager::GetNextAvailableReward() const {
    const int count = static_cast<int>(Def().RewardPoints.size());
    for (int i = 0; i < count; ++i)
        if (CheckRewardIsAvailable(i)) return i;
    return -1;
}

const Definitions::Rewards::IRewardDef* DoubleProductionLogicManager::CollectReward(int index) {
    if (!CheckRewardIsAvailable(index)) return nullptr;
    const auto& points = Def().RewardPoints;
    const Definitions::Rewards::IRewardDef* reward = points[static_cast<size_t>(index)].Reward.get();
    _rewardsLogicManager->ApplyReward(reward, Placement);
    auto& data = Data();
    data.CollectedRewards.push_back(index);
    // The availability check refuses duplicates, so equal sizes mean the whole cycle is collected.
    // The new timestamp starts the reload, and Watch then empties the list.
    if (data.CollectedRewards.size() == points.size()) data.LastRewardReceivedTimestampMs = Now();
    // The reward and its record go into the profile together.
    _saveTriggerManager->SaveData();
    const auto& scope = AppSystems::DependencyScope::Game();
    if (auto lootBoxes = scope ? scope->TryResolve<LootBoxesViewController>() : nullptr) lootBoxes->OpenDelayed(nullptr);
    return reward;
}

float DoubleProductionLogicManager::GetTimeMsTillEndFromTime(std::int64_t timestampMs) const {
    // Subtracted as 64-bit integers first: a float holding a present-day Unix time in ms would be
    // accurate only to about two minutes.
    return static_cast<float>(Data().DoubleProductionEndsTimestampMs - timestampMs);
}

void DoubleProductionLogicManager::SimulationForceSetBonusActiveState(bool active) {
    _forced = true;
    _forcedActive = active;
}

void DoubleProductionLogicManager::SimulationRemoveForceSetActive() { _forced = false; }

void DoubleProductionLogicManager::ForceSubtractTimeActiveDoubleProduction(float seconds) {
    const std::int32_t d = SecondsToWholeMs(seconds);
    // Both timestamps move back by the same amount, which shortens the double time and the reload
    // equally without touching the clock.
    Data().DoubleProductionEndsTimestampMs -= d;
    Data().LastRewardReceivedTimestampMs -= d;
}

// Compares the computed times with two local flags once per step, so an event is raised on a
// change only. The flags start false, so double time already running at the unlock is announced on
// the first step. Forced simulation states are not looked at here.
Core::Client::Routine DoubleProductionLogicManager::Watch() {
    bool income = false;
    bool reload = false;
    while (true) {
        const std::int64_t left = DoubleTimeLeftMs();
        if (income && left <= 0) {
            OnDoubleProductionStateChanged.Invoke();
            income = false;
        }
        if (!income && left >= 1) {
            OnDoubleProductionStateChanged.Invoke();
            income = true;
        }
        // After a restart in mid-reload the flag is false again and the list is cleared once more,
        // which is harmless because no point can be collected during a reload.
        if (TimeUntilReloadMs() >= 1) {
            // A new cycle begins at the start of each reload.
            if (!reload) Data().CollectedRewards.clear();
            reload = true;
        } else {
            reload = false;
        }
        co_yield nullptr;
    }
}

} // namespace Game
