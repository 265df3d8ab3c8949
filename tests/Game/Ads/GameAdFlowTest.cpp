// The rewarded-ad flow end to end: the service's events go through the queue, are
// taken once per frame and reach the caller and analytics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Backend/ProcessState.h"
#include "AppSystems/AdManager/MediatedAdManager.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/CoroutineTestSupport.h"
#include "Game/Ads/GameAdManager.h"
#include "Sdk/RuntimePlatform.h"
#include "Sdk/SdkServices.h"

using namespace AppSystems;
using Core::Client::CoroutineManager;
using Core::Client::ProcessAggregator;
using Game::Ads::GameAdManager;
using platform::sdk::AdErrorInfo;
using platform::sdk::AdInfo;

namespace {

// Stands in for the ad service: it records what the client asks for and raises events only when a
// test calls Reward, Hidden and the like. Those calls run the registered handlers directly, inside
// the test's own call, so any delay until the next frame comes from the client's queue and not
// from here.
class FakeAdSdk : public platform::sdk::IAdMediationSdk {
public:
    // When false, InitializeSdk does nothing and Initialized stays false, which imitates a service
    // that has not come up yet.
    bool AutoInitialize = true;
    bool Ready = true;
    bool Initialized = false;
    int Loads = 0;
    // Unit ids in the order they were shown; an empty list proves that a request was turned down
    // before it reached the service.
    std::vector<std::string> Shows;
    // Called once from InitializeSdk, so a handler added after that call is not run.
    std::vector<std::function<void()>> InitHandlers;
    std::vector<platform::sdk::RewardedAdHandlers> Handlers;

    bool IsInitialized() const override { return Initialized; }
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {
        if (!AutoInitialize) return;
        Initialized = true;
        for (auto& h : InitHandlers) h();
    }
    void AddInitializedHandler(std::function<void()> h) override { InitHandlers.push_back(std::move(h)); }
    void AddRewardedAdHandlers(platform::sdk::RewardedAdHandlers h) override { Handlers.push_back(std::move(h)); }
    // Ready for the Android unit alone, so a client that asked about another unit would find no
    // ad.
    bool IsRewardedAdReady(const std::string& unit) const override { return Ready && unit == "android-unit"; }
    void LoadRewardedAd(const std::string&) override { ++Loads; }
    void ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) override { Shows.push_back(unit); }
    void ShowMediationDebugger() override {}

    // The service's events, as it would raise them.
    void Reward(const std::string& unit = "android-unit") {
        // The unit can be overridden so that a test can send a reward for a unit that was not
        // shown.
        for (auto& h : Handlers) h.OnRewardReceived(unit, {"coin", 1}, Info(unit));
    }
    void Hidden() { for (auto& h : Handlers) h.OnHidden("android-unit", Info("android-unit")); }
    void Clicked() { for (auto& h : Handlers) h.OnClicked("android-unit", Info("android-unit")); }
    void Loaded() { for (auto& h : Handlers) h.OnLoaded("android-unit", Info("android-unit")); }
    // A load failure carries no AdInfo, so the network name is not known here; analytics then
    // reports it as "undefined".
    void LoadFailed() { for (auto& h : Handlers) h.OnLoadFailed("android-unit", AdErrorInfo{204, "No fill"}); }
    void DisplayFailed() {
        for (auto& h : Handlers) h.OnDisplayFailed("android-unit", AdErrorInfo{-5, "Broken"}, Info("android-unit"));
    }
    static AdInfo Info(const std::string& unit) { return AdInfo{unit, "FakeNet", ""}; }
};

// Keeps whole events, so tests can compare the names in order and also read single values from an
// event's content.
class RecordingBackend : public IAnalyticsBackend {
public:
    std::vector<AnalyticsEvent> Events;
    void SendEvent(const AnalyticsEvent& e) override { Events.push_back(e); }
    void InitSdk() override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& e : Events) n.push_back(e.Name());
        return n;
    }
};

// Counts and lists instead of flags, so a callback that runs twice for one show is noticed.
struct Outcome {
    int Successes = 0;
    std::vector<std::tuple<AdsFailedAction, int, std::string>> Fails;
};

