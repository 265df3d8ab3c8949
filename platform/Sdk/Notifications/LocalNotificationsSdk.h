#pragma once
// The device's local notifications service: channels, notifications sent under an
// explicit id with a fire time, and cancel-all. The desktop build keeps the pending
// notifications in a file of the data folder and logs them; one whose time passed
// while the game was closed is reported in the log at the next start.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::sdk {

enum class NotificationImportance { Default = 3 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::int64_t FireTimeUtcMs = 0;
    bool ShouldAutoCancel = false;
};

struct ScheduledNotification {
    int Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
};

class ILocalNotificationsSdk {
public:
    virtual ~ILocalNotificationsSdk() = default;
    virtual std::vector<NotificationChannel> GetNotificationChannels() const = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Replaces a pending notification of the same id.
    virtual void SendNotificationWithExplicitID(const LocalNotification& notification, const std::string& channelId,
                                                int id) = 0;
    virtual void CancelAllNotifications() = 0;
    // UTC Unix milliseconds of the device clock.
    virtual std::int64_t NowUtcMs() const = 0;
};

class FileLocalNotificationsSdk : public ILocalNotificationsSdk {
public:
    static constexpr const char* FileName = "local_notifications.json";
    using Clock = std::function<std::int64_t()>;

    // Loads what an earlier run left in `folder`, reports the notifications whose time
    // has passed (they were "shown" while the game was closed) and forgets them.
    explicit FileLocalNotificationsSdk(std::string folder, Clock clock = {});

    std::vector<NotificationChannel> GetNotificationChannels() const override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void SendNotificationWithExplicitID(const LocalNotification& notification, const std::string& channelId,
                                        int id) override;
    void CancelAllNotifications() override;
    std::int64_t NowUtcMs() const override { return _clock(); }

    std::vector<ScheduledNotification> Pending() const;
    // The notifications found due at start, in fire-time order.
    const std::vector<ScheduledNotification>& ReportedAtStart() const { return _reportedAtStart; }
    const std::string& Path() const { return _path; }

private:
    void Load();
    void SaveLocked() const;

    std::string _path;
    Clock _clock;
    mutable std::mutex _mutex;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _pending;
    std::vector<ScheduledNotification> _reportedAtStart;
};

} // namespace platform::sdk
