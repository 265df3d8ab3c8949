/*
 * Turns a time span into the text a player reads, either through a localised label or as clock
 * digits. TimeFormat clamps the span at zero, wraps it in a small microsecond struct and lets the
 * mode choose which totals and parts are written. Totals run on without limit, while parts wrap at
 * the next larger unit, and the modes differ in how they treat a started second or minute.
 * FormatTimeDeprecated works apart from this, on plain milliseconds.
 */
#include "Ui/Tools/TimeFormatter.h"

#include <cmath>

#include "AppSystems/Localization/LocalizationManager.h"
#include "Base/Exceptions.h"
#include "Helpers/Format.h"
#include "Ui/Tools/Truncation.h"

namespace Ui::Tools {

namespace {

// Units are in microseconds, the same unit in which Span holds its count.
constexpr int64_t PerSecond = 1'000'000;
constexpr int64_t PerMinute = 60 * PerSecond;
constexpr int64_t PerHour = 60 * PerMinute;
constexpr int64_t PerDay = 24 * PerHour;

// Held once: a label lookup then copies no key.
const std::string& Key(int which) {
    // The order must match the enumeration below, whose values index this array without a range
    // check.
    static const std::string keys[] = {"Timer_Seconds", "Timer_MinutesSeconds", "Timer_HoursMinutes",
                                       "Timer_DaysHours", "Timer_Minutes"};
    return keys[which];
}
enum { Seconds, MinutesSeconds, HoursMinutes, DaysHours, Minutes };

// A span's whole components and fractional totals (never negative here).
struct Span {
    int64_t Micros;
    double TotalSeconds() const { return static_cast<double>(Micros) / PerSecond; }
    double TotalMinutes() const { return static_cast<double>(Micros) / PerMinute; }
    double TotalHours() const { return static_cast<double>(Micros) / PerHour; }
    double TotalDays() const { return static_cast<double>(Micros) / PerDay; }
    // Parts wrap where totals do not: for 90061 s, Hours gives 25 % 24 = 1, MinutesPart 1501 % 60
    // = 1 and SecondsPart 1, while TotalHours is about 25.02.
    int Hours() const { return static_cast<int>(Micros / PerHour % 24); }
    int MinutesPart() const { return static_cast<int>(Micros / PerMinute % 60); }
    int SecondsPart() const { return static_cast<int>(Micros / PerSecond % 60); }
};

} // namespace

std::string TimeFormatter::TimeFormat(TimeFormatMode mode, Helpers::TimeSpan span,
                                      const AppSystems::LocalizationManager& localization) {
    if (mode == TimeFormatMode::None) return {};
    Span s{std::max<int64_t>(span.count(), 0)};
    switch (mode) {
    case TimeFormatMode::Text_Auto:
        if (s.Micros > 0 && s.Micros <= OneSecond.count()) s.Micros = OneSecond.count();
        // Under a minute a started second counts as whole, so 12.3 s is shown as 13 and only a
        // zero span gives 0.
        if (s.TotalSeconds() < 60) return localization.GetLabelFormat(Key(Seconds), TruncToInt32(std::ceil(s.TotalSeconds())));
        // From a minute on, the smaller unit is cut, not rounded: 90.9 s gives 1 and 30.
        if (s.TotalHours() < 1)
            return localization.GetLabelFormat(Key(MinutesSeconds), TruncToInt32(s.TotalMinutes()), s.SecondsPart());
        if (s.TotalHours() < 24) return localization.GetLabelFormat(Key(HoursMinutes), TruncToInt32(s.TotalHours()), s.MinutesPart());
        return localization.GetLabelFormat(Key(DaysHours), TruncToInt32(s.TotalDays()), s.Hours());
    case TimeFormatMode::Colon_HoursMinutes:
        // A running timer under a minute reads "0:01", which leaves "0:00" for a span of zero.
        if (s.Micros > 0 && s.Micros <= OneMinute.count()) s.Micros = OneMinute.count();
        // Hours are the total, so 30 hours read "30:00" and do not roll over into days.
        return Helpers::Format("{0}:{1:00}", TruncToInt32(s.TotalHours()), s.MinutesPart());
    case TimeFormatMode::Colon_MinutesSeconds: {
        const int m = TruncToInt32(s.TotalMinutes());
        // With whole minutes present the seconds are cut: 125.9 s reads "2:05".
        if (m > 0) return Helpers::Format("{0}:{1:00}", m, s.SecondsPart());
        // Under a minute the seconds are rounded; 59.5 s and more read as the minute, never "0:60".
        const int seconds = static_cast<int>(std::round(s.TotalSeconds()));
        return seconds >= 60 ? std::string("1:00") : Helpers::Format("0:{0:00}", seconds);
    }
    case TimeFormatMode::Text_Seconds:
        // Cuts the fraction, unlike Text_Auto: 12.9 s gives 12 here and 13 there.
        return localization.GetLabelFormat(Key(Seconds), TruncToInt32(s.TotalSeconds()));
    case TimeFormatMode::Text_Minutes:
        return localization.GetLabelFormat(Key(Minutes), TruncToInt32(s.TotalMinutes()));
    case TimeFormatMode::DigitalClock_HoursMinutesSeconds:
        // Two digits are a minimum, so 100 hours read "100:00:00".
        return Helpers::Format("{0:00}:{1:00}:{2:00}", TruncToInt32(s.TotalHours()), s.MinutesPart(), s.SecondsPart());
    case TimeFormatMode::DigitalClock_MinutesSeconds:
        // Both numbers are parts, so hours are left out: 1 h 2 min 3 s reads "02:03".
        return Helpers::Format("{0:00}:{1:00}", s.MinutesPart(), s.SecondsPart());
    default:
        throw platform::ArgumentOutOfRangeException("mode");
    }
}

// The magnitude is negated as an unsigned number, because the smallest int64_t has no positive
// counterpart and negating it signed would overflow.
std::string TimeFormatter::FormatTimeDeprecated(int64_t milliseconds) {
    // The span pattern writes magnitudes: a negative span has no sign.
    const uint64_t ms = milliseconds < 0 ? 0 - static_cast<uint64_t>(milliseconds) : static_cast<uint64_t>(milliseconds);
    // Milliseconds below a full second are dropped, so 1999 counts as 1 s.
    const uint64_t seconds = ms / 1000;
    return Helpers::Format("{0}:{1:00}:{2:00}:{3:00}", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60,
                           seconds % 60);
}

} // namespace Ui::Tools
