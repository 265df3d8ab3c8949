#pragma once
// Schedules the four come-back notifications when the player leaves (pause) and
// cancels every pending one when the player comes back, and at every start.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

// What the manager reads of the localization and the clock; the composition root
// connects it to the localization manager and the time manager.
struct LocalNotificationsSources {
    std::function<bool()> LocalizationsLoaded;
    std::function<std::string(const std::string& key)> GetText;
    std::function<std::int64_t()> NowUtcMs; // the game's UTC clock
};

class LocalNotificationsManager : public Core::Client::BaseManager {
public:
    static constexpr std::array<int, 13> UserActivityHours{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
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

    // `pauseEvent` is the application state handler's pause event (true: paused).
    LocalNotificationsManager(Core::Client::GameEvent<bool>& pauseEvent, LocalNotificationsSources sources);

    void CancelNotifications();
    void HandleApplicationPauseEvent(bool paused);
    void ScheduleNotifications();

    // The first whole hour of `hours` (UTC, ascending) strictly after the moment, at
    // `minutes`; 'hours[0]' of the next day when none is left that day.
    static std::int64_t GetNextTimeIndex(std::int64_t stampSec, const int* hours, std::size_t count, int minutes = 0);
    // The delay in seconds a notification of `delayHours` gets when left at nowMs.
    static std::int64_t ShiftedDelaySeconds(std::int64_t nowMs, int delayHours);

protected:
    void Init() override;
    void Uninit() override;

private:
    void ScheduleNotification(int delayHours, const std::string& labelKey, int id);

    Core::Client::GameEvent<bool>& _pauseEvent;
    LocalNotificationsSources _sources;
};

} // namespace AppSystems
