#include "AppSystems/AppTime/TimeManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"

namespace AppSystems {

TimeManager::TimeManager(Core::Client::ITimeProvider* timeProvider, Clock deviceClock)
    : _timeProvider(timeProvider), _deviceClock(std::move(deviceClock)) {}

TimeManager::~TimeManager() {
    if (_subscribed) _subscribed->OnUpdate().Unsubscribe(this, &TimeManager::OnUpdate);
}

std::int64_t TimeManager::SystemTimestampMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t TimeManager::TimestampMs() const { return _deviceClock ? _deviceClock() : SystemTimestampMs(); }

std::chrono::system_clock::time_point TimeManager::DateTime() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(TimestampMs()));
}

std::chrono::system_clock::time_point TimeManager::ScaledDateTime() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ScaledTimestampMs()));
}

void TimeManager::Init() {
    DependencyScope::Inject(*this);
    _processAggregator->RegisterCoroutine(TimePlayed(), 0);
    _scaledTimestampMs = static_cast<double>(TimestampMs());
    _subscribed = _timeProvider ? _timeProvider : &Core::Client::FrameTimeProvider::Instance();
    _subscribed->OnUpdate().Subscribe(this, &TimeManager::OnUpdate);
}

void TimeManager::Uninit() {
    if (_subscribed) _subscribed->OnUpdate().Unsubscribe(this, &TimeManager::OnUpdate);
    _subscribed = nullptr;
    if (_processAggregator) _processAggregator->Uninit();
}

void TimeManager::OnUpdate() {
    _scaledTimestampMs += static_cast<double>(_subscribed->deltaTime() * 1000.0f);
}

Core::Client::Routine TimeManager::TimePlayed() {
    while (true) {
        if (_gameContext->GameData) _gameContext->GameData->Time.TotalTimeInGameMs += 500;
        co_yield Core::Client::CoroutineSystemWaitForSeconds(0.5);
    }
}

} // namespace AppSystems
