/*
 * Provides real and scaled time and counts the time played. Init sets the scaled clock from the
 * device clock and subscribes to the frame event; each frame then advances it and, with a profile
 * loaded, adds whole steps to the profile. Uninit or the destructor ends the subscription.
 */
#include "AppSystems/AppTime/TimeManager.h"

#include <cmath>

#include "Backend/ProcessState.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"

namespace AppSystems {

namespace {
TimeManager::Clock& DefaultDeviceClock() {
    static TimeManager::Clock clock;
    return clock;
}
} // namespace

void TimeManager::SetDefaultDeviceClock(Clock clock) {
    platform::ProcessState::AddReset("TimeManager.DefaultDeviceClock", [] { DefaultDeviceClock() = nullptr; });
    DefaultDeviceClock() = std::move(clock);
}

TimeManager::TimeManager(Core::Client::ITimeProvider* timeProvider, Clock deviceClock)
    : _timeProvider(timeProvider), _deviceClock(std::move(deviceClock)) {}

TimeManager::~TimeManager() {
    // Covers a manager destroyed without Uninit; after Uninit the pointer is null and nothing is
    // removed twice.
    if (_subscribed) _subscribed->OnUpdate().Unsubscribe(this, &TimeManager::OnUpdate);
}

std::int64_t TimeManager::SystemTimestampMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The manager's own clock wins, then the process-wide default, then the system clock. The default
// is looked up on each call, so changing it also affects existing managers.
std::int64_t TimeManager::TimestampMs() const {
    if (_deviceClock) return _deviceClock();
    if (const Clock& fallback = DefaultDeviceClock()) return fallback();
    return SystemTimestampMs();
}

std::chrono::system_clock::time_point TimeManager::DateTime() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(TimestampMs()));
}

std::chrono::system_clock::time_point TimeManager::ScaledDateTime() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ScaledTimestampMs()));
}

void TimeManager::Init() {
    DependencyScope::Inject(*this);
    _playedRemainderMs = 0;
    _scaledTimestampMs = static_cast<double>(TimestampMs());
    // Remembers the provider actually used, so that unsubscribing later reaches the same one.
    _subscribed = _timeProvider ? _timeProvider : &Core::Client::FrameTimeProvider::Instance();
    _subscribed->OnUpdate().Subscribe(this, &TimeManager::OnUpdate);
}

void TimeManager::Uninit() {
    if (_subscribed) _subscribed->OnUpdate().Unsubscribe(this, &TimeManager::OnUpdate);
    _subscribed = nullptr;
}

void TimeManager::OnUpdate() {
    const double deltaMs = static_cast<double>(_subscribed->deltaTime() * 1000.0f);
    // Runs before the profile check, so the scaled clock advances even with no profile loaded.
    _scaledTimestampMs += deltaMs;
    // Time played counts the scaled time that really passed, in whole steps of 500 ms: a
    // routine waiting half a second at a time ends on a frame boundary and ran ahead.
    if (!_gameContext || !_gameContext->GameData) return;
    _playedRemainderMs += deltaMs;
    if (_playedRemainderMs < PlayedStepMs) return;
    // With 480 ms left over and a frame of 1040 ms, 1520 gives 3 steps: 1500 ms are added and 20
    // carried on.
    const double steps = std::floor(_playedRemainderMs / PlayedStepMs);
    _gameContext->GameData->Time.TotalTimeInGameMs += static_cast<std::int64_t>(steps) * PlayedStepMs;
    _playedRemainderMs -= steps * PlayedStepMs;
}

} // namespace AppSystems