// Wires the real ad managers, coroutines and analytics to the fake service and the recording
// backend. Nothing moves by itself: a test raises service events, then calls Frame to let the
// client take them, then reads outcome.
class AdFlow : public ::testing::Test {
protected:
    void SetUp() override { Start(true); }
    // The order matters: the fake service and the container must be in place before the managers
    // start, and mediated starts before game, which works on top of it. The closing frame lets the
    // start-up work finish, so tests begin from a settled state.
    void Start(bool autoInitialize) {
        sdk = std::make_shared<FakeAdSdk>();
        sdk->AutoInitialize = autoInitialize;
        platform::sdk::SdkServices::SetAds(sdk);
        coroutines = std::make_shared<CoroutineManager>();
        // The manager keeps the address of a fixture member; time is declared before coroutines
        // and is therefore destroyed after it.
        coroutines->SetTimeProvider(&time);
        coroutines->InitManager();
        context = std::make_shared<GameContext>();
        context->GameData = std::make_shared<GameData>();
        backend = std::make_shared<RecordingBackend>();
        multiSend = std::make_shared<MultiSendAnalyticsManager>(true, backend);
        // Takes raw pointers and so owns neither object; both are fixture members declared
        // earlier, which keeps them alive longer than analytics.
        analytics = std::make_shared<AnalyticsEventManager>(multiSend.get(), context.get());
        mediated = std::make_shared<MediatedAdManager>(
            AdMediationSettings{"sdk-key", "android-unit", "ios-unit"});
        // Replaces the real clock with the fixture's own, so waits measured by it pass in step
        // with Frame and the tests need no sleeping.
        mediated->SetRealtimeSource([this] { return clock; });
        game = std::make_shared<GameAdManager>();

        ContainerBuilder b;
        b.RegisterInstance(coroutines);
        b.RegisterType<ProcessAggregator>([](const LifetimeScope& s) {
            return std::make_shared<ProcessAggregator>(s.Resolve<CoroutineManager>().get());
        });
        b.RegisterInstance(context);
        b.RegisterInstance(analytics);
        b.RegisterInstance<IAdManager>(mediated);
        // The builder is moved from here, so every registration has to come before this line.
        DependencyScope::SetApplicationBuilder(std::move(b));
        mediated->InitManager();
        game->InitManager();
        game->InitialPreloadAd();
        Frame();
    }
    // Stops the managers in the reverse order of their start and drops the container only after
    // that. The process state and the platform are global to the test program, so without the
    // resets they would carry over into the next test.
    void TearDown() override {
        game->UninitManager();
        mediated->UninitManager();
        coroutines->UninitManager();
        DependencyScope::Dispose();
        platform::ProcessState::Reset();
        platform::sdk::Runtime::SetPlatform(platform::sdk::RuntimePlatform::Desktop);
    }
    // Delta is read anew on each turn, so a test can enlarge it to cover long waits in a few
    // frames.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so that code run by this frame already sees the new time.
            clock += time.Delta;
            time.Frame();
        }
    }
    // Both callbacks write to the one shared outcome, so several shows in a test add up there
    // until it is reset.
    void Show(const std::string& placement = "booster") {
        game->ShowAd([this] { ++outcome.Successes; },
                     [this](AdsFailedAction a, int code, const std::string& d) { outcome.Fails.emplace_back(a, code, d); },
                     placement);
    }
    int WatchCount() const { return context->GameData->Ads.RewardedAdsWatchCount; }

    // Two time sources: time drives the coroutines and clock feeds the mediated manager. Frame
    // must advance both together, or waits would drift apart.
    Core::Client::Testing::FakeTimeProvider time;
    double clock = 0;
    std::shared_ptr<FakeAdSdk> sdk;
    std::shared_ptr<CoroutineManager> coroutines;
    std::shared_ptr<GameContext> context;
    std::shared_ptr<RecordingBackend> backend;
    std::shared_ptr<MultiSendAnalyticsManager> multiSend;
    std::shared_ptr<AnalyticsEventManager> analytics;
    std::shared_ptr<MediatedAdManager> mediated;
    std::shared_ptr<GameAdManager> game;
    Outcome outcome;
};

TEST_F(AdFlow, RewardThenHiddenSucceedsOnceAndAsksForTwoLoads) {
    // Start already asks for a preload, so only the difference from this count belongs to the
    // show.
    const int loadsBefore = sdk->Loads;
    Show();
    EXPECT_EQ(sdk->Shows, (std::vector<std::string>{"android-unit"}));
    sdk->Clicked();
    sdk->Reward();
    sdk->Hidden();
    EXPECT_EQ(outcome.Successes, 0); // nothing happens where the service calls
    Frame(2);
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_TRUE(outcome.Fails.empty());
    EXPECT_EQ(WatchCount(), 1);
    EXPECT_EQ(sdk->Loads - loadsBefore, 2);
    EXPECT_EQ(backend->Names(), (std::vector<std::string>{"rv_start", "rv_finish"}));
    Frame(20); // the close after the reward changes nothing
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_TRUE(outcome.Fails.empty());
}

