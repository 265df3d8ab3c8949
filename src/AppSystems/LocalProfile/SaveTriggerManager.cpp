#include "AppSystems/LocalProfile/SaveTriggerManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace AppSystems {

void SaveTriggerManager::Init() {
    DependencyScope::Inject(*this);
    _processAggregator->RegisterCoroutine(PeriodicSave(), 0);
}

void SaveTriggerManager::Uninit() { _processAggregator->Uninit(); }

void SaveTriggerManager::SaveData() {
    if (!_gameContext->GameData) return;
    _localProfileManager->Save(_gameContext->GameData);
}

Core::Client::Routine SaveTriggerManager::PeriodicSave() {
    while (true) {
        co_yield Core::Client::CoroutineSystemWaitForSeconds(PeriodSeconds);
        SaveData();
    }
}

} // namespace AppSystems
