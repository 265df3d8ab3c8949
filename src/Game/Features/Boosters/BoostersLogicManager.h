#pragma once
// Consumable power-ups: held counts by booster id, and the running timed boosters
// whose time left falls by the scaled frame time (routine order 0) and whose
// factors feed the mining points and craft. A booster is activated by spending a
// held one, by paying its price, or after a completed rewarded ad (the ad is shown
// here, so nothing is granted on a caller's word). Every request is checked before
// anything is charged. The only writer of the saved booster state.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Boosters/BoostersHolderDef.h"
#include "Game/Features/Boosters/Data/BoostersData.h"
#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/GameState/IGlobalLogicManager.h"
#include "Log/Log.h"

namespace Game {

class BoostersLogicManager : public IBoostersMultipliers, public IGlobalLogicManager {
public:
    static constexpr const char* Placement = "booster";

    // Adds a count of 0 for every defined booster the profile lacks and starts the countdown.
    void Init() override;

    // Both raise KeyNotFoundException for an id without a saved count. AddBooster saves.
    int GetBoostersCount(const std::string& boosterId) const;
    void AddBooster(const std::string& boosterId, int count);

    bool CheckIsBoosterActive(const std::string& boosterId) const;
    // 0 when not running.
    float GetBoosterTimeLeft(const std::string& boosterId) const;
    bool CheckCanActivateBoosterForAds(const std::string& boosterId) const;
    // Some of the ids is held.
    bool AnyBoosterAvailable(const std::vector<std::string>& boosterIds) const;

    // Every kind but the one-point booster, from a held one or for its price; false
    // (nothing charged, nothing changed) when neither covers it, or when a time skip
    // cannot be shown. A one-point booster raises ArgumentOutOfRangeException before
    // any charge.
    bool ActivateBooster(const std::string& boosterId);
    // The one-point booster on a defined point. An id already running raises
    // ArgumentException, another kind ArgumentOutOfRangeException, both before any charge.
    bool ActivateMiningPointStatsBooster(const std::string& boosterId, const std::string& miningPointId);
    // The same after a rewarded ad of the placement "booster": the request is checked,
    // the ad shown, and the booster activated (without charge) only from the ad's reward.
    // False when the booster may not be activated for an ad (nothing shown).
    bool ActivateBoosterForAd(const std::string& boosterId);
    bool ActivateMiningPointStatsBoosterForAd(const std::string& boosterId, const std::string& miningPointId);

    // SoftSpend x the percentage / 100 (the division in single precision).
    double GetSoftBoosterReward(const Definitions::Boosters::BoosterBonusDef::SoftBoosterBonusDef& bonus) const;

    float GetMiningPointStatMultiplier(const std::string& miningPointId,
                                       Definitions::Enums::MiningPointStat stat) const override;
    float GetCraftSpeedMultiplier() const override;
    bool IsAnyMiningPointStatsBoosterActive() const override;
    bool IsMiningPointStatsBoosterActive(const std::string& miningPointId) const override;
    bool IsCraftSpeedBoosterActive() const override;

    // For the offline simulation; none of them saves.
    // (booster id, time left), least time first; equal times keep the table's order.
    std::vector<std::pair<std::string, float>> GetActiveBoostersWithTimeLeftOrdered() const;
    void ForceRemoveActiveBooster(const std::string& boosterId);
    // Nothing is removed here: the countdown removes entries at or below 0 on its next step.
    void ForceSubtractTimeActiveBoosters(float seconds);

    // Debug console: every running booster stops (OnBoosterExpired each, in table order); no save.
    void CheatResetBoosters();

    // The booster id.
    Core::Client::GameEvent<std::string> OnBoosterAdded;

private:
    using IBoosterBonusDef = Definitions::Boosters::BoosterBonusDef::IBoosterBonusDef;

    BoostersData& Data() const;
    const Definitions::Boosters::BoosterDef& Def(const std::string& boosterId) const;
    const IBoosterBonusDef& BonusOf(const std::string& boosterId) const;
    // Raises (before any charge) for a request that cannot be served; false when a
    // time skip cannot be shown.
    bool CheckActivation(const std::string& boosterId) const;
    void CheckMiningPointActivation(const std::string& boosterId, const std::string& miningPointId) const;
    bool TryChargeForBooster(const std::string& boosterId, bool forAds);
    void Apply(const std::string& boosterId);
    void ApplyOnMiningPoint(const std::string& boosterId, const std::string& miningPointId);
    void ShowAdThen(std::function<void()> onReward);
    void StartTimeSkip(const std::string& boosterId);
    Core::Client::Routine Countdown();
    void DropRetiredActiveBoosters();

    platform::Logger _logger = platform::Log::ForContext("BoostersLogicManager");
    std::vector<std::string> _expired;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    // The scheduler whose scaled frame time the countdown runs on.
    Core::Client::CoroutineManager* _coroutineManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _processAggregator, _currencyLogicManager, _saveTriggerManager, _coroutineManager)
};

} // namespace Game
