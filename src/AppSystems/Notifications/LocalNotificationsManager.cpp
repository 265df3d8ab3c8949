/*
 * Turns pause events into scheduled or cancelled local notifications. A pause walks the table of
 * come-back entries, works out a delay for each from the injected clock, and passes the localized
 * text to LocalNotificationsService. A resume cancels everything pending, as does Init, which also
 * subscribes to the event. Uninit undoes the subscription.
 */
#include "AppSystems/Notifications/LocalNotificationsManager.h"

#include <chrono>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/Notifications/LocalNotificationsService.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "Helpers/TimeHelper.h"

namespace AppSystems {

LocalNotificationsManager::LocalNotificationsManager(Core::Client::GameEvent<bool>& pauseEvent,
                                                     LocalNotificationsSources sources)
    : _pauseEvent(pauseEvent), _sources(std::move(sources)) {
    if (!_sources.NowUtcMs) _sources.NowUtcMs = TimeManager::SystemTimestampMs;
}

LocalNotificationsManager::LocalNotificationsManager(ApplicationStateHandler* appStateHandler,
                                                     LocalNotificationsSources sources)
    : LocalNotificationsManager(appStateHandler->OnApplicationPauseEvent(), std::move(sources)) {
    // Only this constructor records the event's owner, and it needs a non-null handler. With the
    // other one, the caller must keep the event alive until Uninit.
    _pauseEventOwner = appStateHandler->gameObjectRef();
}

void LocalNotificationsManager::Init() {
    _pauseEvent.Subscribe(this, &LocalNotificationsManager::HandleApplicationPauseEvent);
    CancelNotifications();
}

void LocalNotificationsManager::Uninit() {
    // The event lives inside the handler, so once that object is gone the reference dangles and
    // must not be touched, not even to unsubscribe.
    if (_pauseEventOwner) {
        auto object = _pauseEventOwner->lock();
        if (!object || object->IsDestroyed()) return;
    }
    _pauseEvent.Unsubscribe(this, &LocalNotificationsManager::HandleApplicationPauseEvent);
}

void LocalNotificationsManager::CancelNotifications() { LocalNotificationsService::CancelAll(); }

void LocalNotificationsManager::HandleApplicationPauseEvent(bool paused) {
    if (paused) ScheduleNotifications();
    else CancelNotifications();
}

void LocalNotificationsManager::ScheduleNotifications() {
    // A missing callback counts as not loaded, and that pause then schedules nothing.
    if (!_sources.LocalizationsLoaded || !_sources.LocalizationsLoaded()) return;
    for (const auto& n : ComeBackNotifications) ScheduleNotification(n.DelayHours, n.Key, n.Id);
}

std::int64_t LocalNotificationsManager::ShiftedDelaySeconds(std::int64_t nowMs, int delayHours) {
    using Helpers::DateTimeExtensions;
    const Helpers::DateTime now = DateTimeExtensions::FromUnixMilliseconds(nowMs);
    const std::int64_t nowSec = DateTimeExtensions::ToUnixTimestamp(now);
    std::int64_t delay = delayHours * 3600LL;
    const std::int64_t shifted = Helpers::TimeHelper::GetNextTimeIndex(nowSec + delay, UserActivityHours);
    // The window is judged by the hour of leaving, not by the hour it would fire.
    const int nowHour = static_cast<int>((now - DateTimeExtensions::StartOfDay(now)) / std::chrono::hours(1));
    // Leaving at 20:15 with a 2 hour delay keeps 7200 seconds, though it fires after hour 21.
    // Leaving at 22:15 is outside 9 to 21, so the shifted time is used. 21:59 still counts as hour
    // 21.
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
