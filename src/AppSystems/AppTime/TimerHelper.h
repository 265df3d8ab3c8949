#pragma once
// Waits until local times of day (the device's own clock and time zone).
#include <chrono>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Helpers/TimeHelper.h"

namespace AppSystems {

class TimerHelper {
public:
    using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
    using TimeSpan = Helpers::TimeSpan;
    using DayTime = Definitions::Common::DayTime;

    // The shortest wait until one of the times; an empty list raises InvalidOperationException.
    static TimeSpan GetTimeSpanToNextClosestTimeIn24H(const std::vector<DayTime>& times);
    static TimeSpan GetTimeSpanToNextClosestTimeIn24H(const std::vector<DayTime>& times, LocalDateTime now);
    // The wait until the time of day comes next, in [0, 24 h); zero when it is now.
    static TimeSpan GetTimeTillTimestamp(const DayTime& time);
    static TimeSpan GetTimeTillTimestamp(const DayTime& time, LocalDateTime now);
    // The time of day on the earliest date (0001-01-01); hours of 24 or more run into later days.
    static LocalDateTime ToDateTime(const DayTime& time);
    // The span without its whole days (truncated toward zero), moved into [0, 24 h).
    static TimeSpan IgnoreDays(TimeSpan span);
    // The device's current local time.
    static LocalDateTime LocalNow();
};

} // namespace AppSystems
