/*
 * Runs the component that turns engine frames into update events, using a headless backend whose
 * steps the tests trigger by hand. The component is reached through a single instance that is
 * found or created on demand and survives scene loads. Subscribers run in order during the
 * provider's update. An exception from one of them ends that frame's round and goes to the error
 * event, or to the log if nobody listens there.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "App/Time.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Log/Log.h"
#include "Scene/SceneManager.h"

namespace {

using Core::Client::FrameTimeProvider;

struct CapturedLog : platform::ILogEventSink {
    std::vector<platform::LogEvent> events;
    void Emit(const platform::LogEvent& e) override { events.push_back(e); }
};

class FrameTimeProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance, the scenes and the time scale are reached through static calls, so the
        // state is reset on both sides of a test to keep one from affecting the next.
        platform::ProcessState::Reset();
        platform::Log::AddEventSink(log);
    }
    void TearDown() override {
        platform::ProcessState::Reset();
    }
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    platform::HeadlessBackend backend;
    std::vector<std::string> calls;
};

TEST_F(FrameTimeProviderTest, InstanceIsAKeptAliveObjectThatSurvivesSceneLoads) {
    platform::SceneManager::RegisterScene("GameScene", [] { platform::GameObject::Create("Level"); });
    FrameTimeProvider& first = FrameTimeProvider::Instance();
    EXPECT_EQ(first.gameObject().name(), "-FrameTimeProvider");
    EXPECT_TRUE(first.gameObject().IsKeptAlive());

    auto load = platform::SceneManager::LoadSceneAsync("GameScene");
    // One step is enough to complete the asynchronous load, which the assertion below confirms
    // before the instance is compared.
    backend.Step(0.016);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(&FrameTimeProvider::Instance(), &first);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<FrameTimeProvider>().size(), 1u);
}

TEST_F(FrameTimeProviderTest, InstanceReusesAPlacedProviderAndReplacesADestroyedOne) {
    auto placed = platform::GameObject::Create("Placed");
    auto* provider = placed->AddComponent<FrameTimeProvider>();
    EXPECT_EQ(&FrameTimeProvider::Instance(), provider);
    // The placed component was adopted, so no object with the default name was created beside it.
    EXPECT_EQ(platform::GameObject::Find("-FrameTimeProvider"), nullptr);

    platform::GameObject::Destroy(placed.get()); // a restart destroys it with its subscriptions
    // The test's own handle is dropped too, so nothing here keeps the destroyed object alive when
    // the instance is asked for again.
    placed.reset();
    FrameTimeProvider& fresh = FrameTimeProvider::Instance();
    EXPECT_EQ(fresh.gameObject().name(), "-FrameTimeProvider");
    // Subscriptions belong to the destroyed component and do not carry over; whoever needs frames
    // has to subscribe again.
    EXPECT_FALSE(fresh.OnUpdate().HasSubscribers());
}

TEST_F(FrameTimeProviderTest, SubscribersRunInOrderWithTheFrameDeltas) {
    FrameTimeProvider& p = FrameTimeProvider::Instance();
    platform::Time::SetTimeScale(0.5f);
    // Starting values that a real delta cannot have show that the handler ran.
    float scaled = -1, unscaled = -1;
    p.OnUpdate().Subscribe([&] { calls.push_back("scheduler"); scaled = p.deltaTime(); unscaled = p.unscaledDeltaTime(); });
    p.OnUpdate().Subscribe([&] { calls.push_back("sound"); });
    p.OnUpdate().Subscribe([&] { calls.push_back("time"); });
    backend.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"scheduler", "sound", "time"}));
    // A step of 0.1 s at time scale 0.5 gives 0.05 scaled, while the unscaled delta stays 0.1.
    EXPECT_FLOAT_EQ(scaled, 0.05f);
    EXPECT_FLOAT_EQ(unscaled, 0.1f);
    EXPECT_FLOAT_EQ(p.fixedDeltaTime(), platform::Time::fixedDeltaTime());
}

TEST_F(FrameTimeProviderTest, ThrowingSubscriberStopsTheRestForThatFrameOnlyAndReachesOnError) {
    FrameTimeProvider& p = FrameTimeProvider::Instance();
    bool failing = true;
    p.OnUpdate().Subscribe([&] { calls.push_back("a"); });
    p.OnUpdate().Subscribe([&] {
        calls.push_back("b");
        if (failing) throw std::runtime_error("boom");
    });
    p.OnUpdate().Subscribe([&] { calls.push_back("c"); });
    FrameTimeProvider* sender = nullptr;
    std::string message;
    // The text is copied inside the handler because the exception is passed by reference and need
    // not outlive the call.
    p.OnError().Subscribe([&](FrameTimeProvider* s, const std::exception& e) { sender = s; message = e.what(); });

    backend.Step(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sender, &p);
    EXPECT_EQ(message, "boom");
    // A listener on the error event replaces logging; the error is not reported twice.
    EXPECT_TRUE(log->events.empty());

    // The failing handler is still subscribed: once it stops throwing, "c" runs again in the next
    // frame without a new subscription.
    failing = false;
    calls.clear();
    backend.Step(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

// A component updated after the provider in the same frame.
struct Later : platform::Component {
    int* updates;
    explicit Later(int* u) : updates(u) {}
    void Update() override { ++*updates; }
};

TEST_F(FrameTimeProviderTest, WithoutOnErrorTheErrorIsLoggedAndTheFrameGoesOn) {
    FrameTimeProvider& p = FrameTimeProvider::Instance();
    p.OnUpdate().Subscribe([] { throw std::runtime_error("no handler"); });
    int laterUpdates = 0;
    // Created after the provider, so its update comes later in the same frame, and a count of 1
    // proves that the exception did not cut the frame short.
    platform::GameObject::Create("Later")->AddComponent<Later>(&laterUpdates);

    EXPECT_NO_THROW(backend.Step(0.016));
    EXPECT_EQ(laterUpdates, 1);
    ASSERT_EQ(log->events.size(), 1u);
    EXPECT_EQ(log->events[0].Level, platform::LogLevel::Error);
    EXPECT_EQ(log->events[0].Exception, "no handler");
}

TEST_F(FrameTimeProviderTest, SubscriptionChangesDuringAFrameCountFromTheNext) {
    FrameTimeProvider& p = FrameTimeProvider::Instance();
    // Declared ahead of the first handler, which captures it by reference to unsubscribe it.
    Core::Client::Delegate<> second([&] { calls.push_back("second"); });
    Core::Client::Delegate<> first([&] {
        calls.push_back("first");
        p.OnUpdate().Unsubscribe(second);
        p.OnUpdate().Subscribe([&] { calls.push_back("added"); });
    });
    p.OnUpdate().Subscribe(first);
    p.OnUpdate().Subscribe(second);
    backend.Step(0.016);
    // The second handler was removed while the first one ran, yet it is still called in this
    // frame, and the added one is not.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Left in place, the first handler would run again and add yet another subscriber.
    p.OnUpdate().Unsubscribe(first);
    calls.clear();
    backend.Step(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(FrameTimeProviderTest, FixedUpdateRunsOncePerFixedStep) {
    FrameTimeProvider& p = FrameTimeProvider::Instance();
    int fixed = 0;
    p.OnFixedUpdate().Subscribe([&] { ++fixed; });
    backend.Step(0.0); // the provider starts in its first frame
    // Three and a half fixed steps give three fixed updates. The extra half keeps the total away
    // from a step boundary, where rounding could change the count.
    backend.Step(p.fixedDeltaTime() * 3.5);
    EXPECT_EQ(fixed, 3);
}

} // namespace