// A close may overtake its reward, so a close alone is not yet a cancel: one frame later nothing
// is reported, and only when the grace time runs out does the caller get the failure.
TEST_F(AdFlow, HiddenWithoutRewardIsCanceledAfterTheGraceTime) {
    Show();
    sdk->Hidden();
    Frame();
    EXPECT_TRUE(outcome.Fails.empty());
    // The division is cut to whole frames and one is added to get past the end. With a grace time
    // of 1 s and steps of 0.3 s, that would be 3 + 1 frames, or 1.2 s.
    Frame(static_cast<int>(MediatedAdManager::RewardGraceSeconds / time.Delta) + 1);
    ASSERT_EQ(outcome.Fails.size(), 1u);
    EXPECT_EQ(outcome.Fails[0], std::make_tuple(AdsFailedAction::Canceled, -120, std::string("Canceled")));
    EXPECT_EQ(outcome.Successes, 0);
    EXPECT_EQ(WatchCount(), 0);
    // Content is read by position here: 1 is the reason, 2 the code and 3 the network.
    const auto& error = backend->Events.back();
    EXPECT_EQ(error.Name(), "rv_error");
    EXPECT_EQ(AnalyticsValueText(error.Content()[1].second), "Canceled");
    EXPECT_EQ(AnalyticsValueText(error.Content()[2].second), "-120");
    EXPECT_EQ(AnalyticsValueText(error.Content()[3].second), "FakeNet");
}

// Only one frame passes between close and reward, which is within the grace time, so the pending
// cancel must give way to the reward.
TEST_F(AdFlow, ARewardArrivingAfterTheCloseStillRewards) {
    Show();
    sdk->Hidden();
    Frame();
    sdk->Reward();
    Frame();
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_TRUE(outcome.Fails.empty());
    EXPECT_EQ(WatchCount(), 1);
}

TEST_F(AdFlow, FailuresReachTheCallerAndAnalytics) {
    struct Case {
        const char* Name;
        // A pointer to member function lets one loop raise a different service event for each
        // case.
        void (FakeAdSdk::*Raise)();
        AdsFailedAction Reason;
        int Code;
        std::string Network;
    };
    const Case cases[] = {
        {"display failed", &FakeAdSdk::DisplayFailed, AdsFailedAction::Display, -5, "FakeNet"},
        {"load failed", &FakeAdSdk::LoadFailed, AdsFailedAction::Load, 204, "undefined"},
    };
    // The cases share one client, so the outcome and the events are cleared each time. The second
    // case also shows that a failed show frees the manager for the next one.
    for (const auto& c : cases) {
        outcome = {};
        backend->Events.clear();
        Show();
        ((*sdk).*c.Raise)();
        Frame();
        ASSERT_EQ(outcome.Fails.size(), 1u) << c.Name;
        EXPECT_EQ(std::get<0>(outcome.Fails[0]), c.Reason) << c.Name;
        EXPECT_EQ(std::get<1>(outcome.Fails[0]), c.Code) << c.Name;
        EXPECT_EQ(backend->Events.back().Name(), "rv_error") << c.Name;
        EXPECT_EQ(AnalyticsValueText(backend->Events.back().Content()[3].second), c.Network) << c.Name;
    }
}

TEST_F(AdFlow, ALoadFailureWithoutAShowAsksAgainAfterTheCooldown) {
    const int loadsBefore = sdk->Loads;
    sdk->LoadFailed();
    Frame();
    EXPECT_TRUE(outcome.Fails.empty());
    // Long steps keep the count low: 29 frames make 290 s without a new request, and two more make
    // 310 s, by which time exactly one must have been sent.
    time.Delta = 10;
    Frame(29); // 290 s
    EXPECT_EQ(sdk->Loads, loadsBefore);
    Frame(2);
    EXPECT_EQ(sdk->Loads, loadsBefore + 1);
}

// Both shows report into the same outcome: the failure comes at once from the second, and the
// success after the reward belongs to the first, which must not lose its callbacks to the
// newcomer.
TEST_F(AdFlow, ASecondShowWhileOneRunsFailsAndTheFirstKeepsItsReward) {
    Show("booster");
    Show("vip_offer");
    ASSERT_EQ(outcome.Fails.size(), 1u);
    EXPECT_EQ(std::get<1>(outcome.Fails[0]), MediatedAdManager::AlreadyInProcessCode);
    EXPECT_EQ(sdk->Shows.size(), 1u);
    sdk->Reward();
    Frame();
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_EQ(WatchCount(), 1);
}

