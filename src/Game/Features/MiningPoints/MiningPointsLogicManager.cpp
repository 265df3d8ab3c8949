/*
 * Keeps one live MiningPointLogic for each saved mining point and drives them all from a single
 * routine. Three containers describe the same set: the owning list, an id map of raw pointers into
 * it, and the ids in definition order. AddPoint fills the first two and Sort rebuilds the third,
 * so whoever adds points must call Sort afterwards. Unlocking charges the price, stores a fresh
 * saved entry, builds the point from it, and then announces, tracks and saves. The income queries
 * add up what the unlocked points report.
 */
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"

#include <algorithm>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameLevel/SavedLookup.h"

namespace Game {

// Injection must come first, since the rest reads the injected members. One Sort after the loop
// covers all saved points, and the routine is registered last so that it finds the set complete.
void MiningPointsLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    for (const auto& [id, data] : _gameContext->GameData->MiningPoints.MiningPoints) AddPoint(id);
    Sort();
    _processAggregator->RegisterCoroutine(UpdateMiningPoints(), 0);
}

// Points are told to let go before the list destroys them, and the id map is cleared along with it
// because its raw pointers would dangle. The null test covers a call made before Init has injected
// anything.
void MiningPointsLogicManager::Uninit() {
    for (auto& [id, point] : _unlockedMiningPoints) point->Uninit();
    _unlockedMiningPoints.clear();
    _byId.clear();
    _sortedUnlockedMiningPoints.clear();
    if (_processAggregator) _processAggregator->Uninit();
}

Core::Client::Routine MiningPointsLogicManager::UpdateMiningPoints() {
    while (true) {
        // Read again on each pass, so all points advance by the same step within a pass.
        const float deltaTime = _coroutineManager->TimeProvider()->deltaTime();
        // By index: a listener of a delivery may unlock a point in the middle of the pass.
        for (size_t i = 0; i < _unlockedMiningPoints.size(); ++i) _unlockedMiningPoints[i].second->UpdateLogic(deltaTime);
        co_yield nullptr;
    }
}

// The saved entry must already exist, because the constructor looks it up. If construction throws,
// neither container has been touched. The raw pointer stays valid when the vector grows, since
// only the unique_ptr moves and not the point it owns.
void MiningPointsLogicManager::AddPoint(const std::string& miningPointId) {
    auto point = std::make_unique<MiningPointLogic>(miningPointId);
    _byId[miningPointId] = point.get();
    _unlockedMiningPoints.emplace_back(miningPointId, std::move(point));
}

// Walks the definitions and keeps the ids that have a live point, so the result follows definition
// order whatever the order of unlocking.
void MiningPointsLogicManager::Sort() {
    _sortedUnlockedMiningPoints.clear();
    for (const auto& [id, def] : _gameContext->Defs->MiningPoints->MiningPoints)
        if (_byId.count(id)) _sortedUnlockedMiningPoints.push_back(id);
}

MiningPointLogic* MiningPointsLogicManager::GetMiningPoint(const std::string& miningPointId) const {
    auto it = _byId.find(miningPointId);
    return it == _byId.end() ? nullptr : it->second;
}

// Asks the profile and not the live list, so the answer turns true as soon as
// UnlockMiningPointNoCharge stores the entry, slightly before GetMiningPoint can return the point.
bool MiningPointsLogicManager::CheckIsMiningPointUnlocked(const std::string& miningPointId) const {
    return _gameContext->GameData->MiningPoints.MiningPoints.count(miningPointId) != 0;
}

bool MiningPointsLogicManager::CheckMiningPointCanBeUnlocked(const std::string& miningPointId) const {
    const auto& defaults = _gameContext->Defs->MiningPoints->UnlockedByDefaultMiningPoints;
    if (std::find(defaults.begin(), defaults.end(), miningPointId) != defaults.end()) return true;
    return _upgrades->CheckMiningPointCanBeUnlocked(miningPointId);
}

double MiningPointsLogicManager::GetMiningPointUnlockPrice(const std::string& miningPointId) const {
    return _gameContext->Defs->GetMiningPoint(miningPointId).UnlockPrice;
}

// The unlocked check, the price lookup and the balance check all precede Spend, so a refusal costs
// nothing.
bool MiningPointsLogicManager::TryUnlockMiningPoint(const std::string& miningPointId) {
    if (CheckIsMiningPointUnlocked(miningPointId)) return false;
    const double price = GetMiningPointUnlockPrice(miningPointId);
    if (!_currencyLogicManager->HaveEnough(Currencies::Soft, price)) return false;
    _currencyLogicManager->Spend(Currencies::Soft, price, miningPointId, UnlockPlacement);
    UnlockMiningPointNoCharge(miningPointId);
    return true;
}

