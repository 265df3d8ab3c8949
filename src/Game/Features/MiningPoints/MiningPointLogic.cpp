/*
 * Runs one unlocked mining point: production fills a local store, and a ship carries it to the
 * stock of production resources. UpdateLogic adds production, moves the ship and calls LoadShip at
 * the point and DeliverLoad back at the stock. It works on the saved entry through pointers taken
 * in the constructor, so that entry and its resources must stay in place while the object lives.
 * Frames use cached stats, so whatever changes a multiplier has to reach RecalculateCachedValues,
 * through a subscribed event or an upgrade. Long absences take a separate path that counts whole
 * trips in one calculation.
 */
#include "Game/Features/MiningPoints/MiningPointLogic.h"

#include <algorithm>
#include <cmath>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DoubleProduction/IDoubleProductionMultiplier.h"
#include "Game/Features/Managers/IManagersMultipliers.h"
#include "Game/Features/PermanentOffers/IPermanentOffersMultipliers.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameLevel/SavedLookup.h"

namespace Game {

namespace {

// Marked noreturn so that functions with a result, such as Level and GradeLevels, can end in it
// without returning a value.
[[noreturn]] void ThrowStatOutOfRange() {
    throw platform::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'stat')");
}

[[noreturn]] void ThrowIndexOutOfRange() {
    throw platform::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
}

template <class T>
std::vector<int> GradeLevelsOf(const std::vector<T>& list) {
    std::vector<int> levels;
    levels.reserve(list.size());
    for (const auto& entry : list) levels.push_back(entry.GradeLevel);
    return levels;
}

} // namespace

MiningPointLogic::MiningPointLogic(const std::string& miningPointId) {
    // Has to come first: the lookups and subscriptions below all use injected members.
    AppSystems::DependencyScope::Inject(*this);
    _miningPointId = miningPointId;
    const auto& defs = *_gameContext->Defs;
    _def = &defs.GetMiningPoint(miningPointId);
    // The point must already be unlocked, that is, have its saved entry.
    _data = &GetSavedEntry(_gameContext->GameData->MiningPoints.MiningPoints, miningPointId);

    std::vector<std::pair<std::string, double>> priced;
    for (const auto& entry : _def->ProductionResources)
        priced.emplace_back(entry.ResourceId, defs.GetResource(entry.ResourceId).PriceSoft);
    // Dearest first, which becomes the loading order. The stable sort keeps the definition order
    // for equal prices, so the order is the same on every start.
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [id, price] : priced) _resourcesOrderedByPrice.push_back(id);

    auto& store = _data->AccumulatedResources;
    for (const auto& entry : _def->ProductionResources) {
        // try_emplace keeps a saved amount and adds only missing resources at 0. References into a
        // std::map survive later insertions, so the slot pointers hold as long as no entry is
        // erased.
        double& amount = store.try_emplace(entry.ResourceId, 0.0).first->second;
        // The weight is a percentage: 25 becomes 0.25 of the production speed.
        _production.push_back({&amount, static_cast<float>(entry.Weight) / 100.0f});
    }
    // Needs the loop above, which made sure that every id is found in the store. The slots also
    // point at the ids themselves, so _resourcesOrderedByPrice must not change from here on.
    for (const auto& id : _resourcesOrderedByPrice)
        _byPrice.push_back({&id, &store.find(id)->second, static_cast<float>(GetProductionResourceWeight(id)) / 100.0f});

    // A loaded profile's empty load has no room: the first delivery would allocate.
    _data->ShipResources.reserve(_byPrice.size());
    // The ship's state is not saved but derived from its load. A loaded ship has already reached
    // the point, so a saved progress of 0.3 with a load is raised to 1.
    if (!_data->ShipResources.empty()) {
        _shipState = MiningPointShipState::Full;
        if (_data->ShipProgress < 1.0f) _data->ShipProgress = 1.0f;
    }
    _shipProgress = _data->ShipProgress;

    auto recompute = [this] { RecalculateCachedValues(); };
    _subscriptions->ListenGameEvent(_boosters->OnBoosterUsed, [this](std::string) { HandleBoosterUsed(); });
    _subscriptions->ListenGameEvent(_boosters->OnBoosterExpired, [this](std::string) { HandleBoosterExpired(); });
    // Manager events are not filtered by point: a recalculation for a manager working elsewhere
    // just yields the same values.
    _subscriptions->ListenGameEvent(_managers->OnManagerUpgraded, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_managers->OnManagerReset, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_managers->OnManagerSetToPoint,
                                    [recompute](std::string, std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_upgrades->OnUpgradeUnlocked, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_permanentOffers->OnMiningPointsStatsBonusPurchased, recompute);
    _subscriptions->ListenGameEvent(_doubleProduction->OnDoubleProductionStateChanged, recompute);
    // Fills the cache before the first UpdateLogic, which reads nothing else for its stats.
    RecalculateCachedValues();
}

