#pragma once
// The device's UTC clock in Unix milliseconds, and a scaled game clock that starts
// from it at every start and advances with the scaled frame time (it stands still
// at time scale 0 and while no frames run). Also counts the time played into the
// profile: 500 ms per half second of scaled time once a profile is loaded.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/FrameTime/ITimeProvider.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

class TimeManager : public Core::Client::BaseManager {
public:
    using Clock = std::function<std::int64_t()>;

    // timeProvider null: the frame time provider; deviceClock empty: the system clock.
    explicit TimeManager(Core::Client::ITimeProvider* timeProvider = nullptr, Clock deviceClock = {});
    ~TimeManager() override;

    std::int64_t TimestampMs() const;
    std::chrono::system_clock::time_point DateTime() const;
    // The scaled clock truncated to whole milliseconds.
    std::int64_t ScaledTimestampMs() const { return static_cast<std::int64_t>(_scaledTimestampMs); }
    std::chrono::system_clock::time_point ScaledDateTime() const;
    AppSystems::TimeData& Data() const { return _gameContext->TimeData(); }

    static std::int64_t SystemTimestampMs();
    // The device clock of every manager made without one of its own (a whole client under
    // test moves it between starts); empty: the system clock. Reset with the process state.
    static void SetDefaultDeviceClock(Clock clock);

protected:
    void Init() override;
    // Leaves the frame event, so nothing calls a manager that is gone.
    void Uninit() override;

private:
    static constexpr std::int64_t PlayedStepMs = 500;
    void OnUpdate();

    Core::Client::ITimeProvider* _timeProvider;
    Core::Client::ITimeProvider* _subscribed = nullptr;
    Clock _deviceClock;
    double _scaledTimestampMs = 0;
    // Scaled time played not counted yet (less than one step).
    double _playedRemainderMs = 0;

    GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

} // namespace AppSystems
