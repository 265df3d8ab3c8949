/*
 * Keeps scheduled notifications in a JSON file and reports the overdue ones when the object is
 * next constructed. The constructor loads the file, moves entries whose time has come from
 * _pending to _reportedAtStart, logs them and saves the rest. Later calls change the in-memory
 * lists under the mutex and rewrite the whole file through SaveLocked. Nothing fires while the
 * object lives: a notification that comes due stays pending until the next construction or a
 * cancel.
 */
#include "Sdk/Notifications/LocalNotificationsSdk.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Log/Log.h"

namespace platform::sdk {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
const Logger& SdkLog() {
    static const Logger log = Log::ForContext("FileLocalNotificationsSdk");
    return log;
}
std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
// Formats Unix milliseconds as UTC to the second, dropping the fraction: 90061999 is one day, 1 h,
// 1 min and 1.999 s, giving "1970-01-02 01:01:01 UTC".
std::string UtcText(std::int64_t ms) {
    using namespace std::chrono;
    auto tp = sys_time<milliseconds>(milliseconds(ms));
    // Floor rather than truncation keeps times before 1970 on the right day: -1 ms falls on
    // 1969-12-31 at 23:59:59.
    auto day = floor<days>(tp);
    year_month_day ymd(day);
    hh_mm_ss hms(floor<seconds>(tp - day));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), long(hms.hours().count()), long(hms.minutes().count()),
                  long(hms.seconds().count()));
    return buf;
}
} // namespace

FileLocalNotificationsSdk::FileLocalNotificationsSdk(std::string folder, Clock clock)
    : _path((fs::path(folder) / FileName).string()), _clock(clock ? std::move(clock) : Clock(SystemNowMs)) {
    std::lock_guard lock(_mutex);
    Load();
    const std::int64_t now = _clock();
    // Future entries move to the front and due ones to the back, starting at the returned
    // iterator. With now at 1000 and fire times 1500, 1000 and 400, 1500 stays pending and the
    // other two are due; a time equal to now counts as due.
    auto due = std::stable_partition(_pending.begin(), _pending.end(),
                                     [now](const ScheduledNotification& n) { return n.Notification.FireTimeUtcMs > now; });
    // Copied out before the erase below destroys them, then sorted by fire time, since file order
    // is the order of scheduling.
    _reportedAtStart.assign(due, _pending.end());
    _pending.erase(due, _pending.end());
    std::stable_sort(_reportedAtStart.begin(), _reportedAtStart.end(), [](const auto& a, const auto& b) {
        return a.Notification.FireTimeUtcMs < b.Notification.FireTimeUtcMs;
    });
    for (const auto& n : _reportedAtStart) {
        SdkLog().Information("Notification {notificationId} was shown at {fireTime} while the game was closed: {title}: {body}",
                             n.Id, UtcText(n.Notification.FireTimeUtcMs), n.Notification.Title, n.Notification.Text);
    }
    // Without this save the same notifications would be reported again at the next start.
    if (!_reportedAtStart.empty()) SaveLocked();
}

// Fills the two lists from the file; the constructor calls it with the mutex held, while both are
// still empty.
void FileLocalNotificationsSdk::Load() {
    std::ifstream in(_path, std::ios::binary);
    // A missing file is the normal first run, so it gives no warning.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // tested next.
    ordered_json doc = ordered_json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        SdkLog().Warning("Unreadable notifications file {path}; starting empty", _path);
        return;
    }
    // A key that is missing or holds something other than a string reads as an empty string.
    auto str = [](const ordered_json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto it = doc.find("Channels"); it != doc.end() && it->is_array()) {
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            _channels.push_back(NotificationChannel{str(c, "Id"), str(c, "Name"), str(c, "Description")});
        }
    }
    if (auto it = doc.find("Pending"); it != doc.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (!p.is_object()) continue;
            ScheduledNotification n;
            n.Id = p.value("Id", 0);
            n.ChannelId = str(p, "ChannelId");
            n.Notification.Title = str(p, "Title");
            n.Notification.Text = str(p, "Text");
            n.Notification.SmallIcon = str(p, "SmallIcon");
            n.Notification.LargeIcon = str(p, "LargeIcon");
            n.Notification.FireTimeUtcMs = p.value("FireTimeUtcMs", std::int64_t{0});
            n.Notification.ShouldAutoCancel = p.value("ShouldAutoCancel", false);
            _pending.push_back(std::move(n));
        }
    }
}

// The caller must hold _mutex; this method does not lock, because its callers already have and the
// mutex is not recursive.
void FileLocalNotificationsSdk::SaveLocked() const {
    ordered_json doc;
    doc["Channels"] = ordered_json::array();
    for (const auto& c : _channels)
        doc["Channels"].push_back({{"Id", c.Id}, {"Name", c.Name}, {"Description", c.Description}});
    doc["Pending"] = ordered_json::array();
    for (const auto& n : _pending) {
        doc["Pending"].push_back({{"Id", n.Id},
                                  {"ChannelId", n.ChannelId},
                                  {"Title", n.Notification.Title},
                                  {"Text", n.Notification.Text},
                                  {"SmallIcon", n.Notification.SmallIcon},
                                  {"LargeIcon", n.Notification.LargeIcon},
                                  {"FireTimeUtcMs", n.Notification.FireTimeUtcMs},
                                  {"ShouldAutoCancel", n.Notification.ShouldAutoCancel}});
    }
    // Written beside and renamed over, so a crash never leaves half a file.
    const std::string temp = _path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in a title or text is replaced instead of making dump throw.
        out << doc.dump(2, ' ', false, ordered_json::error_handler_t::replace);
        if (!out) {
            SdkLog().Warning("Could not write the notifications file {path}", temp);
            // Leaving before the rename keeps the previous file in place.
            return;
        }
    }
    // The stream was closed at the end of the block above, so its data is flushed before the
    // rename. The error_code overload reports a failure without throwing.
    std::error_code ec;
    fs::rename(temp, _path, ec);
    if (ec) SdkLog().Warning("Could not replace the notifications file {path}: {error}", _path, ec.message());
}

std::vector<NotificationChannel> FileLocalNotificationsSdk::GetNotificationChannels() const {
    std::lock_guard lock(_mutex);
    return _channels;
}

void FileLocalNotificationsSdk::RegisterNotificationChannel(const NotificationChannel& channel) {
    std::lock_guard lock(_mutex);
    // Registering a known id overwrites that channel in place, so ids registered here stay unique
    // and keep their position.
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it != _channels.end()) *it = channel;
    else _channels.push_back(channel);
    SaveLocked();
}

void FileLocalNotificationsSdk::SendNotificationWithExplicitID(const LocalNotification& notification,
                                                               const std::string& channelId, int id) {
    std::lock_guard lock(_mutex);
    // Dropping the old entry first means sending under the same id reschedules it instead of
    // adding a second one.
    std::erase_if(_pending, [id](const auto& n) { return n.Id == id; });
    _pending.push_back(ScheduledNotification{id, channelId, notification});
    SaveLocked();
    SdkLog().Information("Notification {notificationId} due at {fireTime}: {title}: {body}", id,
                         UtcText(notification.FireTimeUtcMs), notification.Title, notification.Text);
}

void FileLocalNotificationsSdk::CancelAllNotifications() {
    std::lock_guard lock(_mutex);
    // With nothing pending the file is not rewritten. Channels are kept in either case.
    if (_pending.empty()) return;
    _pending.clear();
    SaveLocked();
}

std::vector<ScheduledNotification> FileLocalNotificationsSdk::Pending() const {
    std::lock_guard lock(_mutex);
    return _pending;
}

} // namespace platform::sdk
