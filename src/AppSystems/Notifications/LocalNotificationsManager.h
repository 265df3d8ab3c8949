#pragma once
// Schedules the four come-back notifications when the player leaves (pause) and
// cancels every pending one when the player comes back, and at every start.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Scene/GameObject.h"

namespace AppSystems {

class ApplicationStateHandler;

// What the manager reads of the localization and the clock; the composition root
// connects it to the localization manager and the time manager.
struct LocalNotificationsSources {
    std::function<bool()> LocalizationsLoaded;
    std::function<std::string(const std::string& key)> GetText;
    std::function<std::int64_t()> NowUtcMs; // the game's UTC clock
};

class LocalNotificationsManager : public Core::Client::BaseManager {
public:
    static inline const std::vector<int> UserActivityHours{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    static constexpr const char* AppName = "Dravolt";
    static constexpr const char* ChannelId = "Default";
    static constexpr const char* SmallIcon = "small";
    static constexpr const char* LargeIcon = "large";

    struct ComeBackNotification {
        const char* Key; // also the label key of the body
        int Id;
        int DelayHours;
    };
    static constexpr const char* Notification_NoInGame2Hours = "Notification_NoInGame2Hours";
    static constexpr const char* Notification_NoInGame24Hours = "Notification_NoInGame24Hours";
    static constexpr const char* Notification_NoInGame72Hours = "Notification_NoInGame72Hours";
    static constexpr const char* Notification_NoInGame168Hours = "Notification_NoInGame168Hours";
    static constexpr std::array<ComeBackNotification, 4> ComeBackNotifications{{
        {Notification_NoInGame2Hours, 1000, 2},
        {Notification_NoInGame24Hours, 2000, 24},
        {Notification_NoInGame72Hours, 3000, 72},
        {Notification_NoInGame168Hours, 4000, 168},
    }};

    // `pauseEvent` raises true when the application goes to the background.
    LocalNotificationsManager(Core::Client::GameEvent<bool>& pauseEvent, LocalNotificationsSources sources);
    // Over the state handler's pause event; the handler's object may go first at shut-down.
    LocalNotificationsManager(ApplicationStateHandler* appStateHandler, LocalNotificationsSources sources);

    void CancelNotifications();
    void HandleApplicationPauseEvent(bool paused);
    void ScheduleNotifications();

    // The delay in seconds a notification of `delayHours` gets when left at nowMs.
    static std::int64_t ShiftedDelaySeconds(std::int64_t nowMs, int delayHours);

protected:
    void Init() override;
    void Uninit() override;

private:
    void ScheduleNotification(int delayHours, const std::string& labelKey, int id);

    Core::Client::GameEvent<bool>& _pauseEvent;
    std::optional<platform::GameObjectRef> _pauseEventOwner;
    LocalNotificationsSources _sources;
};

} // namespace AppSystems
