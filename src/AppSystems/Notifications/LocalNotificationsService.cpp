/*
 * Passes notification requests to the platform's notifications service and logs them.
 * LocalNotificationsService is the entry point and delegates to AndroidLocalNotificationsService,
 * which picks the service, makes sure the channel exists and turns a relative delay into an
 * absolute fire time. The debug lines are written after the platform call returns, so an exception
 * from it leaves no log entry.
 */
#include "AppSystems/Notifications/LocalNotificationsService.h"

#include <algorithm>

#include "Log/Log.h"
#include "Sdk/SdkServices.h"

namespace AppSystems {

using namespace platform::sdk;

namespace {
const platform::Logger& ServiceLog() {
    static const platform::Logger log = platform::Log::ForContext("LocalNotificationsService");
    return log;
}
} // namespace

ILocalNotificationsSdk& AndroidLocalNotificationsService::Service() {
    // Looked up on each call, so a service set or reset through SetService takes effect from the
    // next request.
    return _service ? *_service : SdkServices::Notifications();
}

void AndroidLocalNotificationsService::SetNotification(int notificationId, const std::string& channelId,
                                                       const std::string& smallIcon, const std::string& largeIcon,
                                                       int triggerInSec, const std::string& title,
                                                       const std::string& body) {
    auto& service = Service();
    auto channels = service.GetNotificationChannels();
    // The channel has to exist before the send below names it. Checking by id avoids registering
    // it again for every notification.
    if (std::none_of(channels.begin(), channels.end(), [&](const auto& c) { return c.Id == channelId; }))
        service.RegisterNotificationChannel(
            NotificationChannel{channelId, ChannelName, ChannelDescription, NotificationImportance::Default});
    LocalNotification notification;
    notification.Title = title;
    notification.Text = body;
    notification.SmallIcon = smallIcon;
    notification.LargeIcon = largeIcon;
    // The cast widens before multiplying. 604800 seconds (168 hours) would still fit in 32 bits as
    // milliseconds, but anything above 2147483 seconds would overflow. The base time is the
    // service's own clock, not the one the caller used to work out the delay.
    notification.FireTimeUtcMs = service.NowUtcMs() + static_cast<std::int64_t>(triggerInSec) * 1000;
    notification.ShouldAutoCancel = true;
    service.SendNotificationWithExplicitID(notification, channelId, notificationId);
}

void AndroidLocalNotificationsService::CancelAllNotifications() { Service().CancelAllNotifications(); }

void LocalNotificationsService::Schedule(int notificationId, const std::string& channelId,
                                         const std::string& smallIcon, const std::string& largeIcon,
                                         int triggerInSec, const std::string& title, const std::string& body) {
    AndroidLocalNotificationsService::SetNotification(notificationId, channelId, smallIcon, largeIcon, triggerInSec,
                                                      title, body);
    ServiceLog().Debug("Schedule notificationId: {notificationId}, channelId: {channelId}, smallIcon: {smallIcon}, "
                       "largeIcon: {largeIcon}, triggerInSec: {triggerInSec}, title: {title}, body: {body}",
                       notificationId, channelId, smallIcon, largeIcon, triggerInSec, title, body);
}

void LocalNotificationsService::CancelAll() {
    AndroidLocalNotificationsService::CancelAllNotifications();
    ServiceLog().Debug("Canceling All Notifications");
}

} // namespace AppSystems
