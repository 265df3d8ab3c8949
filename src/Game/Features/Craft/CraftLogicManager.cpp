/*
 * Builds one logic object per defined craft unit over the saved profile, then advances them all
 * from a single endless coroutine with the frame time. Slot changes and upgrade unlocks reach
 * listeners through the manager's own events. Init has to run first, as it fills the injected
 * pointers the other methods use.
 */
#include "Game/Features/Craft/CraftLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"

namespace Game {

void CraftLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& saved = _gameContext->GameData->Craft.CraftUnits;
    if (const auto* craft = _gameContext->Defs->Craft.get()) {
        for (const auto& [id, def] : craft->CraftUnits) {
            // An entry already in the profile is left untouched. Map nodes do not move on
            // insertion, so addresses into earlier entries stay valid while later units are added.
            saved.try_emplace(id);
            _craftUnits.emplace_back(id, std::make_unique<CraftUnitLogic>(id, [this] { OnMarkerStatusTriggered.Invoke(); }));
        }
    }
    _subscriptions->ListenGameEvent(
        _upgrades->GetUpgradeUnlockEventWithBonusType<Definitions::Upgrades::Bonuses::UnlockCraftUnitUpgradeBonusDef>(),
        [this](const Definitions::Upgrades::Bonuses::UnlockCraftUnitUpgradeBonusDef& bonus) {
            OnCraftUnitUnlocked.Invoke(bonus.CraftUnitId);
        });
    _processAggregator->RegisterCoroutine(UpdateCraftUnits(), 0);
}

// Before Init the list is empty and both shared pointers are null, hence the checks. The units
// stay in the list afterwards.
void CraftLogicManager::Uninit() {
    for (auto& [id, unit] : _craftUnits) unit->Uninit();
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    if (_processAggregator) _processAggregator->Uninit();
}

Core::Client::Routine CraftLogicManager::UpdateCraftUnits() {
    while (true) {
        const float deltaTime = _coroutineManager->TimeProvider()->deltaTime();
        for (auto& [id, unit] : _craftUnits) unit->UpdateSlotsLogic(deltaTime);
        co_yield nullptr;
    }
}

CraftUnitLogic* CraftLogicManager::GetCraftUnit(const std::string& craftUnitId) const {
    for (const auto& [id, unit] : _craftUnits)
        if (id == craftUnitId) return unit.get();
    return nullptr;
}

bool CraftLogicManager::CheckCraftUnitUnlocked(const std::string& craftUnitId) const {
    return _upgrades->CheckCraftUnitIsUnlocked(craftUnitId);
}

bool CraftLogicManager::CheckAnyCraftUnitUnlocked() const {
    for (const auto& [id, unit] : _craftUnits)
        if (CheckCraftUnitUnlocked(id)) return true;
    return false;
}

bool CraftLogicManager::HasMarkerSlot(const CraftUnitLogic& unit) const {
    for (const auto& slot : unit.Slots()) {
        // With slot 0 holding a recipe and slot 1 locked at a price of 100, a balance of 120 gives
        // true at slot 1.
        if (slot->IsUnlocked() ? !slot->HasActiveRecipe() : unit.IsEnoughResources(slot->SlotIndex())) return true;
    }
    return false;
}

bool CraftLogicManager::HaveAnyEmptySlotOrEnoughToUnlock() const {
    // Units no upgrade has opened are in the list too, so without the first test they would raise
    // a marker.
    for (const auto& [id, unit] : _craftUnits)
        if (CheckCraftUnitUnlocked(id) && HasMarkerSlot(*unit)) return true;
    return false;
}

bool CraftLogicManager::HaveAnyEmptySlotOrEnoughToUnlockByTab(const std::string& tabId) const {
    const CraftUnitLogic* unit = GetCraftUnit(tabId);
    return unit && CheckCraftUnitUnlocked(tabId) && HasMarkerSlot(*unit);
}

} // namespace Game