// The listeners capture this, so they must be removed before the object goes away.
void MiningPointLogic::Uninit() { _subscriptions->ClearSubscriptions(); }

void MiningPointLogic::UpdateLogic(float deltaTime) {
    const double production = _cachedStatProductionSpeed;
    // The speed is shared out by weight: at speed 10 with weights 70 and 30, half a second adds
    // 3.5 and 1.5. The event is raised once for each resource.
    for (const ProductionSlot& slot : _production) {
        *slot.Store = *slot.Store + production * static_cast<double>(slot.Weight01) * deltaTime;
        OnAccumulatedResourcesChanged.Invoke();
    }

    // A trip ends within the frame: the rest of the frame counts for the next one, so
    // frames of any length move the ship as the offline income counts its trips.
    // The saved value is the truth when someone else set it (a load, a cheat).
    if (_data->ShipProgress != static_cast<float>(_shipProgress)) _shipProgress = _data->ShipProgress;
    // Distance is one leg, worth 1 of progress: speed 5 over distance 100 adds 0.1 in 2 seconds,
    // and a round trip takes 40.
    _shipProgress += _cachedStatShipSpeed * deltaTime / _def->Distance;
    for (int trips = 0; trips < MaxTripsPerFrame; ++trips) {
        // Loading comes before the delivery check, so one pass can do both: an empty ship moved
        // from 0.9 to 2.2 loads, delivers and goes on from 0.2.
        if (_shipProgress >= 1.0 && _shipState == MiningPointShipState::Empty) LoadShip();
        if (!(_shipProgress >= 2.0 && _shipState == MiningPointShipState::Full)) break;
        DeliverLoad();
        _shipProgress -= 2.0;
    }
    // Beyond the bound (a frame of hours) whole trips are dropped, as one frame's worth.
    if (_shipProgress >= 2.0) _shipProgress = std::fmod(_shipProgress, 2.0);
    _data->ShipProgress = static_cast<float>(_shipProgress);
}

void MiningPointLogic::LoadShip() {
    double capacity = _cachedStatShipCapacity;
    // With capacity 10 and stores of 6.7 and 9.2, dearest first, the ship takes 6 and then 4,
    // leaving 0.7 and 5.2.
    for (const PricedSlot& slot : _byPrice) {
        if (!(capacity > 0)) break;
        // Only whole units are shipped; the fraction stays in the store and keeps growing.
        const double amount = std::floor(std::min(*slot.Store, capacity));
        // An amount of 0 is entered too, so a ship that found nothing at the point still counts as
        // loaded after a save and load.
        _data->ShipResources[*slot.ResourceId] = amount;
        *slot.Store -= amount;
        capacity -= amount;
    }
    // Set even when little or nothing was taken, since only a full ship can finish its trip in
    // UpdateLogic.
    _shipState = MiningPointShipState::Full;
    OnAccumulatedResourcesChanged.Invoke();
}

void MiningPointLogic::DeliverLoad() {
    // Raised before the load is cleared, so listeners can see what arrives; at this moment it has
    // not been added to the stock yet.
    OnResourcesGet.Invoke(_data->ShipResources, _miningPointId);
    for (const auto& [resourceId, amount] : _data->ShipResources) _productionResources->Add(resourceId, amount);
    _data->ShipResources.clear();
    _shipState = MiningPointShipState::Empty;
}

double MiningPointLogic::GetAccumulatedResourceAmount(const std::string& resourceId) const {
    auto it = _data->AccumulatedResources.find(resourceId);
    return it == _data->AccumulatedResources.end() ? 0.0 : it->second;
}

// Uses the cached speed, while GetResourcesIncomePerSecond computes the stats afresh. A resource
// the point does not produce raises, unlike GetAccumulatedResourceAmount, which answers 0.
double MiningPointLogic::GetResourceIncomePerSecond(const std::string& resourceId) const {
    for (const auto& entry : _def->ProductionResources)
        if (entry.ResourceId == resourceId)
            return _cachedStatProductionSpeed * static_cast<double>(static_cast<float>(entry.Weight) / 100.0f);
    throw platform::InvalidOperationException("Mining point " + _miningPointId + " does not produce " + resourceId);
}

int MiningPointLogic::GetProductionResourceWeight(const std::string& resourceId) const {
    for (const auto& entry : _def->ProductionResources)
        if (entry.ResourceId == resourceId) return entry.Weight;
    return 0;
}

float MiningPointLogic::GetShipProgress() const { return _data->ShipProgress; }

