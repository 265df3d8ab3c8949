/*
 * Drives a coroutine manager frame by frame with a fake clock and compares the log that the
 * routines write with the expected "name@frame" entries. Starting a routine only enters it in the
 * manager's list; Time.Frame() then runs a pass that steps the listed routines by order value.
 * What a routine yields decides when it is stepped again: a null, a wait, a nested routine or a
 * platform operation. The fixture's Manager, Time, Owner and Log are shared by the tests and the
 * routine functions, so tests that loop over cases call Reset before each one. The last test
 * queries the wait processors directly, without a manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Client/Coroutines/CoroutineExceptions.h"
#include "Core/Client/Coroutines/CoroutineTestSupport.h"

namespace Core::Client {
namespace {

using Testing::SchedulerFixture;
using Strings = std::vector<std::string>;

// Gives each test its own manager, clock and log. The members are reached from the free coroutine
// functions below through the pointer they are given.
class CoroutineManagerTest : public ::testing::Test, public SchedulerFixture {
protected:
    // Empties the list (stopped routines leave at the next pass) and the log.
    void Reset() {
        // The order matters: the frame after the stop removes the routines, and only then is the
        // index set back to 0, so that the next case's first frame is 1. Delta and TimeScale keep
        // their last values.
        Manager.StopAllCoroutines();
        Time.Frame();
        Log.clear();
        Time.FrameIndex = 0;
    }
};

// Logs "name@frame" at each step, `steps` times.
Routine Stepper(CoroutineManagerTest* t, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        t->Log.push_back(name + "@" + std::to_string(t->Time.FrameIndex));
        // The routine must be resumed once more after its last yield to reach its end, so two
        // steps take a third frame to complete.
        co_yield nullptr;
    }
}

// One set of order values, given in start order, and the log expected after a single frame.
struct OrderCase {
    std::vector<int> Orders;
    Strings FirstFrame; // names are start indices
};

TEST_F(CoroutineManagerTest, StepsInOrderValueThenStartOrder) {
    // Lower values step first and equal values keep their start order. In the last case index 4
    // has -5 and leads, 0 and 2 share the value 0, then come 3 with 500 and 1 with 1000.
    const std::vector<OrderCase> cases = {
        {{500, 0, 500}, {"1@1", "0@1", "2@1"}},
        {{0, 0, 0}, {"0@1", "1@1", "2@1"}},
        {{1000, 500, 0}, {"2@1", "1@1", "0@1"}},
        {{0, 1000, 0, 500, -5}, {"4@1", "0@1", "2@1", "3@1", "1@1"}},
    };
    for (const OrderCase& c : cases) {
        Reset();
        for (size_t i = 0; i < c.Orders.size(); ++i)
            Manager.StartCoroutine(&Owner, Stepper(this, std::to_string(i), 5), c.Orders[i]);
        Time.Frame();
        EXPECT_EQ(Log, c.FirstFrame);
    }
}

TEST_F(CoroutineManagerTest, FirstStepInNextFrameWhenStartedOutsideAPass) {
    auto handle = Manager.StartCoroutine(&Owner, Stepper(this, "a", 2));
    // Starting does not run any of the body; the first step belongs to the next pass.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(handle->State(), CoroutineState::NotStarted);
    // Frames 1 and 2 log, the third resumes the routine past its loop, and the routine has left
    // the list by the end of the fourth.
    Time.Frames(4);
    EXPECT_EQ(Log, (Strings{"a@1", "a@2"}));
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_EQ(Manager.Count(), 0u);
}

// Starts `child` at `order` in its first step, then steps on.
Routine Starter(CoroutineManagerTest* t, std::string name, int childOrder) {
    t->Log.push_back(name + "@" + std::to_string(t->Time.FrameIndex));
    t->Manager.StartCoroutine(&t->Owner, Stepper(t, "child", 2), childOrder);
    // This loop has no end of its own; the routine goes away when Reset stops it.
    for (;;) {
        co_yield nullptr;
        t->Log.push_back(name + "@" + std::to_string(t->Time.FrameIndex));
    }
}

TEST_F(CoroutineManagerTest, RoutineStartedMidPassStepsInTheSameFrame) {
    struct Case {
        int StarterOrder, ChildOrder;
        Strings Frames12;
    };
    // In the first case the child's place, 0, has already been passed when the starter at 1000
    // runs, so it steps straight after the starter in frame 1 and takes its sorted place from
    // frame 2. In the third case 2000 is still ahead, behind "after" at 1001, so the child waits
    // for its place in both frames.
    const std::vector<Case> cases = {
        // A child that sorts before its starter still runs in the starting frame.
        {1000, 0, {"before@1", "s@1", "child@1", "after@1", "before@2", "child@2", "s@2", "after@2"}},
        {0, 1000, {"before@1", "s@1", "child@1", "after@1", "before@2", "s@2", "child@2", "after@2"}},
        {0, 2000, {"before@1", "s@1", "after@1", "child@1", "before@2", "s@2", "after@2", "child@2"}},
        {0, 0, {"before@1", "s@1", "child@1", "after@1", "before@2", "s@2", "child@2", "after@2"}},
    };
    for (const Case& c : cases) {
        Reset();
        // The orders -1 and 1001 enclose the starter's 0 to 1000, so the log shows where in the
        // pass the child was stepped.
        Manager.StartCoroutine(&Owner, Stepper(this, "before", 2), -1);
        Manager.StartCoroutine(&Owner, Starter(this, "s", c.ChildOrder), c.StarterOrder);
        Manager.StartCoroutine(&Owner, Stepper(this, "after", 2), 1001);
        Time.Frames(2);
        EXPECT_EQ(Log, c.Frames12) << c.StarterOrder << "/" << c.ChildOrder;
    }
}

// An owner whose life ends by a flag while references to it still exist.
struct SceneThing {
    bool IsDestroyed() const { return Destroyed; }
    bool Destroyed = false;
};

TEST_F(CoroutineManagerTest, GoneOwnerCompletesWithoutAnotherStep) {
    auto shared = std::make_shared<int>(1);
    auto scene = std::make_shared<SceneThing>();
    auto a = Manager.StartCoroutine(shared, Stepper(this, "shared", 10));
    auto b = Manager.StartCoroutine(scene, Stepper(this, "scene", 10));
    auto c = Manager.StartCoroutine(std::weak_ptr<int>(shared), Stepper(this, "weak", 10));
    int completions = 0;
    for (auto* h : {a.get(), b.get(), c.get()}) h->OnComplete().Subscribe([&](ICoroutineProcessor*) { ++completions; });
    Time.Frame();
    // This drops the last strong reference, so the manager must not hold one itself: otherwise
    // "shared" and "weak" would go on logging in frame 2.
    shared.reset();
    scene->Destroyed = true; // still referenced here, but destroyed
    Time.Frames(2);
    EXPECT_EQ(Log, (Strings{"shared@1", "scene@1", "weak@1"}));
    EXPECT_TRUE(a->IsCompleted() && b->IsCompleted() && c->IsCompleted());
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(Manager.Count(), 0u);
}

// Runs the same failure three times, each time with a different receiver for the error. A
// routine's own handler takes it first, then the manager's error event, and with neither present
// the exception leaves Time.Frame().
TEST_F(CoroutineManagerTest, ErrorGoesToHandlerThenOnErrorThenFrameCaller) {
    enum class Route { Handler, OnError, Caller };
    for (Route route : {Route::Handler, Route::OnError, Route::Caller}) {
        // A fresh manager and clock per route keep subscriptions and surviving routines from
        // reaching the next one.
        SchedulerFixture f;
        int owner = 0;
        std::vector<std::pair<const void*, std::string>> reported;
        // Serves both as the routine's handler and as the event's subscriber, so the two routes
        // are checked with the same expectations: the owner's address and the error text.
        auto record = [&](const void* who, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                reported.emplace_back(who, ex.what());
            }
        };
        CoroutineErrorHandler handler;
        if (route == Route::Handler) handler = record;
        if (route == Route::OnError) f.Manager.OnError().Subscribe(record);
        // On the Handler route the empty event shows that the handler alone keeps the error from
        // the frame's caller.
        if (route != Route::OnError) f.Manager.OnError().Clear();
        std::vector<std::string> log;
        auto logStep = [&](const std::string& s) { log.push_back(s + std::to_string(f.Time.FrameIndex)); };
        struct Local {
            static Routine Fail(std::function<void(const std::string&)> l, int failing) {
                for (int i = 1;; ++i) {
                    // With failing set to 3 the routine logs in frames 1 and 2 and throws in frame
                    // 3, before it logs.
                    if (i == failing) throw std::runtime_error("third step failed");
                    l("fail@");
                    co_yield nullptr;
                }
            }
            static Routine Step(std::function<void(const std::string&)> l, std::string n) {
                for (;;) {
                    l(n);
                    co_yield nullptr;
                }
            }
        };
        f.Manager.StartCoroutine(&owner, Local::Step(logStep, "before@"));
        auto failing = f.Manager.StartCoroutine(&owner, Local::Fail(logStep, 3), 0, handler);
        f.Manager.StartCoroutine(&owner, Local::Step(logStep, "after@"));
        f.Time.Frames(2);
        if (route == Route::Caller) {
            // The exception cuts the pass short, so "after" misses frame 3. The manager stays
            // usable, and both remaining routines step again in frame 4.
            EXPECT_THROW(f.Time.Frame(), std::runtime_error);
        } else {
            f.Time.Frame();
        }
        EXPECT_TRUE(failing->IsCompleted());
        f.Time.Frame();
        Strings expected = {"before@1", "fail@1", "after@1", "before@2", "fail@2", "after@2", "before@3"};
        if (route != Route::Caller) expected.push_back("after@3"); // the rest of the pass still runs
        expected.insert(expected.end(), {"before@4", "after@4"});
        EXPECT_EQ(log, expected) << static_cast<int>(route);
        if (route == Route::Caller) {
            EXPECT_TRUE(reported.empty());
        } else {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported[0].first, &owner);
            EXPECT_EQ(reported[0].second, "third step failed");
        }
        // The failed routine has left the list; "before" and "after" remain.
        EXPECT_EQ(f.Manager.Count(), 2u);
    }
}

Routine WaitThenLog(CoroutineManagerTest* t, CoroutineSystemWaitForSeconds wait) {
    t->Log.push_back("yield@" + std::to_string(t->Time.FrameIndex));
    co_yield wait;
    t->Log.push_back("resume@" + std::to_string(t->Time.FrameIndex));
}

// A wait is ticked for the first time in the frame that yields it, yet its routine resumes in a
// later frame at the earliest.
TEST_F(CoroutineManagerTest, SecondsWaitResumesInTheFrameItsTickCompletes) {
    struct Case {
        double Seconds;
        float Delta;
        bool Unscaled;
        float TimeScale;
        int ResumeFrame; // the routine yields in frame 1; 0: still waiting at frame 12
    };
    // With a delta of 0.25, 1.0 s is used up by the ticks of frames 1 to 4 and resumes in 4, while
    // 0.6 s goes 0.35, 0.1, -0.15 and resumes in 3. Zero, negative and single-tick waits all
    // resume in frame 2. A time scale of 2 makes each tick 0.5, so 1.0 s ends in frame 2; a scale
    // of 0 stops scaled waits but not unscaled ones.
    const std::vector<Case> cases = {
        {0.0, 0.25f, false, 1.0f, 2},  {1.0, 0.25f, false, 1.0f, 4}, {0.25, 0.25f, false, 1.0f, 2},
        {0.5, 0.25f, false, 1.0f, 2},  {0.6, 0.25f, false, 1.0f, 3}, {1.0, 0.25f, true, 0.0f, 4},
        {1.0, 0.25f, false, 0.0f, 0},  {1.0, 0.25f, false, 2.0f, 2}, {-1.0, 0.25f, false, 1.0f, 2},
    };
    for (const Case& c : cases) {
        Reset();
        // Reset does not restore these two, so each case has to set both.
        Time.Delta = c.Delta;
        Time.TimeScale = c.TimeScale;
        Manager.StartCoroutine(&Owner, WaitThenLog(this, CoroutineSystemWaitForSeconds(c.Seconds, c.Unscaled)));
        Time.Frames(12);
        Strings expected = {"yield@1"};
        if (c.ResumeFrame) expected.push_back("resume@" + std::to_string(c.ResumeFrame));
        EXPECT_EQ(Log, expected) << c.Seconds << " s at " << c.Delta << " unscaled " << c.Unscaled;
    }
}

// Updates the processor by hand, without a manager, to see the timer itself.
TEST_F(CoroutineManagerTest, WaitTimerTicksAsTheFramesPass) {
    WaitForSecondsCoroutineProcessor wait(1.0, &Time, false);
    std::vector<double> left;
    for (int i = 0; i < 4; ++i) {
        wait.Update();
        left.push_back(wait.CurrentTimer());
    }
    // Exact comparison works because multiples of 0.25 have no rounding error in binary.
    EXPECT_EQ(left, (std::vector<double>{0.75, 0.5, 0.25, 0.0}));
}

Routine WaitOrUntil(CoroutineManagerTest* t, double seconds, std::function<bool()> until) {
    t->Log.push_back("yield@" + std::to_string(t->Time.FrameIndex));
    co_yield CoroutineSystemWaitForSecondsOrUntil(seconds, std::move(until));
    t->Log.push_back("resume@" + std::to_string(t->Time.FrameIndex));
}

TEST_F(CoroutineManagerTest, SecondsOrUntilEndsAtTheEarlierOfBoth) {
    struct Case {
        double Seconds;
        int UntilFromFrame; // the predicate holds from this frame on
        int ResumeFrame;
    };
    // With ticks of 0.25, the predicate ends the first wait in frame 3. In the second it already
    // holds when the routine yields, but the routine still resumes only in frame 2. In the last
    // two the timer wins: 0.5 s ends in frame 2 and 1.0 s in frame 4, before the predicate holds.
    for (const Case& c : std::vector<Case>{{10.0, 3, 3}, {10.0, 1, 2}, {0.5, 9, 2}, {1.0, 6, 4}}) {
        Reset();
        Manager.StartCoroutine(&Owner, WaitOrUntil(this, c.Seconds, [&] { return Time.FrameIndex >= c.UntilFromFrame; }));
        Time.Frames(8);
        EXPECT_EQ(Log, (Strings{"yield@1", "resume@" + std::to_string(c.ResumeFrame)})) << c.Seconds;
    }
}

Routine Inner(CoroutineManagerTest* t, int steps) {
    for (int i = 0; i < steps; ++i) {
        t->Log.push_back("inner@" + std::to_string(t->Time.FrameIndex));
        co_yield i + 1;
    }
}

Routine Outer(CoroutineManagerTest* t, int innerSteps) {
    t->Log.push_back("outer@" + std::to_string(t->Time.FrameIndex));
    // The nested routine takes its first step in this same frame, and the outer body is not
    // resumed until the nested one has ended.
    co_yield Inner(t, innerSteps);
    t->Log.push_back("outer@" + std::to_string(t->Time.FrameIndex));
}

TEST_F(CoroutineManagerTest, NestedRoutineRunsToItsEndFirst) {
    struct Case {
        int InnerSteps;
        Strings Expected;
    };
    // With three inner steps, frames 1 to 3 each log one, and in frame 4 the inner loop runs out
    // and the outer routine logs in that same frame.
    const std::vector<Case> cases = {
        // Ends in its first step: the outer goes on in the next frame.
        {0, {"outer@1", "outer@2"}},
        // Ends in a later frame: the outer goes on in that frame.
        {1, {"outer@1", "inner@1", "outer@2"}},
        {3, {"outer@1", "inner@1", "inner@2", "inner@3", "outer@4"}},
    };
    for (const Case& c : cases) {
        Reset();
        auto handle = Manager.StartCoroutine(&Owner, Outer(this, c.InnerSteps));
        Time.Frames(6);
        EXPECT_EQ(Log, c.Expected) << c.InnerSteps;
        EXPECT_TRUE(handle->IsCompleted());
    }
}

// Alternates two types and ends on a string, so the last value yielded is not the last int.
Routine Mixed() {
    co_yield 1;
    co_yield std::string("two");
    co_yield 3;
    co_yield std::string("four");
}

Routine Extract(ResultExtractor<int>* seen, std::vector<int>* during) {
    ResultExtractor<int> numbers(Mixed());
    co_yield numbers;
    *seen = numbers;
    // Read after the nested routine has ended. The value must therefore have reached this very
    // object, not just a copy made by the yield.
    during->push_back(numbers.Result);
}

TEST_F(CoroutineManagerTest, ResultExtractorKeepsTheLastValueOfItsType) {
    ResultExtractor<int> seen(Routine{});
    std::vector<int> during;
    auto handle = Manager.StartCoroutine(&Owner, Extract(&seen, &during));
    Time.Frame();
    EXPECT_EQ(std::any_cast<int>(handle->Result()), 1); // the nested routine's current value
    // Frame 2 yields "two" and frame 3 yields 3. Later "four" comes by in frame 4 without
    // replacing the 3, and in frame 5 the nested routine ends and Extract goes on.
    Time.Frames(2);
    EXPECT_EQ(std::any_cast<int>(handle->Result()), 3);
    Time.Frames(3);
    EXPECT_EQ(during, (std::vector<int>{3}));
    EXPECT_TRUE(handle->IsCompleted());
}

// An operation that is finished when the test sets the flag.
struct FakeOperation : platform::AsyncOperation {
    bool IsDone() const override { return Done; }
    bool Done = false;
};
// The flag has the opposite sense to FakeOperation's: the wait is over when it turns false.
struct FakeCustomWait : platform::CustomYieldInstruction {
    bool keepWaiting() const override { return Waiting; }
    bool Waiting = true;
};

Routine WaitOperation(CoroutineManagerTest* t, std::shared_ptr<FakeOperation> op,
                      std::shared_ptr<FakeCustomWait> custom) {
    co_yield op;
    t->Log.push_back("op@" + std::to_string(t->Time.FrameIndex));
    co_yield custom;
    t->Log.push_back("custom@" + std::to_string(t->Time.FrameIndex));
}

TEST_F(CoroutineManagerTest, PlatformWaitsResumeInTheFrameTheyReportDone) {
    auto op = std::make_shared<FakeOperation>();
    auto custom = std::make_shared<FakeCustomWait>();
    Manager.StartCoroutine(&Owner, WaitOperation(this, op, custom));
    // The flags change between frames. The operation is still pending in frames 1 and 2 and is
    // seen done in frame 3, where the custom wait is yielded; that one is pending in frame 4 and
    // over in frame 5.
    Time.Frames(2);
    op->Done = true;
    Time.Frames(2);
    custom->Waiting = false;
    Time.Frames(2);
    EXPECT_EQ(Log, (Strings{"op@3", "custom@5"}));
}

struct OtherInstruction : platform::YieldInstruction {};
// Derives from a type that has an analogue. Its error message names none, so the lookup goes by
// the exact type and not by the base.
struct LongerWait : platform::WaitForSeconds {
    LongerWait() : platform::WaitForSeconds(2.0f) {}
};

TEST_F(CoroutineManagerTest, RefusedYieldsCompleteTheRoutineWithTheirError) {
    const std::string analogue = "Core.Client.CoroutineSystemWaitForSeconds";
    struct Local {
        static Routine Yield(int kind, std::shared_ptr<ICoroutineProcessor> handle) {
            if (kind == 0) co_yield platform::WaitForSeconds(1.0f);
            if (kind == 1) co_yield std::make_shared<OtherInstruction>();
            if (kind == 2) co_yield LongerWait();
            if (kind == 3) co_yield handle;
        }
    };
    // Kind 9 matches no branch, so this routine would end in its first step. It is here only to
    // supply a handle for case 3 to yield.
    auto someHandle = Manager.StartCoroutine(&Owner, Local::Yield(9, nullptr));
    // Cases 1 and 2 end in a blank because no analogue's name follows it; the comparison is exact.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Coroutine manager doesn't support: platform.WaitForSeconds. Use CoroutineManager analogue " + analogue},
        {1, "Coroutine manager doesn't support: Core.Client.(anonymous namespace).OtherInstruction. Use "
            "CoroutineManager analogue "},
        {2, "Coroutine manager doesn't support: Core.Client.(anonymous namespace).LongerWait. Use CoroutineManager "
            "analogue "},
        {3, "You are not allow use IProcessor in yieldinig. Looks like you don't understand what you doing"},
    };
    for (const auto& [kind, message] : cases) {
        std::string got;
        auto handle = Manager.StartCoroutine(
            &Owner, Local::Yield(kind, someHandle), 0, [&](const void*, std::exception_ptr e) {
                try {
                    std::rethrow_exception(e);
                } catch (const YieldInstructionNotSupportedException& ex) {
                    got = ex.what();
                    EXPECT_NE(ex.Instruction, nullptr);
                } catch (const UsingCoroutineProcessorInYieldingException& ex) {
                    got = ex.what();
                }
            });
        Time.Frame();
        EXPECT_EQ(got, message);
        EXPECT_TRUE(handle->IsCompleted());
    }
}

// Each refused start must leave the manager's list as it was and the routine unstepped, so the
// same routine object can be offered again after every refusal.
TEST_F(CoroutineManagerTest, StartRefusesMissingPartsAndDuplicatesLeavingTheListAlone) {
    CoroutineManager bare;
    // The prefix tells which exception type was caught, so a right text in the wrong type still
    // fails.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const platform::NullReferenceException& e) {
            return std::string("null: ") + e.what();
        } catch (const DuplicateEnumeratorException& e) {
            return std::string("dup: ") + e.what();
        }
        return std::string("none");
    };
    Routine routine = Stepper(this, "r", 3);
    EXPECT_EQ(message([&] { bare.StartCoroutine(&Owner, routine); }), "null: _timeProvider");
    EXPECT_EQ(message([&] { Manager.StartCoroutine(nullptr, routine); }), "null: target");
    // A typed pointer that is empty is refused like a plain null, rather than being accepted as an
    // owner that is already gone.
    EXPECT_EQ(message([&] { Manager.StartCoroutine(std::shared_ptr<int>(), routine); }), "null: target");
    EXPECT_EQ(message([&] { Manager.StartCoroutine(&Owner, Routine{}); }), "null: parameter 'enumerator'");
    EXPECT_EQ(Manager.Count(), 0u);
    auto first = Manager.StartCoroutine(&Owner, routine);
    EXPECT_EQ(message([&] { Manager.StartCoroutine(&Owner, routine); }), "dup: Can't add same enumerator twice");
    first->Stop(); // stopped but not yet removed: still a duplicate
    try {
        Manager.StartCoroutine(&Owner, routine);
        ADD_FAILURE();
    } catch (const DuplicateEnumeratorException& e) {
        // The exception carries the refused routine, and it compares equal to the caller's own
        // object.
        EXPECT_TRUE(e.Enumerator == routine);
    }
    EXPECT_EQ(Manager.Count(), 1u);
    // This pass removes the stopped routine without stepping it, after which the same routine may
    // be started again.
    Time.Frame();
    EXPECT_EQ(Manager.Count(), 0u);
    EXPECT_NO_THROW(Manager.StartCoroutine(&Owner, routine));
    EXPECT_TRUE(Log.empty());
}

TEST_F(CoroutineManagerTest, PauseResumeKeepsThePlaceAndStateEventsFollowTheRules) {
    auto a = Manager.StartCoroutine(&Owner, Stepper(this, "a", 3));
    auto b = Manager.StartCoroutine(&Owner, Stepper(this, "b", 3));
    Strings events;
    a->OnStateChange().Subscribe([&](CoroutineState s) { events.push_back(CoroutineStateName(s)); });
    a->OnComplete().Subscribe([&](ICoroutineProcessor* h) {
        EXPECT_EQ(h, a.get());
        events.push_back("complete");
    });
    // The first step raises no state event: the list of events checked below begins with the
    // pause.
    Time.Frame();
    a->Pause();
    // While "a" is paused only "b" steps. From frame 3 on "a" again comes before "b", and it
    // continues with its second step, so the pause costs it frame 2 but neither a step nor its
    // place.
    Time.Frame();
    a->Resume();
    Time.Frames(4);
    EXPECT_EQ(Log, (Strings{"a@1", "b@1", "b@2", "a@3", "b@3", "a@4"}));
    EXPECT_EQ(events, (Strings{"Paused", "InProgress", "Completed", "complete"}));
    // Stopping a completed routine does nothing and raises no event, whereas pausing or resuming
    // one throws.
    a->Stop();
    EXPECT_EQ(events.size(), 4u);
    try {
        a->Pause();
        ADD_FAILURE();
    } catch (const CoroutineWrongStateException& e) {
        EXPECT_STREQ(e.what(), "Can't change coroutine state from Completed to Paused");
    }
    try {
        a->Resume();
        ADD_FAILURE();
    } catch (const CoroutineWrongStateException& e) {
        EXPECT_STREQ(e.what(), "Can't change coroutine state from Completed to InProgress");
    }
}

// The handler calls Stop while Pause is still announcing its change. The routine must end up
// completed rather than paused, with a single completion event.
TEST_F(CoroutineManagerTest, CompletionIsAnnouncedOnceEvenWhenAHandlerStopsIt) {
    auto a = Manager.StartCoroutine(&Owner, Stepper(this, "a", 3));
    int completions = 0;
    a->OnStateChange().Subscribe([&](CoroutineState s) {
        if (s == CoroutineState::Paused) a->Stop();
    });
    a->OnComplete().Subscribe([&](ICoroutineProcessor*) { ++completions; });
    a->Pause();
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_EQ(completions, 1);
}

Routine PausedWait(CoroutineManagerTest* t) {
    co_yield CoroutineSystemWaitForSeconds(0.5);
    t->Log.push_back("resume@" + std::to_string(t->Time.FrameIndex));
}

// The 0.5 s wait would end in frame 2 without the pause. Frames 2 to 4 leave the timer at 0.25,
// and the tick of frame 5 uses it up.
TEST_F(CoroutineManagerTest, PausedRoutineWaitsDoNotAdvance) {
    auto a = Manager.StartCoroutine(&Owner, PausedWait(this));
    Time.Frame(); // 0.25 left
    a->Pause();
    Time.Frames(3);
    a->Resume();
    Time.Frames(2);
    EXPECT_EQ(Log, (Strings{"resume@5"}));
}

Routine StopOthers(CoroutineManagerTest* t, const void* victim) {
    // Runs inside a pass, with routines both before and after it in the order.
    t->Manager.StopAllCoroutinesForTarget(victim);
    co_yield nullptr;
}

TEST_F(CoroutineManagerTest, StopAllForTargetStopsThatOwnerOnlyAndRemovesAtTheNextPass) {
    int other = 0;
    auto early = Manager.StartCoroutine(&Owner, Stepper(this, "early", 5), -1);
    auto late = Manager.StartCoroutine(&Owner, Stepper(this, "late", 5), 10);
    auto keep = Manager.StartCoroutine(&other, Stepper(this, "keep", 5), 20);
    // Order 5 places the stop between "early" at -1, which has already stepped in this frame, and
    // "late" at 10, which is reached only after it was stopped and so never logs.
    Manager.StartCoroutine(&other, StopOthers(this, &Owner), 5);
    Time.Frame();
    EXPECT_EQ(Log, (Strings{"early@1", "keep@1"}));
    EXPECT_TRUE(early->IsCompleted() && late->IsCompleted());
    EXPECT_FALSE(keep->IsCompleted());
    EXPECT_EQ(Manager.Count(), 3u); // "early" was stepped before the stop: removed next frame
    // This pass removes "early" and lets the stopping routine run to its end, which leaves only
    // "keep".
    Time.Frame();
    EXPECT_EQ(Manager.Count(), 1u);
    EXPECT_THROW(Manager.StopAllCoroutinesForTarget(nullptr), platform::NullReferenceException);
}

TEST_F(CoroutineManagerTest, UninitStopsEverythingAndLeavesTheFrameEvent) {
    auto a = Manager.StartCoroutine(&Owner, Stepper(this, "a", 5));
    // Without a subscriber of its own, the check below that the error event was emptied would
    // prove nothing.
    Manager.OnError().Subscribe([](const void*, std::exception_ptr) {});
    Manager.UninitManager();
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_EQ(Manager.TimeProvider(), nullptr);
    EXPECT_FALSE(Manager.OnError().HasSubscribers());
    EXPECT_FALSE(Time.OnUpdate().HasSubscribers());
    // A frame after the shutdown must not reach the routine, which had not yet taken its first
    // step.
    Time.Frame();
    EXPECT_TRUE(Log.empty());
}

// Asks the four wait processors directly whether they are done, and checks that repeated queries
// do not raise completion again.
TEST(CoroutineWaitProcessorTest, CompletionIsRaisedOnceAcrossQueries) {
    Testing::FakeTimeProvider time;
    auto op = std::make_shared<FakeOperation>();
    auto custom = std::make_shared<FakeCustomWait>();
    bool until = false;
    WaitForSecondsCoroutineProcessor seconds(0.1, &time, false);
    // The 100 s are out of reach here, so only the predicate can end this wait. It is never
    // updated, which shows that the query itself evaluates the predicate.
    WaitForSecondsOrUntilCoroutineProcessor orUntil(100.0, [&] { return until; }, &time, false);
    AsyncOperationProcessor async(op);
    CustomYieldCoroutineProcessor customWait(custom);
    std::vector<ICoroutineProcessor*> all = {&seconds, &orUntil, &async, &customWait};
    std::vector<int> raised(all.size(), 0);
    for (size_t i = 0; i < all.size(); ++i) all[i]->OnComplete().Subscribe([&raised, i](ICoroutineProcessor*) { ++raised[i]; });
    for (auto* p : all) EXPECT_FALSE(p->IsCompleted());
    // One tick is enough to use up the 0.1 s.
    seconds.Update();
    until = true;
    op->Done = true;
    custom->Waiting = false;
    for (int q = 0; q < 3; ++q)
        for (auto* p : all) EXPECT_TRUE(p->IsCompleted());
    EXPECT_EQ(raised, (std::vector<int>{1, 1, 1, 1}));
    // The debug id comes after the type name and two spaces; with no id set, the spaces stay at
    // the end.
    EXPECT_EQ(seconds.ToString(), "Core.Client.WaitForSecondsCoroutineProcessor  ");
    seconds.SetDebugId("tag");
    EXPECT_EQ(seconds.ToString(), "Core.Client.WaitForSecondsCoroutineProcessor  tag");
}

} // namespace
} // namespace Core::Client
