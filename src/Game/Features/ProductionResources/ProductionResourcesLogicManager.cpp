/*
 * Keeps the amounts of the profile's resource map and tells listeners about each change. Init
 * injects the context that Data reads, so it has to run before the other methods; it writes to the
 * map directly, without events. Later writes all pass through Set, which raises OnResourceChanged,
 * and Add and Spend then raise their own event with the amount moved. Reads and writes alike find
 * their entry through Entry.
 */
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"

#include <cmath>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameLevel/SavedLookup.h"
#include "Log/Log.h"

namespace Game {

void ProductionResourcesLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& stock = Data().Resources;
    const auto& defs = _gameContext->Defs->Resources;
    if (!defs) return;
    for (const auto& [id, def] : defs->Resources)
        if (stock.find(id) == stock.end()) stock.emplace(id, ProductionResourceData(0));
    for (auto& [id, held] : stock) {
        // NaN fails this comparison too, so it is reset to 0 along with negative amounts.
        if (held.Value >= 0) continue;
        platform::Log::ForContext<ProductionResourcesLogicManager>().Warning(
            "Saved stock {amount} of {resourceId} is below zero; 0 is kept", held.Value, id);
        held.Value = 0;
    }
}

ProductionResourcesData& ProductionResourcesLogicManager::Data() const {
    return _gameContext->GameData->ProductionResources;
}

// The reference points into the saved map itself, so writing through it changes the profile's
// data.
ProductionResourceData& ProductionResourcesLogicManager::Entry(const std::string& resourceId) const {
    return GetSavedEntry(Data().Resources, resourceId);
}

void ProductionResourcesLogicManager::Set(const std::string& resourceId, ProductionResourceData& entry,
                                          double value) {
    entry.Value = value;
    // Raised after the value is stored, so a listener that calls GetValue already sees the new
    // amount.
    OnResourceChanged.Invoke(resourceId, entry.Value);
}

void ProductionResourcesLogicManager::Add(const std::string& resourceId, double amount) {
    ProductionResourceData& entry = Entry(resourceId);
    Set(resourceId, entry, entry.Value + amount);
    OnResourceGet.Invoke(resourceId, amount);
}

void ProductionResourcesLogicManager::AddNoQuestsNotify(const std::string& resourceId, double amount) {
    ProductionResourceData& entry = Entry(resourceId);
    Set(resourceId, entry, entry.Value + amount);
}

void ProductionResourcesLogicManager::Spend(const std::string& resourceId, double amount) {
    ProductionResourceData& entry = Entry(resourceId);
    Set(resourceId, entry, entry.Value - amount);
    OnResourceSpend.Invoke(resourceId, amount);
}

bool ProductionResourcesLogicManager::TrySpend(const std::string& resourceId, double amount) {
    if (!HaveEnough(resourceId, amount)) return false;
    Spend(resourceId, amount);
    return true;
}

// An amount equal to the stock is enough: 5 of 5 passes and leaves 0.
bool ProductionResourcesLogicManager::HaveEnough(const std::string& resourceId, double price) const {
    return price <= Entry(resourceId).Value;
}

double ProductionResourcesLogicManager::GetValue(const std::string& resourceId) const {
    return Entry(resourceId).Value;
}

void ProductionResourcesLogicManager::Clear(const std::string& resourceId) { Set(resourceId, Entry(resourceId), 0); }

void ProductionResourcesLogicManager::ClampZero(const std::string& resourceId) {
    ProductionResourceData& entry = Entry(resourceId);
    if (entry.Value < 0) Set(resourceId, entry, 0);
}

void ProductionResourcesLogicManager::CeilFraction(const std::string& resourceId) {
    ProductionResourceData& entry = Entry(resourceId);
    // fmod keeps the sign of the amount: 7.5 gives 0.5 and becomes 8, 7.3 stays, and -2.5 gives
    // -0.5 and stays.
    if (std::fmod(entry.Value, 1.0) > 0.4) Set(resourceId, entry, std::ceil(entry.Value));
}

} // namespace Game
