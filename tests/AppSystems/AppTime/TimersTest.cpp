/*
 * Runs stored timers and their callbacks through a started client. TimersManager keeps targets in
 * the loaded profile, and callbacks registered through an aggregator fire as frames move the
 * device clock or the scaled clock to those targets. The tests also cover expiry across a
 * shutdown, the counting of play time and registrations that change during a step. A profile must
 * be loaded before a timer is set, since the timers are kept in it.
 */
#include <gtest/gtest.h>

#include "AppSystems/AppSystemsFixture.h"

using namespace AppSystems;
using AppSystems::Testing::AppFixture;

namespace {

// One listener with an aggregator of its own, so its registrations can be counted and dropped
// separately. The aggregator is resolved during construction, so an AppFixture must already be
// started. The callbacks capture this, so an Owner must not be moved or copied once it listens.
struct Owner {
    std::shared_ptr<TimerProcessorAggregator> Timers = DependencyScope::Resolve<TimerProcessorAggregator>();
    std::vector<std::string> Fired;
    void Listen(const std::string& id, bool fireIfAlreadyExpired = false) {
        Timers->RegisterProcessor(id, [this, id] { Fired.push_back(id); }, fireIfAlreadyExpired);
    }
};

TEST(TimersTest, SetTimerKeepsOrUpdatesOnlyTheTarget) {
    AppFixture app("set_timer");
    app.LoadProfile();
    auto& timers = *app.Timers;
    // The third argument lets a call move an existing target: without it 200 is ignored, with it
    // 300 is stored. The fourth counts only when the timer is created, so the flag stays false
    // although later calls pass true.
    timers.SetTimer("a", 100, false, false);
    timers.SetTimer("a", 200, false, true);
    EXPECT_EQ(app.Context->GameData->TimersData.Timers.at("a").TargetTimestampMs, 100);
    timers.SetTimer("a", 300, true, true);
    EXPECT_EQ(app.Context->GameData->TimersData.Timers.at("a").TargetTimestampMs, 300);
    EXPECT_FALSE(app.Context->GameData->TimersData.Timers.at("a").UseScaledTime);

    timers.SetTimer("soon", app.DeviceClockMs + 10000, false, false);
    // No frame has run, so the full 10000 ms remain. An overdue timer gives a negative value and
    // an unknown id gives 0, so 0 alone does not tell a missing timer from one due right now;
    // CheckTimerExpired throws for an unknown id.
    EXPECT_EQ(timers.GetTimeLeftMs("soon"), 10000);
    EXPECT_LT(timers.GetTimeLeftMs("a"), 0);
    EXPECT_EQ(timers.GetTimeLeftMs("nobody"), 0);
    EXPECT_TRUE(timers.CheckTimerExpired("a"));
    EXPECT_THROW(timers.CheckTimerExpired("nobody"), platform::KeyNotFoundException);
    timers.RemoveTimer("a");
    EXPECT_FALSE(timers.CheckTimerExists("a"));
}

TEST(TimersTest, ATimerFiresOnTheFirstStepAtOrAfterItsTargetOnlyOnce) {
    AppFixture app("fires_running");
    app.LoadProfile();
    app.Timers->SetTimer("t", app.DeviceClockMs + 10000, false, false);
    Owner a, b;
    a.Listen("t");
    app.Frames(39); // 9.75 s
    EXPECT_TRUE(a.Fired.empty());
    // The fortieth frame brings the clock exactly to the target, 40 x 250 = 10000 ms, and equality
    // already counts as expired.
    app.Frames(1);
    EXPECT_EQ(a.Fired, std::vector<std::string>{"t"});
    app.Frames(10);
    EXPECT_EQ(a.Fired.size(), 1u);
    // Firing drops the registration, which is why the ten extra frames added nothing.
    EXPECT_EQ(app.TimerProcessors->ProcessorCount(a.Timers.get()), 0u);

    // The timer is still stored and has expired. A late registration without the flag stays
    // silent; with it the callback runs inside the call, before any frame. Neither leaves a
    // registration behind.
    b.Listen("t", false);
    EXPECT_TRUE(b.Fired.empty());
    b.Listen("t", true);
    EXPECT_EQ(b.Fired.size(), 1u);
    b.Listen("missing", true); // logged, nothing registered
    EXPECT_EQ(app.TimerProcessors->ProcessorCount(b.Timers.get()), 0u);
}

TEST(TimersTest, TimersExpireWhileTheClientIsClosed) {
    AppFixture app("fires_closed");
    app.LoadProfile();
    app.Timers->SetTimer("cleaning_point_appear", app.DeviceClockMs + 60000, false, false);
    app.Timers->SetTimer("later", app.DeviceClockMs + 600000, false, false);
    // The timers are part of the profile, so writing it out here lets them reach the new context
    // that the next Start creates.
    app.Saves->SaveData();
    app.Stop();
    app.DeviceClockMs += 120000; // two minutes away
    app.Start();
    app.LoadProfile();
    Owner late, silent, waiting;
    late.Listen("cleaning_point_appear", true);
    silent.Listen("cleaning_point_appear", false);
    waiting.Listen("later");
    EXPECT_EQ(late.Fired.size(), 1u);
    EXPECT_TRUE(silent.Fired.empty());
    // Of the 600 s, 120 passed while closed, which leaves 480 s or 1920 frames at four a second;
    // one frame fewer must not fire.
    app.Frames(4 * 60 * 8 - 1);
    EXPECT_TRUE(waiting.Fired.empty());
    app.Frames(1);
    EXPECT_EQ(waiting.Fired.size(), 1u);
}

TEST(TimersTest, ZeroTimeScaleStopsTheGameClockButNotDeviceTimers) {
    AppFixture app("time_scale");
    app.LoadProfile();
    EXPECT_EQ(app.Times->ScaledTimestampMs(), app.DeviceClockMs); // starts from the device clock
    app.Timers->SetTimer("device", app.DeviceClockMs + 1000, false, false);
    app.Timers->SetTimer("scaled", app.Times->ScaledTimestampMs() + 1000, false, true);
    Owner o;
    o.Listen("device");
    o.Listen("scaled");
    app.Time.TimeScale = 0.0f;
    app.Frames(1); // the time-played routine takes its first step
    std::int64_t played = app.Context->GameData->Time.TotalTimeInGameMs;
    std::int64_t scaled = app.Times->ScaledTimestampMs();
    // Five more seconds of device time pass at scale 0: the device timer was due after one second,
    // while the scaled one comes no nearer.
    app.Frames(20);
    EXPECT_EQ(app.Times->ScaledTimestampMs(), scaled);
    EXPECT_EQ(app.Context->GameData->Time.TotalTimeInGameMs, played);
    EXPECT_EQ(o.Fired, std::vector<std::string>{"device"});
    app.Time.TimeScale = 1.0f;
    app.Frames(4); // the clock reaches the target; timers step before the clock moves in a frame
    EXPECT_EQ(o.Fired.size(), 1u);
    app.Frames(1);
    EXPECT_EQ(o.Fired, (std::vector<std::string>{"device", "scaled"}));
}

TEST(TimersTest, TimePlayedCountsHalfSecondsOnceAProfileIsLoaded) {
    AppFixture app("time_played");
    app.Time.Delta = 0.05f;
    app.Frames(8); // no profile yet
    app.LoadProfile();
    app.Frames(40); // 2 s of game time
    std::int64_t played = app.Context->GameData->Time.TotalTimeInGameMs;
    // Together with the remainder check these bounds leave just two results, 2000 or 2500 ms.
    EXPECT_GE(played, 2000);
    EXPECT_LE(played, 2500);
    EXPECT_EQ(played % 500, 0);
}

TEST(TimersTest, TimePlayedIsTheScaledTimeThatPassed) {
    AppFixture app("time_played_long");
    app.Time.Delta = 1.0f / 60;
    app.LoadProfile();
    // The device clock gains only 16 ms a frame, 3,200 s in all, so the lower bound also shows
    // that play time follows the frame deltas. Losing even 1 ms in each half-second step would add
    // up to more than 6 s and miss the range.
    app.Frames(200'000);  // 3,333.3 s of game time
    const std::int64_t played = app.Context->GameData->Time.TotalTimeInGameMs;
    EXPECT_GE(played, 3'333'000);
    EXPECT_LE(played, 3'333'500);
}

TEST(TimersTest, OwnersFireInOneStepAndChangesDuringAStepCountFromTheNext) {
    AppFixture app("same_step");
    app.LoadProfile();
    app.Timers->SetTimer("t", app.DeviceClockMs + 500, false, false);
    app.Timers->SetTimer("u", app.DeviceClockMs + 500, false, false);
    Owner a, b, c;
    std::vector<std::string> order;
    a.Timers->RegisterProcessor("t", [&] {
        order.push_back("a");
        // registered from a callback: not expired yet? it is, so it fires at once when asked
        c.Listen("u", false);
        b.Timers->Uninit(); // b leaves mid-step and fires no more
    }, false);
    b.Timers->RegisterProcessor("t", [&] { order.push_back("b"); }, false);
    // Two frames reach 500 ms, which makes a and b due in the same step. Only a is recorded, so a
    // step has to honour a registration removed while it runs.
    app.Frames(2);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_TRUE(c.Fired.empty()); // expired when asked, without fireIfAlreadyExpired

    auto d = std::make_unique<Owner>();
    app.Timers->SetTimer("v", app.DeviceClockMs + 250, false, false);
    d->Listen("v");
    // The count is looked up by the aggregator's address, so that address is taken before the
    // owner is destroyed.
    const void* gone = d->Timers.get();
    // The next two frames pass v's target at 250 ms. A registration left behind would then call
    // back into a destroyed Owner.
    d.reset(); // its registration goes with it
    app.Frames(2);
    EXPECT_EQ(app.TimerProcessors->ProcessorCount(gone), 0u);
}

} // namespace
