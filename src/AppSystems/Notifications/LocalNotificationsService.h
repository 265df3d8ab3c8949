#pragma once
// The portable face of the device's local notifications, and its Android-style
// implementation over the platform's notifications service.
#include <string>

#include "Backend/ProcessState.h"
#include "Sdk/Notifications/LocalNotificationsSdk.h"

namespace AppSystems {

class AndroidLocalNotificationsService {
public:
    static constexpr const char* ChannelName = "Default";
    static constexpr const char* ChannelDescription = "Basic game notifications";

    // Registers the channel when missing, then sends the notification under its id,
    // due triggerInSec seconds from the device's now, removed when tapped.
    static void SetNotification(int notificationId, const std::string& channelId, const std::string& smallIcon,
                                const std::string& largeIcon, int triggerInSec, const std::string& title,
                                const std::string& body);
    static void CancelAllNotifications();

    // The service used; the process's one unless a test sets its own (null: back to it).
    static void SetService(platform::sdk::ILocalNotificationsSdk* service) {
        platform::ProcessState::AddReset("LocalNotificationsService", [] { _service = nullptr; });
        _service = service;
    }
    static platform::sdk::ILocalNotificationsSdk& Service();

private:
    static inline platform::sdk::ILocalNotificationsSdk* _service = nullptr;
};

class LocalNotificationsService {
public:
    static void Schedule(int notificationId, const std::string& channelId, const std::string& smallIcon,
                         const std::string& largeIcon, int triggerInSec, const std::string& title,
                         const std::string& body);
    static void CancelAll();
};

} // namespace AppSystems