void MiningPointsLogicManager::UnlockMiningPointNoCharge(const std::string& miningPointId) {
    if (CheckIsMiningPointUnlocked(miningPointId)) {
        _logger.Warning("Mining point {miningPointId} is already unlocked; it keeps its levels and store",
                        miningPointId);
        return;
    }
    // The result is dropped on purpose: the lookup is made only for its exception on an undefined
    // id, while the profile is still unchanged.
    _gameContext->Defs->GetMiningPoint(miningPointId);
    auto& saved = _gameContext->GameData->MiningPoints.MiningPoints;
    saved.insert_or_assign(miningPointId, MiningPointData());
    try {
        AddPoint(miningPointId);
    } catch (...) {
        // A point that cannot be built must not stay in the profile, or every later start fails.
        saved.erase(miningPointId);
        throw;
    }
    // The order list is rebuilt before the event, so a listener that navigates to the neighbours
    // already finds the new point.
    Sort();
    OnMiningPointUnlocked.Invoke(miningPointId);
    // The level number is the count of unlocked points including this one, so unlocking a third
    // point reports 3.
    _analytics->TrackLevelProgress(static_cast<int>(_unlockedMiningPoints.size()), miningPointId + "_built");
    _saveTriggerManager->SaveData();
}

int MiningPointsLogicManager::SortedIndex(const std::string& miningPointId) const {
    auto it = std::find(_sortedUnlockedMiningPoints.begin(), _sortedUnlockedMiningPoints.end(), miningPointId);
    return it == _sortedUnlockedMiningPoints.end() ? -1 : static_cast<int>(it - _sortedUnlockedMiningPoints.begin());
}

// With three points, index 2 gives (2 + 1) % 3 = 0, which wraps to the first. An id that is not in
// the list has index -1 and also yields the first.
std::string MiningPointsLogicManager::GetNextMiningPointId(const std::string& miningPointId) const {
    const int n = static_cast<int>(_sortedUnlockedMiningPoints.size());
    if (n == 0) return {};
    return _sortedUnlockedMiningPoints[static_cast<size_t>(((SortedIndex(miningPointId) + 1) % n + n) % n)];
}

// With three points, index 0 gives (3 + 0 - 1) % 3 = 2, which wraps to the last. The outer "+ n) %
// n" keeps the index from going negative.
std::string MiningPointsLogicManager::GetPreviousMiningPointId(const std::string& miningPointId) const {
    const int n = static_cast<int>(_sortedUnlockedMiningPoints.size());
    if (n == 0) return {};
    return _sortedUnlockedMiningPoints[static_cast<size_t>(((n + SortedIndex(miningPointId) - 1) % n + n) % n)];
}

// Last in definition order, which need not be the point unlocked most recently.
std::string MiningPointsLogicManager::GetLastOpenedMiningPointId() const {
    return _sortedUnlockedMiningPoints.empty() ? std::string() : _sortedUnlockedMiningPoints.back();
}

std::vector<std::string> MiningPointsLogicManager::GetCurrentMiningResources() const {
    std::vector<std::string> ids;
    for (const auto& [pointId, point] : _unlockedMiningPoints)
        for (const auto& entry : _gameContext->Defs->GetMiningPoint(pointId).ProductionResources)
            if (std::find(ids.begin(), ids.end(), entry.ResourceId) == ids.end()) ids.push_back(entry.ResourceId);
    const auto& defs = *_gameContext->Defs;
    // The stable sort leaves resources of equal price in the order in which the points first
    // listed them.
    std::stable_sort(ids.begin(), ids.end(), [&defs](const std::string& a, const std::string& b) {
        return defs.GetResource(a).PriceSoft < defs.GetResource(b).PriceSoft;
    });
    return ids;
}

// Points that do not produce the resource add nothing, so the total is 0 when none does. Two
// points yielding 2 and 3 per second give 5.
double MiningPointsLogicManager::GetResourceIncomePerSecond(const std::string& targetResourceId) const {
    double total = 0;
    for (const auto& [pointId, point] : _unlockedMiningPoints) {
        const auto income = point->GetResourcesIncomePerSecond();
        auto it = income.find(targetResourceId);
        if (it != income.end()) total += it->second;
    }
    return total;
}

std::map<std::string, double> MiningPointsLogicManager::GetResourcesIncomePerSecond() const {
    std::map<std::string, double> result;
    // Raw resources are seeded with 0 so that they appear in the result even when no unlocked
    // point produces them.
    for (const auto& [id, def] : _gameContext->Defs->Resources->Resources)
        if (def.ResourceType == Definitions::Resources::ProductionResourceType::Raw) result[id] = 0;
    for (const auto& [pointId, point] : _unlockedMiningPoints)
        for (const auto& [resourceId, rate] : point->GetResourcesIncomePerSecond())
            GetSavedEntry(result, resourceId) += rate;
    return result;
}

void MiningPointsLogicManager::SimulateResourcesStoredInMiningPoints(double seconds) {
    for (auto& [id, point] : _unlockedMiningPoints) point->GenerateResourcesForTimeNoDelivery(seconds);
}

} // namespace Game
