/*
 * Checks the pure function that decides when the next frame may start, given the last deadline,
 * the present time, the target rate and whether the cap is suspended. No test sleeps, since the
 * times are plain values.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "App/FramePacing.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FramePacingTest, CappedFramesSleepOnlyWhatTheWorkLeftAndUncappedOnesNever) {
    const Clock::time_point deadline{10s};
    // Cast to the clock's own ticks, so results can be compared for exact equality.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 120));
    struct Case {
        const char* what;
        Clock::duration workDone; // since the last deadline
        int fps;
        bool suspended;
        Clock::duration startsAfterDeadline;
    };
    const Case cases[] = {
        {"a short frame waits for its period", 2ms, 120, false, period},
        {"a frame of exactly its period starts at once", period, 120, false, period},
        {"a long frame is not caught up on", 30ms, 120, false, 30ms},
        {"no target rate", 2ms, -1, false, 2ms},
        {"a zero target rate", 2ms, 0, false, 2ms},
        {"the cap suspended (loading)", 2ms, 120, true, 2ms},
        {"a lower rate waits longer", 2ms, 30, false,
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30))},
    };
    // Results are offsets from the deadline: 2 ms of work at 120 frames per second starts after
    // about 8.33 ms, 30 ms of work after 30 ms.
    for (const Case& c : cases)
        EXPECT_EQ(platform::NextFrameStart(deadline, deadline + c.workDone, c.fps, c.suspended) - deadline,
                  c.startsAfterDeadline)
            << c.what;
}

} // namespace
