#pragma once
// Every defined craft unit (also those no upgrade has opened yet), run once per frame
// in definition order (routine order 0, scaled frame time).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/Craft/CraftLogic.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameLevel/ILevelLogicManager.h"

namespace Game {

class CraftLogicManager : public ILevelLogicManager {
public:
    using CraftUnitList = std::vector<std::pair<std::string, std::unique_ptr<CraftUnitLogic>>>;

    // Builds every unit (creating its saved entry) and starts the per-frame routine.
    void Init() override;
    void PostInit() override {}
    // Drops the subscriptions and stops the routine.
    void Uninit() override;

    // In definition order.
    const CraftUnitList& CraftUnits() const { return _craftUnits; }
    // Null for an undefined unit.
    CraftUnitLogic* GetCraftUnit(const std::string& craftUnitId) const;

    bool CheckCraftUnitUnlocked(const std::string& craftUnitId) const;
    bool CheckAnyCraftUnitUnlocked() const;
    // A slot is worth a marker when it is unlocked without a recipe, or locked and
    // "Soft" covers its price.
    bool HaveAnyEmptySlotOrEnoughToUnlock() const;
    bool HaveAnyEmptySlotOrEnoughToUnlockByTab(const std::string& tabId) const;

    // The unit opened by an upgrade.
    Core::Client::GameEvent<std::string> OnCraftUnitUnlocked;
    // After each slot unlock and each recipe change of a slot.
    Core::Client::GameEvent<> OnMarkerStatusTriggered;

private:
    Core::Client::Routine UpdateCraftUnits();
    bool HasMarkerSlot(const CraftUnitLogic& unit) const;

    CraftUnitList _craftUnits;

    AppSystems::GameContext* _gameContext = nullptr;
    UpgradesLogicManager* _upgrades = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    Core::Client::CoroutineManager* _coroutineManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _upgrades, _subscriptions, _processAggregator, _coroutineManager)
};

} // namespace Game