bool MiningPointLogic::CheckAnyGlobalBonusActive() const { return _boosters->IsAnyMiningPointStatsBoosterActive(); }

MiningPointLogic::Stats MiningPointLogic::GetStats() const {
    return {GetStatProductionSpeed(), GetStatShipSpeed(), GetStatShipCapacity()};
}

MiningPointLogic::ResourceAmounts MiningPointLogic::GetResourcesIncomePerSecond() const {
    ResourceAmounts result;
    ForEachResourceIncomePerSecond(GetStats(), [&](std::size_t k, double rate) { result[*_byPrice[k].ResourceId] = rate; });
    return result;
}

void MiningPointLogic::GenerateResourcesForTimeNoDelivery(double seconds) {
    GenerateResourcesForTimeNoDelivery(seconds, GetStats());
}

// Adds the production of the whole span first, then removes what the trips could carry. The
// removed amounts are not credited anywhere here, no event is raised, and the ship's progress and
// load stay as they were.
void MiningPointLogic::GenerateResourcesForTimeNoDelivery(double seconds, const Stats& stats) {
    const float roundTrip = _def->Distance + _def->Distance;
    // From progress 0, distance 100 and speed 10 make a round trip of 20 seconds, so 90 seconds
    // count as 4 trips.
    const double trips =
        std::floor(seconds / (roundTrip / stats.ShipSpeed) + static_cast<double>(_data->ShipProgress));
    // In place, through the slots: every entry they name exists from the start.
    for (const ProductionSlot& slot : _production)
        *slot.Store += stats.ProductionSpeed * static_cast<double>(slot.Weight01) * seconds;
    // All trips share one budget, spent on the dearest resource first: capacity 50 over 4 trips is
    // 200, which empties a store of 120 and takes 80 from the next. Fractions are carried too,
    // unlike in LoadShip.
    double carried = stats.ShipCapacity * trips;
    for (const PricedSlot& slot : _byPrice) {
        const double taken = std::min(*slot.Store, carried);
        *slot.Store -= taken;
        carried -= taken;
    }
}

// Returns a reference into the saved data, which TryUpgrade increments directly; it is const only
// because _data is a pointer.
int& MiningPointLogic::Level(MiningPointStat stat) const {
    switch (stat) {
    case MiningPointStat::ProductionSpeed: return _data->ProductionSpeedLevel;
    case MiningPointStat::ShipSpeed: return _data->ShipSpeedLevel;
    case MiningPointStat::ShipCapacity: return _data->ShipCapacityLevel;
    }
    ThrowStatOutOfRange();
}

int MiningPointLogic::GetStatLevel(MiningPointStat stat) const { return Level(stat); }

double MiningPointLogic::StatValue(MiningPointStat stat) const {
    const Definitions::MiningPoints::MiningPointStatUpgradeDef* curve = nullptr;
    switch (stat) {
    case MiningPointStat::ProductionSpeed: curve = &_def->ProductionSpeed; break;
    case MiningPointStat::ShipSpeed: curve = &_def->ShipSpeed; break;
    case MiningPointStat::ShipCapacity: curve = &_def->ShipCapacity; break;
    default: ThrowStatOutOfRange();
    }
    // Counted from level 1, which gives the plain base. With base 10, factors 2 and 0.5 and level
    // 4, n is 3 and the value is 10 + 6 + 4.5 = 20.5, before the bonus multiplier.
    const int n = Level(stat) - 1;
    const float nf = static_cast<float>(n);
    const double squared = static_cast<double>(nf * nf);
    return GetStatBonusMultiplier(stat) * ((curve->Base + curve->Factor1 * n) + curve->Factor2 * squared);
}

double MiningPointLogic::GetStatProductionSpeed() const { return StatValue(MiningPointStat::ProductionSpeed); }
double MiningPointLogic::GetStatShipSpeed() const { return StatValue(MiningPointStat::ShipSpeed); }
// Rounded down so that a ship's capacity is a whole number: 20.5 carries 20.
double MiningPointLogic::GetStatShipCapacity() const { return std::floor(StatValue(MiningPointStat::ShipCapacity)); }

double MiningPointLogic::GetStatBonusMultiplier(MiningPointStat stat) const {
    const double upgrades = _upgrades->GetMiningPointStatMultiplier(stat);
    const double boosters = _boosters->GetMiningPointStatMultiplier(_miningPointId, stat);
    const double managers = _managers->GetMiningPointStatMultiplier(_miningPointId, stat);
    const double permanent = _permanentOffers->GetMiningPointsStatsMultiplier();
    const double doubled = _doubleProduction->GetDoubleProductionMultiplier();
    // The bonuses multiply instead of adding up: 1.5, 2 and 2 with the others at 1 give 6. Each
    // source must therefore answer 1 when it has nothing to give.
    return upgrades * boosters * managers * permanent * doubled;
}

