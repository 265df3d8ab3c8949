#pragma once
// Saves the whole profile when a feature command asks for it, and every 15 s of
// scaled game time (so never while the time scale is 0). Nothing is saved while no
// profile is loaded. Leaving the game (pause, quit) runs its hooks with their saves
// held back and then saves once, so the last seconds of play are kept and the
// generation before them is not pushed out by a string of saves. A save that fails is
// logged and the next one tries again (the last saved profile stays); the player is
// warned once each time saving starts failing.
#include <functional>
#include <memory>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

class ISystemViews;
class LocalizationManager;

class SaveTriggerManager : public Core::Client::BaseManager {
public:
    static constexpr double PeriodSeconds = 15.0;
    static constexpr const char* SaveFailedLabel = "System_SaveFailed_Message";
    static constexpr const char* SaveStoppedLabel = "System_SaveStopped_Message";

    // False when the save failed.
    bool SaveData();
    // Runs `hooks` with the saves they ask for held back, then saves once (with or
    // without a profile change: what was played since the last save is kept).
    void SaveOnceAfter(const std::function<void()>& hooks);

    // Raised by every save just before the profile is written: what goes with each
    // save is stamped here.
    Core::Client::GameEvent<> OnSaving;

protected:
    void Init() override;
    void Uninit() override;

private:
    Core::Client::Routine PeriodicSave();

    int _holding = 0;
    GameContext* _gameContext = nullptr;
    ILocalProfileManager* _localProfileManager = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_gameContext, _localProfileManager, _processAggregator)
    // Where the player is warned, when the application has them.
    ISystemViews* _systemViews = nullptr;
    LocalizationManager* _localization = nullptr;
    bool _failing = false;
};

} // namespace AppSystems
