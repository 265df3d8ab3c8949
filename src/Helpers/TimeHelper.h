#pragma once
// Unix time conversions and hour-slot scheduling. A date-time is a UTC time point
// with microsecond resolution; local stamps are seconds the caller has shifted.
#include <chrono>
#include <cstdint>
#include <vector>

namespace Helpers {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;

class DateTimeExtensions {
public:
    static constexpr DateTime Origin{};  // 1970-01-01 00:00:00 UTC

    static TimeSpan TimeSpanFromUnixDate(DateTime t) { return t - Origin; }
    // Truncated toward zero.
    static int64_t ToUnixTimestamp(DateTime t) { return std::chrono::duration_cast<std::chrono::seconds>(t - Origin).count(); }
    static int64_t ToUnixMilliseconds(DateTime t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - Origin).count();
    }
    static DateTime FromUnixTimestamp(int64_t seconds) { return Origin + std::chrono::seconds(seconds); }
    static DateTime FromUnixMilliseconds(int64_t ms) { return Origin + std::chrono::milliseconds(ms); }
    static DateTime StartOfDay(DateTime t) { return std::chrono::floor<std::chrono::days>(t); }
    static DateTime EndOfDay(DateTime t) { return StartOfDay(t) + std::chrono::hours(23) + std::chrono::minutes(59) + std::chrono::seconds(59); }
};

class TimeHelper {
public:
    // The next moment at one of the hours (ascending, 0..23) and the given minutes,
    // strictly after localStamp; the first hour of the next day when none is left today.
    static int64_t GetNextTimeIndex(int64_t localStamp, const std::vector<int>& hours, int minutes = 0);
    // The latest full hour of the list at or before localStamp's hour; else the last
    // hour of the previous day.
    static int64_t GetPreviousTimeIndex(int64_t localStamp, const std::vector<int>& hours);
};

} // namespace Helpers
