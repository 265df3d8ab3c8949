/*
 * Works out the building's balance on demand from three saved things: the levels, the banked
 * amount and the stamp from which income accrues. Collecting, upgrading and unlocking each settle
 * the bank and move the stamp to the present, so a span is not counted twice. Level lookups go
 * through one checked accessor that throws outside the table, which is why Init first pulls saved
 * levels back into range. Both upgrade paths share one routine that works on a reference to the
 * saved level.
 */
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"

#include <algorithm>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Game/Features/Rewards/TimeSkipMs.h"

namespace Game {

void PassiveIncomeLogicManager::Init() {
    // Comes first: the context, the upgrades manager and the subscriptions used below are all
    // injected fields.
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(
        _upgradesLogicManager->GetUpgradeUnlockEventWithBonusType<Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef>(),
        [this](const Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef&) { HandleUnlock(); });
    if (_gameContext->Defs->PassiveIncome) {
        // Levels the tables no longer reach (shortened tables) would stop every start.
        ClampSavedLevel("income", Def().IncomeUpgrades, Data().IncomeLevel);
        ClampSavedLevel("capacity", Def().CapacityUpgrades, Data().CapacityLevel);
    }
}

void PassiveIncomeLogicManager::ClampSavedLevel(const char* what, const Levels& levels, int& level) {
    // An empty table has no level to fall back on, so the saved one stays as it is. Otherwise the
    // nearest defined index is taken: with 5 entries, 7 becomes 4 and -1 becomes 0.
    if (levels.empty() || (level >= 0 && static_cast<size_t>(level) < levels.size())) return;
    const int kept = std::clamp(level, 0, static_cast<int>(levels.size()) - 1);
    _logger.Warning("Saved passive income {what} level {level} is not defined; level {kept} is kept", std::string(what),
                    level, kept);
    level = kept;
}

void PassiveIncomeLogicManager::MoveLastCollectedToNow() {
    // Never backwards: a collection while the clock is set back would pay the span it gave
    // back again once the clock is put right.
    auto& stamp = Data().LastCollectedTimestamp;
    stamp = std::max(stamp, Now());
}

void PassiveIncomeLogicManager::Uninit() {
    // The aggregator is null until Init has injected it.
    if (_subscriptions) _subscriptions->ClearSubscriptions();
}

const Definitions::PassiveIncome::PassiveIncomeDef& PassiveIncomeLogicManager::Def() const {
    const auto& def = _gameContext->Defs->PassiveIncome;
    if (!def) throw platform::NullReferenceException("PassiveIncome");
    return *def;
}

PassiveIncomeData& PassiveIncomeLogicManager::Data() const { return _gameContext->GameData->PassiveIncome; }
std::int64_t PassiveIncomeLogicManager::Now() const { return _gameContext->TimeManager->TimestampMs(); }

const Definitions::PassiveIncome::PassiveIncomeUpgradeDef& PassiveIncomeLogicManager::Level(const Levels& levels,
                                                                                          int level) {
    if (level < 0 || static_cast<size_t>(level) >= levels.size())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return levels[static_cast<size_t>(level)];
}

bool PassiveIncomeLogicManager::CheckPassiveIncomeUnlocked() const {
    return _upgradesLogicManager->CheckPassiveIncomeUnlocked();
}

double PassiveIncomeLogicManager::IncomeValue() const {
    return Level(Def().IncomeUpgrades, Data().IncomeLevel).PropertyValue;
}
double PassiveIncomeLogicManager::CapacityValue() const {
    return Level(Def().CapacityUpgrades, Data().CapacityLevel).PropertyValue;
}

double PassiveIncomeLogicManager::GetAccumulatedValue() const {
    const auto& data = Data();
    // A clock set back before the last collection earns nothing (never a negative amount).
    const std::int64_t elapsedMs = std::max<std::int64_t>(0, Now() - data.LastCollectedTimestamp);
    // A float holds whole milliseconds exactly up to 16,777,216, about 4.7 hours; longer spans are
    // rounded, by a few milliseconds for a whole day.
    const float seconds = static_cast<float>(elapsedMs) / 1000.0f;
    // Income is per minute, hence the 60. At 120 a minute, 90 seconds and 50 banked give 2 * 90 +
    // 50 = 230; with a capacity of 200 the result is 200, so the cap covers the banked part too.
    const double value = IncomeValue() / 60.0 * seconds + data.StoredValue;
    const double capacity = CapacityValue();
    return capacity <= value ? capacity : value;
}

void PassiveIncomeLogicManager::CollectAccumulatedCurrency(float multiplier) {
    // The amount is read before the stamp and the bank are reset, since both feed it. The
    // multiplier comes after the cap, so a doubled collection can pay more than the capacity.
    _currencyLogicManager->Add(Currencies::Soft, GetAccumulatedValue() * multiplier, Placement);
    MoveLastCollectedToNow();
    Data().StoredValue = 0;
}

// The empty callback is allowed because both outcomes test it before calling.
bool PassiveIncomeLogicManager::CollectAccumulatedCurrencyDoubledForAd() { return CollectAccumulatedCurrencyDoubledForAd({}); }

bool PassiveIncomeLogicManager::CollectAccumulatedCurrencyDoubledForAd(std::function<void(bool)> done) {
    return RewardedAd::Show(
        DoubledAdPlacement, _subscriptions,
        [this, done] {
            // The amount is worked out when the reward arrives, not when the ad opens, so income
            // accrued in between counts as well. Collecting does not save by itself, hence the
            // save that follows.
            CollectAccumulatedCurrency(2.0f);
            _saveTriggerManager->SaveData();
            if (done) done(true);
        },
        [done] {
            if (done) done(false);
        });
}

bool PassiveIncomeLogicManager::IsMaxLevelIncome() const {
    // The top level is the last index: with 5 entries, level 4 gives 5 == 5.
    return Data().IncomeLevel + 1 == static_cast<int>(Def().IncomeUpgrades.size());
}
bool PassiveIncomeLogicManager::IsMaxLevelCapacity() const {
    return Data().CapacityLevel + 1 == static_cast<int>(Def().CapacityUpgrades.size());
}

double PassiveIncomeLogicManager::GetIncomeLevelupDiff() const {
    // Without this return the next level would lie past the table and the lookup would throw.
    if (IsMaxLevelIncome()) return 0;
    return Level(Def().IncomeUpgrades, Data().IncomeLevel + 1).PropertyValue - IncomeValue();
}
double PassiveIncomeLogicManager::GetCapacityLevelupDiff() const {
    if (IsMaxLevelCapacity()) return 0;
    return Level(Def().CapacityUpgrades, Data().CapacityLevel + 1).PropertyValue - CapacityValue();
}

const std::vector<Definitions::Common::ResourcePriceDef>& PassiveIncomeLogicManager::GetIncomeUpgradePrice() const {
    // The price of the next level is stored with the current one; TryUpgrade charges the same
    // entry.
    return Level(Def().IncomeUpgrades, Data().IncomeLevel).UnlockPriceRecourses;
}
const std::vector<Definitions::Common::ResourcePriceDef>& PassiveIncomeLogicManager::GetCapacityUpgradePrice() const {
    return Level(Def().CapacityUpgrades, Data().CapacityLevel).UnlockPriceRecourses;
}

bool PassiveIncomeLogicManager::EnoughResources(const std::vector<Definitions::Common::ResourcePriceDef>& price) const {
    // An empty price list counts as affordable, so such a level costs nothing.
    return std::all_of(price.begin(), price.end(), [this](const auto& p) {
        return _productionResources->HaveEnough(p.ResourceId, p.Amount);
    });
}

bool PassiveIncomeLogicManager::EnoughResourcesToUpgradeIncome() const { return EnoughResources(GetIncomeUpgradePrice()); }
bool PassiveIncomeLogicManager::EnoughResourcesToUpgradeCapacity() const {
    return EnoughResources(GetCapacityUpgradePrice());
}

bool PassiveIncomeLogicManager::TryUpgrade(const Levels& levels, int& level) {
    if (level + 1 >= static_cast<int>(levels.size())) return false;
    const auto& price = Level(levels, level).UnlockPriceRecourses;
    // The whole price is checked before the first Spend, so a shortage of one resource leaves the
    // others untouched.
    if (!EnoughResources(price)) return false;
    for (const auto& p : price) _productionResources->Spend(p.ResourceId, p.Amount);
    // Banked at the old levels: nothing earned is lost or re-rated.
    Data().StoredValue = GetAccumulatedValue();
    // Must follow the banking above: with the stamp moved first, the elapsed time would be about
    // zero and the income since the last stamp would be lost.
    MoveLastCollectedToNow();
    // The reference is to the saved level itself, so the new rate or capacity applies from this
    // line on.
    level += 1;
    _saveTriggerManager->SaveData();
    return true;
}

bool PassiveIncomeLogicManager::TryUpgradeIncome() { return TryUpgrade(Def().IncomeUpgrades, Data().IncomeLevel); }
bool PassiveIncomeLogicManager::TryUpgradeCapacity() { return TryUpgrade(Def().CapacityUpgrades, Data().CapacityLevel); }

void PassiveIncomeLogicManager::ForceSubtractTimeActivePassiveIncome(float seconds) {
    // Moving the stamp back makes the skipped time look elapsed: a skip of 3600 seconds moves it
    // by 3,600,000 ms. The capacity still limits what the next read returns.
    Data().LastCollectedTimestamp -= SecondsToWholeMs(seconds);
}

void PassiveIncomeLogicManager::HandleUnlock() {
    auto& data = Data();
    // Both levels are set before the bank is filled, because CapacityValue reads the saved
    // capacity level. With a level 1 capacity of 1000 and a percentage of 25, the building starts
    // with 250.
    data.IncomeLevel = 1;
    data.CapacityLevel = 1;
    data.StoredValue = CapacityValue() * Def().GoldAmountOnUnlockPercentage / 100.0f;
    // The saved stamp defaults to 0; left there, the accrual would count from 1970 and fill the
    // building at once.
    MoveLastCollectedToNow();
    // Raised last, so listeners find the levels, the bank and the stamp already in place.
    OnPassiveIncomeUnlocked.Invoke();
}

} // namespace Game
