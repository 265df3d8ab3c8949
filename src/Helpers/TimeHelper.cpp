/*
 * Finds the hour slot next to a local stamp, later or earlier. Both searches validate the list,
 * split the stamp into day and hour, and take the first match, which is why the hours must be
 * ascending. No time zone is applied: the stamp's own days are used.
 */
#include "Helpers/TimeHelper.h"

#include "Base/Exceptions.h"

namespace Helpers {

namespace {
void CheckHours(const std::vector<int>& hours) {
    for (int h : hours)
        if (h < 0 || h > 23) throw platform::ArgumentOutOfRangeException("hours must be in range [0..23]");
    if (hours.empty()) throw platform::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
}
} // namespace

int64_t TimeHelper::GetNextTimeIndex(int64_t localStamp, const std::vector<int>& hours, int minutes) {
    using namespace std::chrono;
    CheckHours(hours);
    const sys_seconds t{seconds(localStamp)};
    const sys_seconds hourStart = floor<std::chrono::hours>(t);
    const int hour = static_cast<int>((hourStart - floor<days>(t)) / std::chrono::hours(1));
    const sys_seconds base = hourStart + std::chrono::minutes(minutes);
    for (int h : hours) {
        if (hour < h) return (base + std::chrono::hours(h - hour)).time_since_epoch().count();
        // A slot equal to t is passed over: at 09:30:00 with hours {9, 18} and minutes 30, the
        // result is 18:30.
        if (h == hour && base > t) return base.time_since_epoch().count();
    }
    return (base + std::chrono::hours(hours[0] - hour + 24)).time_since_epoch().count();
}

int64_t TimeHelper::GetPreviousTimeIndex(int64_t localStamp, const std::vector<int>& hours) {
    using namespace std::chrono;
    CheckHours(hours);
    const sys_seconds t{seconds(localStamp)};
    const sys_seconds base = floor<std::chrono::hours>(t);
    const int hour = static_cast<int>((base - floor<days>(t)) / std::chrono::hours(1));
    for (auto it = hours.rbegin(); it != hours.rend(); ++it)
        if (hour >= *it) return (base + std::chrono::hours(*it - hour)).time_since_epoch().count();
    // At 05:00 with {9, 18}, the shift is 18 - 5 - 24 = -11 hours, which is 18:00 the day before.
    return (base + std::chrono::hours(hours.back() - hour - 24)).time_since_epoch().count();
}

} // namespace Helpers
