/*
 * Keeps no timers of its own: calls look them up in the game data through the injected context, so
 * Init must run first and the data must be loaded. Expiry is computed on demand by comparing a
 * timer's target with its clock; nothing here counts down or removes an expired timer.
 */
#include "AppSystems/AppTime/TimersManager.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace AppSystems {

void TimersManager::Init() { DependencyScope::Inject(*this); }

TimersData& TimersManager::Data() const {
    if (!_gameContext->GameData) throw platform::NullReferenceException("GameContext.GameData is not loaded");
    return _gameContext->GameData->TimersData;
}

TimeManager& TimersManager::TimeManager() const {
    if (!_gameContext->TimeManager) throw platform::NullReferenceException("GameContext.TimeManager is not set");
    return *_gameContext->TimeManager;
}

// Both the expiry test and the time left go through here, so they read the same clock for a given
// timer.
std::int64_t TimersManager::ClockOf(const TimerData& timer) const {
    return timer.UseScaledTime ? TimeManager().ScaledTimestampMs() : TimeManager().TimestampMs();
}

void TimersManager::SetTimer(const std::string& id, std::int64_t targetTimeStampMs, bool updateIfExists,
                             bool useScaledTime) {
    auto& timers = Data().Timers;
    auto it = timers.find(id);
    if (it == timers.end())
        timers.emplace(id, TimerData{targetTimeStampMs, useScaledTime});
    else if (updateIfExists)
        it->second.TargetTimestampMs = targetTimeStampMs;
}

bool TimersManager::CheckTimerExists(const std::string& id) const { return Data().Timers.count(id) != 0; }

bool TimersManager::CheckTimerExpired(const std::string& id) const {
    auto& timers = Data().Timers;
    auto it = timers.find(id);
    if (it == timers.end()) throw platform::KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    // Reaching the target counts as expired: with a target of 5000 ms, a clock of 4999 is still
    // waiting and 5000 is done.
    return ClockOf(it->second) >= it->second.TargetTimestampMs;
}

std::int64_t TimersManager::GetTimeLeftMs(const std::string& id) const {
    auto& timers = Data().Timers;
    auto it = timers.find(id);
    if (it == timers.end()) return 0;
    return it->second.TargetTimestampMs - ClockOf(it->second);
}

void TimersManager::RemoveTimer(const std::string& id) { Data().Timers.erase(id); }

} // namespace AppSystems