void MiningPointLogic::RecalculateCachedValues() {
    const Stats stats = GetStats();
    _cachedStatProductionSpeed = stats.ProductionSpeed;
    _cachedStatShipSpeed = stats.ShipSpeed;
    _cachedStatShipCapacity = stats.ShipCapacity;
}

double MiningPointLogic::GetUpgradePrice(double basePrice, double factor1, int level) {
    // The base price is that of level 2. With base 100 and factor 2, level 1 costs 50, level 2
    // costs 100 and level 4 costs 400.
    return std::pow(factor1, level - 2) * basePrice;
}

double MiningPointLogic::GetStatUpgradePrice(MiningPointStat stat) const {
    return GetUpgradePrice(_def->UpgradePriceBase, _def->UpgradePriceMultiplier, Level(stat));
}

bool MiningPointLogic::TryUpgrade(MiningPointStat stat) {
    // Computed before the level rises, as the price depends on the current level.
    const double price = GetStatUpgradePrice(stat);
    if (!_currencyLogicManager->HaveEnough(Currencies::Soft, price)) return false;
    _currencyLogicManager->Spend(Currencies::Soft, price, StatUpgradePlacement, StatUpgradePlacement);
    ++Level(stat);
    _saveTriggerManager->SaveData();
    // Must precede the event, so that listeners and the next frame see the new stat; the cache
    // itself is not part of the saved data.
    RecalculateCachedValues();
    OnStatUpgraded.Invoke();
    return true;
}

std::vector<int> MiningPointLogic::GradeLevels(MiningPointStat stat) const {
    const auto& holder = *_gameContext->Defs->MiningPoints;
    switch (stat) {
    case MiningPointStat::ProductionSpeed: return GradeLevelsOf(holder.MiningPointProductionGradesLevels);
    case MiningPointStat::ShipSpeed: return GradeLevelsOf(holder.MiningPointShipSpeedGradesLevels);
    case MiningPointStat::ShipCapacity: return GradeLevelsOf(holder.MiningPointShipCapacityGradesLevels);
    }
    ThrowStatOutOfRange();
}

// Expects the grade levels in ascending order. With grades at 1, 10 and 25, level 9 gives index 0,
// levels 10 to 24 give 1, and 25 or more gives 2.
int MiningPointLogic::GetGradeIndexByLevel(MiningPointStat stat, int level) const {
    const std::vector<int> grades = GradeLevels(stat);
    if (grades.empty()) ThrowIndexOutOfRange();
    const int last = static_cast<int>(grades.size()) - 1;
    if (level >= grades[last]) return last;
    for (int i = 1; i <= last; ++i)
        if (level < grades[i]) return i - 1;
    return last;
}

float MiningPointLogic::GetStatUpgradeProgress01(MiningPointStat stat, bool& maxLevelIsReached) const {
    const std::vector<int> grades = GradeLevels(stat);
    const int level = Level(stat);
    // Looks for the first grade above the level and measures from the one before it: with grades
    // at 1, 10 and 25, level 13 gives (13 - 10) / 15 = 0.2.
    for (size_t i = 0; i < grades.size(); ++i) {
        if (grades[i] > level) {
            // A level below the first grade has no earlier grade to measure from.
            if (i == 0) ThrowIndexOutOfRange();
            maxLevelIsReached = false;
            return static_cast<float>(level - grades[i - 1]) / static_cast<float>(grades[i] - grades[i - 1]);
        }
    }
    if (grades.empty()) ThrowIndexOutOfRange();
    maxLevelIsReached = true;
    // Past the last grade the bar starts again at 0 every DefaultProgressBarCycleLength levels,
    // since TryUpgrade sets no upper limit on the level.
    return static_cast<float>((level - grades.back()) % DefaultProgressBarCycleLength) /
           static_cast<float>(DefaultProgressBarCycleLength);
}

void MiningPointLogic::HandleBoosterUsed() {
    // Done for any booster; the check below only decides whether this point announces it, which it
    // does for a booster active on all points or on this one.
    RecalculateCachedValues();
    if (_boosters->IsAnyMiningPointStatsBoosterActive() || _boosters->IsMiningPointStatsBoosterActive(_miningPointId))
        OnBoosterUsed.Invoke();
}

void MiningPointLogic::HandleBoosterExpired() {
    // Comes before the check and the event, so the cache is refreshed even when nothing is
    // announced.
    RecalculateCachedValues();
    if (!_boosters->IsAnyMiningPointStatsBoosterActive() || !_boosters->IsMiningPointStatsBoosterActive(_miningPointId))
        OnBoosterExpired.Invoke();
}

} // namespace Game
