/*
 * Compares the exact text TimeFormatter gives for time spans on both sides of the points where its
 * output changes. TimeFormat is run through a table of mode, span and wanted text, with a
 * localization object passed to each call for the unit labels. The older FormatTimeDeprecated
 * takes a plain count of milliseconds and is checked separately.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Base/Exceptions.h"
#include "Ui/ShippedContent.h"
#include "Ui/Tools/TimeFormatter.h"

using namespace std::chrono_literals;
using Ui::Tools::TimeFormatMode;
using Ui::Tools::TimeFormatter;

namespace {
// A TimeSpan counts microseconds, so 0.3 s becomes 300000. The cast is needed because the chrono
// literals used elsewhere in the table are whole numbers here.
Helpers::TimeSpan Seconds(double s) { return Helpers::TimeSpan(static_cast<int64_t>(s * 1'000'000)); }
} // namespace

// Every mode at its boundaries; the text modes with the shipped English labels.
TEST(TimeFormatter, ModesAtTheirBoundaries) {
    UiTests::ShippedLocalization texts;
    struct Case {
        TimeFormatMode Mode;
        Helpers::TimeSpan Span;
        const char* Want;
    };
    // Rounding depends on the mode. Text_Auto rounds up below a minute (59.2 s is 60s) but drops
    // the fraction above it (61.5 s is 1m 1s). Colon_MinutesSeconds rounds to the nearest second
    // below a minute and drops the fraction after it, so 60.9 s stays 1:00. Colon_HoursMinutes
    // shows 10 s as 0:01, and 61 s as 0:01 too.
    const Case cases[] = {
        {TimeFormatMode::Text_Auto, 0s, "0s"},
        {TimeFormatMode::Text_Auto, Seconds(0.3), "1s"},
        {TimeFormatMode::Text_Auto, 1s, "1s"},
        {TimeFormatMode::Text_Auto, 59s, "59s"},
        {TimeFormatMode::Text_Auto, Seconds(59.2), "60s"},
        {TimeFormatMode::Text_Auto, 60s, "1m 0s"},
        {TimeFormatMode::Text_Auto, Seconds(61.5), "1m 1s"},
        {TimeFormatMode::Text_Auto, 59min + 59s, "59m 59s"},
        {TimeFormatMode::Text_Auto, 1h, "1h 0m"},
        {TimeFormatMode::Text_Auto, 23h + 59min + 59s, "23h 59m"},
        {TimeFormatMode::Text_Auto, 24h, "1d 0h"},
        {TimeFormatMode::Text_Auto, 25h + 30min, "1d 1h"},
        {TimeFormatMode::Text_Auto, -5s, "0s"},
        {TimeFormatMode::Colon_HoursMinutes, 0s, "0:00"},
        {TimeFormatMode::Colon_HoursMinutes, 10s, "0:01"},
        {TimeFormatMode::Colon_HoursMinutes, 61s, "0:01"},
        {TimeFormatMode::Colon_HoursMinutes, 27h + 5min, "27:05"},
        {TimeFormatMode::Colon_HoursMinutes, -1s, "0:00"},
        {TimeFormatMode::Colon_MinutesSeconds, 0s, "0:00"},
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(5.4), "0:05"},
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(5.5), "0:06"},
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(59.4), "0:59"},
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(59.5), "1:00"},  // never "0:60"
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(59.99), "1:00"},
        {TimeFormatMode::Colon_MinutesSeconds, Seconds(60.9), "1:00"},
        {TimeFormatMode::Colon_MinutesSeconds, 75min + 9s, "75:09"},
        {TimeFormatMode::Text_Seconds, Seconds(59.9), "59s"},
        {TimeFormatMode::Text_Seconds, 2min, "120s"},
        {TimeFormatMode::Text_Minutes, 119s, "1 min"},
        {TimeFormatMode::DigitalClock_HoursMinutesSeconds, 1h + 2min + 3s, "01:02:03"},
        {TimeFormatMode::DigitalClock_HoursMinutesSeconds, 100h, "100:00:00"},
        {TimeFormatMode::DigitalClock_MinutesSeconds, 1h + 2min + 3s, "02:03"},
        {TimeFormatMode::None, 5s, ""},
        {TimeFormatMode::None, -5s, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeFormatter::TimeFormat(c.Mode, c.Span, texts.Manager), c.Want)
            << static_cast<int>(c.Mode) << " " << c.Span.count() << " us";
    // A number outside the known modes throws, while the mode None is valid and gives empty text.
    EXPECT_THROW(TimeFormatter::TimeFormat(static_cast<TimeFormatMode>(8), 1s, texts.Manager),
                 platform::ArgumentOutOfRangeException);
}

TEST(TimeFormatter, DeprecatedSpanPattern) {
    // 26 h, 3 min and 4 s is 93784000 ms; the hours past 24 move into the day field, giving
    // 1:02:03:04.
    EXPECT_EQ(TimeFormatter::FormatTimeDeprecated(((24 + 2) * 3600 + 3 * 60 + 4) * 1000LL), "1:02:03:04");
    EXPECT_EQ(TimeFormatter::FormatTimeDeprecated(0), "0:00:00:00");
    EXPECT_EQ(TimeFormatter::FormatTimeDeprecated(999), "0:00:00:00");
    // The sign is dropped: 61 s before zero reads the same as 61 s after it.
    EXPECT_EQ(TimeFormatter::FormatTimeDeprecated(-61000), "0:00:01:01");
    // Days have no upper limit. The LL keeps the product in 64 bits, since 34560000000 does not
    // fit in 32.
    EXPECT_EQ(TimeFormatter::FormatTimeDeprecated(400LL * 86400 * 1000), "400:00:00:00");
}
