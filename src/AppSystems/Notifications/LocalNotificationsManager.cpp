#include "AppSystems/Notifications/LocalNotificationsManager.h"

#include <chrono>

#include "AppSystems/Notifications/LocalNotificationsService.h"
#include "Base/Exceptions.h"

namespace AppSystems {

namespace {
constexpr std::int64_t DaySec = 24 * 3600;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

LocalNotificationsManager::LocalNotificationsManager(Core::Client::GameEvent<bool>& pauseEvent,
                                                     LocalNotificationsSources sources)
    : _pauseEvent(pauseEvent), _sources(std::move(sources)) {
    if (!_sources.NowUtcMs) _sources.NowUtcMs = SystemNowMs;
}

void LocalNotificationsManager::Init() {
    _pauseEvent.Subscribe(this, &LocalNotificationsManager::HandleApplicationPauseEvent);
    CancelNotifications();
}

void LocalNotificationsManager::Uninit() {
    _pauseEvent.Unsubscribe(this, &LocalNotificationsManager::HandleApplicationPauseEvent);
}

void LocalNotificationsManager::CancelNotifications() { LocalNotificationsService::CancelAll(); }

void LocalNotificationsManager::HandleApplicationPauseEvent(bool paused) {
    if (paused) ScheduleNotifications();
    else CancelNotifications();
}

void LocalNotificationsManager::ScheduleNotifications() {
    if (!_sources.LocalizationsLoaded || !_sources.LocalizationsLoaded()) return;
    for (const auto& n : ComeBackNotifications) ScheduleNotification(n.DelayHours, n.Key, n.Id);
}

std::int64_t LocalNotificationsManager::GetNextTimeIndex(std::int64_t stampSec, const int* hours, std::size_t count,
                                                         int minutes) {
    for (std::size_t i = 0; i < count; ++i)
        if (hours[i] < 0 || hours[i] > 23) throw platform::ArgumentOutOfRangeException("hours must be in range [0..23]");
    if (count == 0) throw platform::ArgumentOutOfRangeException("hours");
    const std::int64_t dayStart = FloorDiv(stampSec, DaySec) * DaySec;
    const int hour = static_cast<int>((stampSec - dayStart) / 3600);
    const std::int64_t base = dayStart + hour * 3600LL + minutes * 60LL;
    for (std::size_t i = 0; i < count; ++i) {
        if (hour < hours[i]) return base + (hours[i] - hour) * 3600LL;
        if (hours[i] == hour && base > stampSec) return base;
    }
    return base + (hours[0] - hour + 24) * 3600LL;
}

std::int64_t LocalNotificationsManager::ShiftedDelaySeconds(std::int64_t nowMs, int delayHours) {
    const std::int64_t nowSec = FloorDiv(nowMs, 1000);
    std::int64_t delay = delayHours * 3600LL;
    const std::int64_t shifted = GetNextTimeIndex(nowSec + delay, UserActivityHours.data(), UserActivityHours.size());
    // The window is judged by the hour of leaving, not by the hour it would fire.
    const int nowHour = static_cast<int>((nowSec - FloorDiv(nowSec, DaySec) * DaySec) / 3600);
    if (nowHour < UserActivityHours.front() || nowHour > UserActivityHours.back()) delay = shifted - nowSec;
    return delay;
}

void LocalNotificationsManager::ScheduleNotification(int delayHours, const std::string& labelKey, int id) {
    const std::int64_t delay = ShiftedDelaySeconds(_sources.NowUtcMs(), delayHours);
    if (delay <= 0) return;
    const std::string body = _sources.GetText ? _sources.GetText(labelKey) : labelKey;
    LocalNotificationsService::Schedule(id, ChannelId, SmallIcon, LargeIcon, static_cast<int>(delay), AppName, body);
}

} // namespace AppSystems
