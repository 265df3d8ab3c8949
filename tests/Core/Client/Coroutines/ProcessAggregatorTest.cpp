/*
 * Drives coroutines through an aggregator frame by frame and checks which handles it still holds,
 * which it stops and when its callbacks fire. The fixture wires a manager to a fake clock, so
 * routines advance only when a test raises a frame. Routines started directly on the manager under
 * another owner show what the aggregator leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Client/Coroutines/CoroutineTestSupport.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"

namespace Core::Client {
namespace {

class ProcessAggregatorTest : public ::testing::Test, public Testing::SchedulerFixture {
protected:
    // The fixture base is constructed before this member and destroyed after it, so the manager
    // exists for the aggregator's whole life.
    ProcessAggregator Processes{&Manager};
};

Routine Steps(int steps, int* count) {
    for (int i = 0; i < steps; ++i) {
        // Counting before the yield makes the count equal the number of frames that stepped the
        // routine.
        ++*count;
        co_yield nullptr;
    }
}

TEST_F(ProcessAggregatorTest, FinishedRoutinesLeaveByThemselvesAndUninitStopsOnlyItsOwn) {
    int shortCount = 0, longCount = 0, otherCount = 0;
    Processes.RegisterCoroutine(Steps(1, &shortCount));
    auto longOne = Processes.RegisterCoroutine(Steps(100, &longCount));
    auto other = Manager.StartCoroutine(&Owner, Steps(100, &otherCount));
    EXPECT_EQ(Processes.Count(), 2u);
    // Frame 1 runs the short routine's only step; frame 2 resumes it past the loop, where it ends.
    Time.Frames(2);
    EXPECT_EQ(Processes.Count(), 1u); // the short one finished on its own
    Processes.Uninit();
    EXPECT_EQ(Processes.Count(), 0u);
    EXPECT_TRUE(longOne->IsCompleted());
    EXPECT_FALSE(other->IsCompleted());
    EXPECT_EQ(Manager.Count(), 2u); // removed at the next pass
    Time.Frame();
    EXPECT_EQ(Manager.Count(), 1u);
    EXPECT_EQ(longCount, 2);
    EXPECT_EQ(otherCount, 3);
    // Reusable after release.
    Processes.RegisterCoroutine(Steps(5, &shortCount));
    EXPECT_EQ(Processes.Count(), 1u);
}

TEST_F(ProcessAggregatorTest, FireOnNextFrameCountsFramesFromTheFirstStep) {
    for (int frames : {0, 1, 5}) {
        int firedAt = -1;
        // Restarting the index lets each case count from frame 1; the longest, 5, fires in frame
        // 6, within the eight raised.
        Time.FrameIndex = 0;
        Processes.FireOnNextFrame([&] { firedAt = Time.FrameIndex; }, frames);
        Time.Frames(8);
        EXPECT_EQ(firedAt, 1 + frames) << frames; // first step in frame 1
        EXPECT_EQ(Processes.Count(), 0u);
    }
}

TEST_F(ProcessAggregatorTest, FireAfterDelayHasTheTimingOfAnyWait) {
    int firedAt = -1;
    Processes.FireAfterDelay([&] { firedAt = Time.FrameIndex; }, 1.0f); // 0.25 s frames
    Time.Frames(8);
    EXPECT_EQ(firedAt, 4);
}

TEST_F(ProcessAggregatorTest, UnregisterStopsEvenAHandleItDoesNotHold) {
    int a = 0, b = 0;
    auto mine = Processes.RegisterCoroutine(Steps(10, &a));
    auto foreign = Manager.StartCoroutine(&Owner, Steps(10, &b));
    // The result tells whether the aggregator held the handle, not whether the routine was
    // stopped.
    EXPECT_FALSE(Processes.UnregisterCoroutineProcessor(foreign));
    EXPECT_TRUE(foreign->IsCompleted());
    EXPECT_TRUE(Processes.UnregisterCoroutineProcessor(mine));
    EXPECT_TRUE(mine->IsCompleted());
    EXPECT_FALSE(Processes.UnregisterCoroutineProcessor(mine));
    EXPECT_EQ(Processes.Count(), 0u);
}

Routine Failing() {
    // Yielding first puts the throw in the second frame, inside the scheduler's pass.
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST_F(ProcessAggregatorTest, ErrorsGoToTheSchedulerOnErrorAndTheRoutineLeaves) {
    const void* reportedOwner = nullptr;
    Manager.OnError().Subscribe([&](const void* owner, std::exception_ptr) { reportedOwner = owner; });
    Processes.RegisterCoroutine(Failing());
    Time.Frames(2);
    EXPECT_EQ(reportedOwner, &Processes);
    EXPECT_EQ(Processes.Count(), 0u);
}

TEST_F(ProcessAggregatorTest, DebugInfoListsHeldHandlesAndDestructionStopsThem) {
    int a = 0;
    std::shared_ptr<ICoroutineProcessor> handle;
    {
        ProcessAggregator local(&Manager);
        handle = local.RegisterCoroutine(Steps(10, &a));
        handle->SetDebugId("mine");
        local.RegisterCoroutine(Steps(10, &a));
        EXPECT_EQ(local.GetDebugInfo(),
                  "Core.Client.EnumeratorCoroutineProcessor  mine\nCore.Client.EnumeratorCoroutineProcessor  \n");
    }
    EXPECT_TRUE(handle->IsCompleted());
    Time.Frame();
    // Registering runs no step by itself, and no frame was raised before the destruction, so
    // neither routine counted.
    EXPECT_EQ(a, 0);
}

} // namespace
} // namespace Core::Client
