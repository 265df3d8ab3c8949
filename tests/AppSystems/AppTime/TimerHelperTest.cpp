/*
 * Checks the time-of-day arithmetic of TimerHelper: the wait until a given time, the shortest wait
 * among several, and the reduction of a span to less than a day. Nearly all cases pass a fixed
 * local time, so results are compared to the microsecond; the one call that reads the device's
 * clock is checked by range.
 */
#include <gtest/gtest.h>

#include "AppSystems/AppTime/TimerHelper.h"
#include "Base/Exceptions.h"

using namespace AppSystems;
using namespace std::chrono;

namespace {

using DayTime = TimerHelper::DayTime;

// Local times carry no time zone, so no daylight saving change can alter the length of the day
// under test.
TimerHelper::LocalDateTime LocalAt(int h, int m, int s = 0, int us = 0) {
    return TimerHelper::LocalDateTime(local_days(year(2026) / March / 10)) + hours(h) + minutes(m) + seconds(s) +
           microseconds(us);
}

TEST(TimerHelperTest, WaitUntilTheNextTimeOfDay) {
    struct Case {
        DayTime Time;
        TimerHelper::LocalDateTime Now;
        TimerHelper::TimeSpan Wait;
    };
    // The wait is zero on the exact tick and otherwise below 24 hours. Out-of-range values fold:
    // {49, 15} less two days is 01:15, one hour after 00:15, and {10, 90} is 11:30.
    const Case cases[] = {
        {{9, 0}, LocalAt(22, 30), hours(10) + minutes(30)},
        {{23, 0}, LocalAt(22, 30), minutes(30)},
        {{22, 30}, LocalAt(22, 30), TimerHelper::TimeSpan::zero()},           // equal to the tick
        {{22, 30}, LocalAt(22, 30, 0, 1), hours(24) - microseconds(1)},        // just gone: tomorrow
        {{0, 0}, LocalAt(0, 0), TimerHelper::TimeSpan::zero()},
        {{24, 0}, LocalAt(23, 0), hours(1)},                                   // 24:00 is midnight
        {{33, 0}, LocalAt(22, 30), hours(10) + minutes(30)},                   // 33:00 wraps to 09:00
        {{49, 15}, LocalAt(0, 15), hours(1)},
        {{10, 90}, LocalAt(11, 0), minutes(30)},                               // minutes carry into hours
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerHelper::GetTimeTillTimestamp(c.Time, c.Now), c.Wait) << c.Time.Hours << ":" << c.Time.Minutes;
}

TEST(TimerHelperTest, ClosestOfSeveralAndEmptyList) {
    // At 22:30 the waits are 10 h 30 min and 30 min, so 23:00 wins. At 23:30 that time has passed
    // and is 23 h 30 min away, so 09:00 wins, whatever the order in the list.
    EXPECT_EQ(TimerHelper::GetTimeSpanToNextClosestTimeIn24H({{9, 0}, {23, 0}}, LocalAt(22, 30)), minutes(30));
    EXPECT_EQ(TimerHelper::GetTimeSpanToNextClosestTimeIn24H({{23, 0}, {9, 0}}, LocalAt(23, 30)), hours(9) + minutes(30));
    EXPECT_THROW(TimerHelper::GetTimeSpanToNextClosestTimeIn24H({}, LocalAt(1, 0)), platform::InvalidOperationException);
    // On the device's own clock the answer always lies within the next day.
    const auto wait = TimerHelper::GetTimeSpanToNextClosestTimeIn24H({{9, 0}, {21, 0}});
    EXPECT_GE(wait, TimerHelper::TimeSpan::zero());
    EXPECT_LT(wait, hours(24));
}

TEST(TimerHelperTest, IgnoreDaysKeepsTheRestWithinADay) {
    struct Case {
        TimerHelper::TimeSpan In, Out;
    };
    // Negative spans are lifted into the day, not mirrored: -50 h plus three days is 22 h, where a
    // plain C++ remainder would give -2 h.
    const Case cases[] = {
        {hours(50), hours(2)},
        {-hours(50), hours(22)},
        {-hours(48), TimerHelper::TimeSpan::zero()},
        {hours(24), TimerHelper::TimeSpan::zero()},
        {-microseconds(1), hours(24) - microseconds(1)},
        {hours(5), hours(5)},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerHelper::IgnoreDays(c.In), c.Out) << c.In.count();
    // ToDateTime counts from 1 January of year 1 and does not fold the hours, so 25:05 lands on
    // the second day at 01:05.
    EXPECT_EQ(TimerHelper::ToDateTime({25, 5}) - TimerHelper::LocalDateTime(local_days(year(1) / January / 1)),
              hours(25) + minutes(5));
}

} // namespace
