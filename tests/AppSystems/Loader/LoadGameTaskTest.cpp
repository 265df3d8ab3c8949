/*
 * Runs the load-game task on a stepped clock with fake tutorial and game loaders, and checks the
 * order of its calls. Both fakes append to one shared list of strings, and a marker type
 * registered by the tutorial fake shows which dependency scope is current when the UI is unlocked.
 * Each run builds its own application scope and tears it down again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/AppSystemsFixture.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/GameLoadServices.h"
#include "AppSystems/Loader/Tasks/PipelineTasks.h"
#include "Core/Client/Coroutines/CoroutineManager.h"

namespace {

using namespace AppSystems;

struct TutorialMarker {};

class FakeTutorials : public ITutorialLoading {
public:
    explicit FakeTutorials(std::vector<std::string>& calls) : _calls(calls) {}
    void RegisterTutorialObjects(ContainerBuilder& builder) override {
        _calls.push_back("register");
        builder.RegisterInstance(std::make_shared<TutorialMarker>());
    }
    void HandleTutorialInitialized() override {
        // Looks the marker up at the moment of the call, so the recorded text proves that the
        // child scope was already the current game scope.
        _calls.push_back(DependencyScope::Game()->IsRegistered<TutorialMarker>() ? "unlock-ui(in tutorial scope)" : "unlock-ui");
    }
    Core::Client::Routine SkipTutorialCoroutine() override { return Skip(); }

private:
    Core::Client::Routine Skip() {
        // One entry on each side of the yield: if the task did not wait for the skip to end,
        // "load-game" would come before "skipped".
        _calls.push_back("skip");
        co_yield nullptr;
        _calls.push_back("skipped");
    }
    std::vector<std::string>& _calls;
};

class FakeGame : public IGameStateLoader {
public:
    explicit FakeGame(std::vector<std::string>& calls) : _calls(calls) {}
    Core::Client::Routine LoadGame() override { return Load(); }

private:
    Core::Client::Routine Load() {
        _calls.push_back("load-game");
        co_yield nullptr;
    }
    std::vector<std::string>& _calls;
};

std::vector<std::string> RunLoadGame(bool skipTutorial, bool withTutorials) {
    // Declared first so that it outlives the fakes, which hold references to it.
    std::vector<std::string> calls;
    Testing::SteppedTimeProvider time;
    std::int64_t clock = 0;
    auto coroutines = std::make_shared<Core::Client::CoroutineManager>();
    coroutines->SetTimeProvider(&time);
    ContainerBuilder b;
    b.RegisterInstance<IGameStateLoader>(std::make_shared<FakeGame>(calls));
    if (withTutorials) b.RegisterInstance<ITutorialLoading>(std::make_shared<FakeTutorials>(calls));
    DependencyScope::SetApplicationBuilder(std::move(b));
    // Taken before the task runs, to compare with the parent of the scope that is current
    // afterwards.
    auto first = DependencyScope::Game();

    LoadGameTask task(skipTutorial);
    auto handle = coroutines->StartCoroutine(coroutines.get(), task.Execute());
    // The limit of ten frames turns a routine that never ends into a failed expectation instead of
    // a hang.
    for (int i = 0; i < 10 && !handle->IsCompleted(); ++i) time.Frame(clock);
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_EQ(DependencyScope::Game()->Parent(), first); // the tutorial child scope
    DependencyScope::Dispose();
    DependencyScope::Reset();
    return calls;
}

TEST(LoadGameTaskTest, TutorialScopeFirstSkipOnlyWhenAskedThenTheGame) {
    using Calls = std::vector<std::string>;
    EXPECT_EQ(RunLoadGame(false, true), (Calls{"register", "unlock-ui(in tutorial scope)", "load-game"}));
    EXPECT_EQ(RunLoadGame(true, true), (Calls{"register", "unlock-ui(in tutorial scope)", "skip", "skipped", "load-game"}));
    // With no tutorial service registered the skip flag has no effect, but the check inside
    // RunLoadGame still demands a child scope.
    EXPECT_EQ(RunLoadGame(true, false), (Calls{"load-game"}));
}

} // namespace