// The caller is rewarded inside ShowAd, with no frame in between. No ad was watched, so the watch
// count stays at 0 and a different event is sent in place of rv_start and rv_finish.
TEST_F(AdFlow, NoAdsSucceedsAtOnceWithoutTheService) {
    context->GameData->Ads.NoAds = true;
    Show();
    EXPECT_EQ(outcome.Successes, 1); // inside ShowAd
    EXPECT_TRUE(sdk->Shows.empty());
    EXPECT_EQ(WatchCount(), 0);
    EXPECT_EQ(backend->Names(), (std::vector<std::string>{"rewarded_get"}));
}

TEST_F(AdFlow, ForgedOrStrayRewardsGrantNothing) {
    // The frame that follows drops this reward; if it were kept, the show started afterwards would
    // be paid without being watched.
    sdk->Reward(); // no show in process
    Frame();
    Show();
    // A show is running now, but for another unit, so the unit id has to match as well.
    sdk->Reward("another-unit");
    Frame();
    EXPECT_EQ(outcome.Successes, 0);
    EXPECT_EQ(WatchCount(), 0);
}

// Both refusals reach the caller without a frame, and neither leaves a trace in the service or in
// analytics.
TEST_F(AdFlow, RefusalsBeforeAnyShow) {
    Show("");
    ASSERT_EQ(outcome.Fails.size(), 1u);
    EXPECT_EQ(outcome.Fails[0], std::make_tuple(AdsFailedAction::Canceled, GameAdManager::EmptyPlacementCode,
                                                std::string("Placement MUST be not empty")));
    game->SetAdsActive(false);
    Show();
    EXPECT_EQ(outcome.Fails.back(), std::make_tuple(AdsFailedAction::Canceled, 0, std::string("Canceled by client")));
    EXPECT_TRUE(sdk->Shows.empty());
    EXPECT_TRUE(backend->Events.empty());
}

// The state is true only while an ad is ready and the switch is on, and only changes are reported.
// Switching off gives false; switching on while no ad is ready keeps it false and reports nothing;
// readiness then gives true.
TEST_F(AdFlow, CanShowAdStateChangedFollowsReadinessAndTheSwitch) {
    std::vector<bool> seen;
    game->CanShowAdStateChanged().Subscribe([&](bool v) { seen.push_back(v); });
    Frame();
    EXPECT_TRUE(seen.empty()); // already reported true in the first frame
    game->SetAdsActive(false);
    Frame();
    sdk->Ready = false;
    game->SetAdsActive(true);
    Frame();
    sdk->Ready = true;
    Frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(AdFlow, TheTenthWatchedAdSendsItsMilestones) {
    // Set to 9 so that the one reward below makes it 10 and sets off the extra events.
    context->GameData->Ads.RewardedAdsWatchCount = 9;
    context->GameData->Time.TotalTimeInGameMs = 1000;
    Show();
    sdk->Reward();
    Frame();
    EXPECT_EQ(backend->Names(), (std::vector<std::string>{"rv_start", "rv_finish", "rv_10d0", "Rewarded_10"}));
}

// One manager gives both answers, so the unit is chosen from the platform at each call and not
// fixed in the constructor.
TEST(AdUnit, TheIPhoneUsesTheIosUnit) {
    MediatedAdManager manager(AdMediationSettings{"k", "android-unit", "ios-unit"});
    EXPECT_EQ(manager.RewardedVideoAdUnitId(), "android-unit");
    platform::sdk::Runtime::SetPlatform(platform::sdk::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(manager.RewardedVideoAdUnitId(), "ios-unit");
    // This test has no fixture to restore the platform, so it does so itself.
    platform::sdk::Runtime::SetPlatform(platform::sdk::RuntimePlatform::Desktop);
}

// Runs the same start with a service that does not initialize, so the managers are up while the
// service is not.
class AdFlowBeforeInit : public AdFlow {
protected:
    void SetUp() override { Start(false); }
};

// The failure must come from within ShowAd: no service event will follow that could end the show
// later.
TEST_F(AdFlowBeforeInit, ShowFailsAtOnceWithNotInited) {
    Show();
    ASSERT_EQ(outcome.Fails.size(), 1u);
    EXPECT_EQ(outcome.Fails[0], std::make_tuple(AdsFailedAction::NotInited, -100, std::string("Not inited")));
    EXPECT_TRUE(sdk->Shows.empty());
}

} // namespace
