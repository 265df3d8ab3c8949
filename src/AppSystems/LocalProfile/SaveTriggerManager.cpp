#include "AppSystems/LocalProfile/SaveTriggerManager.h"

#include <exception>

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace AppSystems {

void SaveTriggerManager::Init() {
    DependencyScope::Inject(*this);
    _processAggregator->RegisterCoroutine(PeriodicSave(), 0);
}

void SaveTriggerManager::Uninit() { _processAggregator->Uninit(); }

void SaveTriggerManager::SaveData() {
    if (_holding > 0 || !_gameContext || !_gameContext->GameData) return;
    if (OnSaving.HasSubscribers()) OnSaving.Invoke();
    _localProfileManager->Save(_gameContext->GameData);
}

void SaveTriggerManager::SaveOnceAfter(const std::function<void()>& hooks) {
    struct Hold {
        int& depth;
        explicit Hold(int& d) : depth(d) { ++depth; }
        ~Hold() { --depth; }
    };
    std::exception_ptr failed;
    {
        Hold hold(_holding);
        try {
            hooks();
        } catch (...) {
            failed = std::current_exception();  // the save below still keeps the play
        }
    }
    SaveData();
    if (failed) std::rethrow_exception(failed);
}

Core::Client::Routine SaveTriggerManager::PeriodicSave() {
    while (true) {
        co_yield Core::Client::CoroutineSystemWaitForSeconds(PeriodSeconds);
        SaveData();
    }
}

} // namespace AppSystems
