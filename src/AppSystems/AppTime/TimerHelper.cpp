/*
 * Computes waits on local wall-clock time. A time of day is placed on a fixed early date, the
 * current local time is subtracted and the whole days are dropped, which leaves the difference
 * between the two clock readings. The list overload takes a single current time, so its entries
 * are all measured against the same instant.
 */
#include "AppSystems/AppTime/TimerHelper.h"

#include <algorithm>
#include <ctime>

#include "Base/Exceptions.h"

namespace AppSystems {

using namespace std::chrono;

TimerHelper::TimeSpan TimerHelper::GetTimeSpanToNextClosestTimeIn24H(const std::vector<DayTime>& times) {
    return GetTimeSpanToNextClosestTimeIn24H(times, LocalNow());
}

TimerHelper::TimeSpan TimerHelper::GetTimeSpanToNextClosestTimeIn24H(const std::vector<DayTime>& times,
                                                                     LocalDateTime now) {
    if (times.empty()) throw platform::InvalidOperationException("Sequence contains no elements");
    TimeSpan best = GetTimeTillTimestamp(times.front(), now);
    for (const DayTime& time : times) best = std::min(best, GetTimeTillTimestamp(time, now));
    return best;
}

TimerHelper::TimeSpan TimerHelper::GetTimeTillTimestamp(const DayTime& time) {
    return GetTimeTillTimestamp(time, LocalNow());
}

TimerHelper::TimeSpan TimerHelper::GetTimeTillTimestamp(const DayTime& time, LocalDateTime now) {
    return IgnoreDays(ToDateTime(time) - now);
}

TimerHelper::LocalDateTime TimerHelper::ToDateTime(const DayTime& time) {
    return LocalDateTime(local_days(year(1) / January / 1)) + hours(time.Hours) + minutes(time.Minutes);
}

// With 06:00 asked for at 22:00, the span is some whole days and 16 h below zero; the remainder of
// -16 h plus one day gives 8 h. An exact match leaves zero and stays zero.
TimerHelper::TimeSpan TimerHelper::IgnoreDays(TimeSpan span) {
    const TimeSpan rest = span - duration_cast<days>(span); // duration_cast truncates toward zero
    return rest < TimeSpan::zero() ? rest + days(1) : rest;
}

TimerHelper::LocalDateTime TimerHelper::LocalNow() {
    const auto now = time_point_cast<microseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return LocalDateTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

} // namespace AppSystems
