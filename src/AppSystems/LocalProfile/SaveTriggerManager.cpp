/*
 * Brings every profile save through SaveData, whether a caller, the periodic coroutine or
 * SaveOnceAfter asks for it. Init resolves the dependencies and hands the coroutine to the process
 * aggregator. Two fields steer SaveData: a hold depth that turns requests into successful no-ops,
 * and a failing flag that limits the player's warning to the first failure in a row.
 */
#include "AppSystems/LocalProfile/SaveTriggerManager.h"

#include <exception>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Log/Log.h"
#include "Storage/IPreferencesStore.h"

namespace AppSystems {

void SaveTriggerManager::Init() {
    DependencyScope::Inject(*this);
    _systemViews = DependencyScope::Game()->TryResolve<ISystemViews>().get();
    _localization = DependencyScope::Game()->TryResolve<LocalizationManager>().get();
    _failing = false;
    _processAggregator->RegisterCoroutine(PeriodicSave(), 0);
}

void SaveTriggerManager::Uninit() { _processAggregator->Uninit(); }

bool SaveTriggerManager::SaveData() {
    // True also covers a save that was held back or had no profile to write, so it doesn't prove
    // that anything was stored.
    if (_holding > 0 || !_gameContext || !_gameContext->GameData) return true;
    try {
        // A subscriber that throws a std::exception ends in the catch below, and the profile isn't
        // written this time.
        if (OnSaving.HasSubscribers()) OnSaving.Invoke();
        _localProfileManager->Save(_gameContext->GameData);
        _failing = false;
        return true;
    } catch (const std::exception& e) {
        // One failed save (a full disk) must not end saving: the routine and the command go on.
        static const platform::Logger log = platform::Log::ForContext<SaveTriggerManager>();
        log.Error(e, "Saving the profile failed; the last saved profile stays and the next save tries again");
        const bool stopped = dynamic_cast<const platform::SavingStoppedException*>(&e) != nullptr;
        if (!_failing && _systemViews) {
            const char* label = stopped ? SaveStoppedLabel : SaveFailedLabel;
            _systemViews->ShowWarning(_localization ? _localization->GetLabel(label) : std::string(label));
        }
        _failing = true;
        return false;
    }
}

void SaveTriggerManager::SaveOnceAfter(const std::function<void()>& hooks) {
    // A depth rather than a flag, so calls can nest: the inner call's own save is still held, and
    // only the outermost one writes.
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
