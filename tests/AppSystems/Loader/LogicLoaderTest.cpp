/*
 * Drives the logic loader through nine recorded steps on a hand-stepped clock, checking order,
 * progress, failure and early destruction. The fixture puts the views, coroutine manager and game
 * context into the application scope before a loader is started; the steps write their numbers
 * into Ran, and the loader's two callbacks write Finished and Failure. A last test covers the time
 * slicing helper by itself.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/AppSystemsFixture.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/HeadlessSystemViews.h"
#include "AppSystems/Loader/LogicLoader.h"
#include "AppSystems/Loader/SlicedWork.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/CoroutineManager.h"

namespace {

using namespace AppSystems;

// A step that takes some frames, records its run and may fail.
class StepTask : public BaseTask {
public:
    StepTask(int index, std::vector<int>& ran, int frames, bool fails) : _index(index), _ran(ran), _frames(frames), _fails(fails) {}
    Core::Client::Routine Execute() override {
        // Recorded before the first yield, so a step that later fails, or is cut off, still counts
        // as run.
        _ran.push_back(_index);
        for (int i = 0; i < _frames; ++i) co_yield nullptr;
        if (_fails) throw std::runtime_error("step " + std::to_string(_index) + " failed");
    }

private:
    int _index;
    std::vector<int>& _ran;
    int _frames;
    bool _fails;
};

class LogicLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Coroutines->SetTimeProvider(&Time);
        ContainerBuilder b;
        b.RegisterInstance<ISystemViews>(Views);
        b.RegisterInstance(Coroutines);
        b.RegisterInstance(Context);
        DependencyScope::SetApplicationBuilder(std::move(b));
    }
    void TearDown() override {
        // Routines are stopped before the scope is disposed, so none can go on running against
        // services that are being taken down.
        Coroutines->StopAllCoroutines();
        DependencyScope::Dispose();
        DependencyScope::Reset();
    }
    // Nine steps, one frame each; `failing` (1-based) fails, 0 for none.
    std::shared_ptr<LogicLoader> Start(int failing) {
        std::vector<std::shared_ptr<BaseTask>> tasks;
        // Steps count from 1, so a failing value of 0 matches none of them and all nine succeed.
        for (int i = 1; i <= 9; ++i) tasks.push_back(std::make_shared<StepTask>(i, Ran, 1, i == failing));
        auto loader = std::make_shared<LogicLoader>(
            std::move(tasks), [this] { ++Finished; }, [this](std::exception_ptr e) { Failure = e; });
        // Opens the loading screen and starts the load, so tests can ask for the last screen
        // loader as soon as Start returns.
        loader->CustomInit();
        return loader;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Time.Frame(Clock);
    }
    std::vector<float> DistinctProgress() const {
        std::vector<float> out;
        // Drops only repeats that follow each other; a progress value that fell back and rose
        // again would stay in the result and fail the comparison.
        for (float p : Views->LastScreenLoader()->Progress)
            if (out.empty() || out.back() != p) out.push_back(p);
        return out;
    }

    // Declared before the coroutine manager, which is given its address, so it is destroyed after
    // it.
    Testing::SteppedTimeProvider Time;
    std::int64_t Clock = 0;
    std::shared_ptr<HeadlessSystemViews> Views = std::make_shared<HeadlessSystemViews>();
    std::shared_ptr<Core::Client::CoroutineManager> Coroutines = std::make_shared<Core::Client::CoroutineManager>();
    std::shared_ptr<GameContext> Context = std::make_shared<GameContext>();
    std::vector<int> Ran;
    int Finished = 0;
    std::exception_ptr Failure;
};

TEST_F(LogicLoaderTest, RunsTasksInOrderWithProgressAsShareOfFinishedTasks) {
    auto loader = Start(0);
    auto* screen = Views->LastScreenLoader();
    ASSERT_NE(screen, nullptr);
    // Each step yields once, so one step starts per frame: after five frames, steps 1 to 5 have
    // been recorded.
    Frames(5);
    EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(screen->Finished); // never done before the last task
    Frames(10);
    EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<float> expected;
    // Ten values, from 0/9 before any step has finished to 9/9 after the last. They are compared
    // for exact equality, so they are computed as float divisions.
    for (int i = 0; i <= 9; ++i) expected.push_back(static_cast<float>(i) / 9.0f);
    EXPECT_EQ(DistinctProgress(), expected);
    EXPECT_TRUE(screen->Finished);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Failure, nullptr);
    // Finishing and closing are separate: the screen is closed only by this call, not by the end
    // of the load.
    loader->CustomUninit();
    EXPECT_TRUE(screen->Closed);
}

TEST_F(LogicLoaderTest, FailingTaskStopsThePipelineAndReportsTheError) {
    struct Case {
        int failing;
        float lastProgress;
    };
    // Progress counts finished steps only: when step 7 fails, six are done and the screen stays at
    // 6/9; when step 1 fails it stays at 0.
    for (Case c : {Case{1, 0.0f}, Case{7, 6.0f / 9.0f}, Case{9, 8.0f / 9.0f}}) {
        SCOPED_TRACE(c.failing);
        // The rounds share one fixture, so these two are cleared each time; Finished is not,
        // because no round may raise it.
        Ran.clear();
        Failure = nullptr;
        auto loader = Start(c.failing);
        Frames(15);
        std::vector<int> expected;
        for (int i = 1; i <= c.failing; ++i) expected.push_back(i);
        EXPECT_EQ(Ran, expected);
        ASSERT_NE(Failure, nullptr);
        try {
            std::rethrow_exception(Failure);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "step " + std::to_string(c.failing) + " failed");
        }
        auto* screen = Views->LastScreenLoader();
        EXPECT_EQ(screen->Progress.back(), c.lastProgress); // the screen stays where it was
        EXPECT_FALSE(screen->Finished);
        EXPECT_FALSE(screen->Closed);
        EXPECT_EQ(Finished, 0);
    }
}

TEST_F(LogicLoaderTest, LoaderGoneBeforeTheEndStopsItsLoad) {
    auto loader = Start(0);
    Frames(2);
    // Drops the test's only reference while the load is under way. Fifteen more frames would be
    // enough for the other seven steps, so a count still at 2 shows that the load stopped.
    loader.reset();
    Frames(15);
    EXPECT_EQ(Ran.size(), 2u);
    EXPECT_EQ(Finished, 0);
}

TEST(SlicedWorkTest, InterruptsOnlyOnceItsShareOfTimeIsUsed) {
    // A budget far larger than the test needs, against one of 0 below that is used up from the
    // start, so neither result depends on machine speed.
    AppSystems::SlicedWork unlimited(60000);
    EXPECT_FALSE(unlimited.MustInterrupt());
    auto goOn = unlimited.ContinueWorkOrSkipFrame();
    EXPECT_FALSE(goOn.MoveNext()); // ends at once, no frame skipped

    AppSystems::SlicedWork none(0);
    EXPECT_TRUE(none.MustInterrupt());
    auto skip = none.ContinueWorkOrSkipFrame();
    EXPECT_TRUE(skip.MoveNext()); // waits for the next frame
}

} // namespace
