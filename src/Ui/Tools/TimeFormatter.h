#pragma once
// Durations as the player reads them: localised ("5m 3s") or clock style ("1:05", "01:02:03").
//   TimeFormatter::TimeFormat(TimeFormatMode::Text_Auto, std::chrono::seconds(303), localization)
// A negative span counts as zero.
#include <cstdint>
#include <string>

#include "Helpers/TimeHelper.h"

namespace AppSystems {
class LocalizationManager;
}

namespace Ui::Tools {

enum class TimeFormatMode {
    Text_Auto = 0,
    Colon_HoursMinutes = 1,
    Colon_MinutesSeconds = 2,
    Text_Seconds = 3,
    Text_Minutes = 4,
    DigitalClock_HoursMinutesSeconds = 5,
    DigitalClock_MinutesSeconds = 6,
    None = 7,
};

class TimeFormatter {
public:
    static constexpr Helpers::TimeSpan OneSecond = std::chrono::seconds(1);
    static constexpr Helpers::TimeSpan OneMinute = std::chrono::seconds(60);

    // The text modes read the labels "Timer_Seconds", "Timer_MinutesSeconds",
    // "Timer_HoursMinutes", "Timer_DaysHours" and "Timer_Minutes". A mode outside the
    // enumeration raises ArgumentOutOfRangeException.
    static std::string TimeFormat(TimeFormatMode mode, Helpers::TimeSpan span,
                                  const AppSystems::LocalizationManager& localization);
    // Whole days, then two-digit hours, minutes and seconds: "1:02:03:04" (no sign).
    static std::string FormatTimeDeprecated(int64_t milliseconds);
};

} // namespace Ui::Tools
