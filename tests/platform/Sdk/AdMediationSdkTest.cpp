/*
 * The desktop ad sdk is run on a clock owned by the tests, and the events it reports are compared
 * in order. Time reaches the sdk as the absolute value passed to Tick, so loading and playing a
 * clip take no real time. The fixture registers a recorder's handlers, sets a key, initializes and
 * ticks once; LoadReady then brings an ad to the point where it can be shown.
 */
#include "Sdk/Ads/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::sdk;

namespace {

// Records the events in arrival order as short words.
struct Recorder {
    std::vector<std::string> Events;
    // The handlers capture this recorder by pointer, so it must stay at its place for as long as
    // the sdk may call them.
    RewardedAdHandlers Handlers() {
        RewardedAdHandlers h;
        h.OnLoaded = [this](const std::string& u, const AdInfo&) { Events.push_back("loaded:" + u); };
        h.OnLoadFailed = [this](const std::string&, const AdErrorInfo& e) { Events.push_back("loadfail:" + e.Message); };
        h.OnDisplayFailed = [this](const std::string&, const AdErrorInfo& e, const AdInfo&) {
            Events.push_back("displayfail:" + e.Message);
        };
        // Records the network's name instead of the unit, which is why tests expect
        // "hidden:DesktopClip".
        h.OnHidden = [this](const std::string&, const AdInfo& i) { Events.push_back("hidden:" + i.NetworkName); };
        h.OnRewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) { Events.push_back("reward"); };
        h.OnClicked = [this](const std::string&, const AdInfo&) { Events.push_back("clicked"); };
        return h;
    }
};

struct DesktopAdSdkTest : ::testing::Test {
    DesktopAdMediationSdk sdk;
    Recorder rec;
    double now = 0;
    void SetUp() override {
        sdk.AddRewardedAdHandlers(rec.Handlers());
        sdk.SetSdkKey("key");
        sdk.InitializeSdk();
        // Initialization takes effect on a tick, so one without any passing time completes it.
        Tick(0);
    }
    // Takes the seconds to add and passes on the running total, since the sdk expects a point in
    // time and not a step.
    void Tick(double dt) { now += dt; sdk.Tick(now); }
    void LoadReady() {
        sdk.LoadRewardedAd("unit");
        Tick(DesktopAdMediationSdk::LoadSeconds);
        ASSERT_TRUE(sdk.IsRewardedAdReady("unit"));
        // Drops "loaded:unit", so that a test sees only the events of its own actions.
        rec.Events.clear();
    }
};

TEST(DesktopAdSdk, RefusesToStartWithoutAKeyAndStartsWithOne) {
    DesktopAdMediationSdk sdk;
    int initialized = 0;
    sdk.AddInitializedHandler([&] { ++initialized; });
    // Without a key the attempt has no effect, and the tick after it does not change that. A later
    // attempt with a key still works.
    sdk.InitializeSdk();
    sdk.Tick(1);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.SetSdkKey("k");
    sdk.InitializeSdk();
    EXPECT_FALSE(sdk.IsInitialized()); // only from the next tick, as the service answers later
    sdk.Tick(2);
    EXPECT_TRUE(sdk.IsInitialized());
    // One call in all: the refused attempt did not count.
    EXPECT_EQ(initialized, 1);
}

TEST_F(DesktopAdSdkTest, LoadTakesItsTimeThenTheAdIsReadyForItsUnitOnly) {
    sdk.LoadRewardedAd("unit");
    Tick(DesktopAdMediationSdk::LoadSeconds / 2);
    EXPECT_FALSE(sdk.IsRewardedAdReady("unit"));
    // By now one and a half load times have passed since the request.
    Tick(DesktopAdMediationSdk::LoadSeconds);
    EXPECT_TRUE(sdk.IsRewardedAdReady("unit"));
    EXPECT_FALSE(sdk.IsRewardedAdReady("other"));
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"loaded:unit"}));
}

TEST_F(DesktopAdSdkTest, WatchedToTheEndRewardsThenHides) {
    LoadReady();
    sdk.ShowRewardedAd("unit");
    EXPECT_TRUE(sdk.IsClipPlaying());
    // Showing uses the ad up, so the unit is no longer ready while its clip plays.
    EXPECT_FALSE(sdk.IsRewardedAdReady("unit"));
    Tick(DesktopAdMediationSdk::ClipSeconds - 0.1);
    EXPECT_TRUE(rec.Events.empty());
    EXPECT_NEAR(sdk.ClipRemainingSeconds(), 0.1, 1e-9);
    // A click is reported and does not end the clip: the reward still follows at its end.
    sdk.ClickClip();
    // The remaining 0.1 seconds reach the end of the clip, where the reward is reported before the
    // hiding.
    Tick(0.1);
    EXPECT_FALSE(sdk.IsClipPlaying());
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"clicked", "reward", "hidden:DesktopClip"}));
}

TEST_F(DesktopAdSdkTest, ClosedEarlyHidesWithoutReward) {
    LoadReady();
    sdk.ShowRewardedAd("unit");
    Tick(1);
    sdk.CloseClip();
    Tick(0.01);
    // A full clip length goes by after closing, to show that neither a late reward nor a second
    // hidden event follows.
    Tick(DesktopAdMediationSdk::ClipSeconds);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"hidden:DesktopClip"}));
}

TEST_F(DesktopAdSdkTest, FailuresAreReportedAsEvents) {
    struct Case {
        const char* Name;
        std::function<void(DesktopAdMediationSdk&)> Act;
        std::string Expected;
    };
    // No ad has been loaded in this test, so both show cases fail for want of a ready one.
    const Case cases[] = {
        {"empty unit load", [](auto& s) { s.LoadRewardedAd(""); }, "loadfail:Ad unit id is empty"},
        {"show before load", [](auto& s) { s.ShowRewardedAd("unit"); }, "displayfail:Ad is not ready"},
        {"show of another unit", [](auto& s) { s.ShowRewardedAd("other"); }, "displayfail:Ad is not ready"},
    };
    for (const auto& c : cases) {
        rec.Events.clear();
        c.Act(sdk);
        // Gives the sdk a tick in which to deliver the event before the list is compared.
        Tick(0.01);
        EXPECT_EQ(rec.Events, (std::vector<std::string>{c.Expected})) << c.Name;
    }
}

TEST_F(DesktopAdSdkTest, ASecondShowWhileTheClipPlaysFailsAndLeavesTheClip) {
    LoadReady();
    sdk.ShowRewardedAd("unit");
    // The unit is not ready at this point either, but the playing clip decides the message:
    // "Another ad is showing" and not "Ad is not ready".
    sdk.ShowRewardedAd("unit");
    Tick(DesktopAdMediationSdk::ClipSeconds);
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"displayfail:Another ad is showing", "reward", "hidden:DesktopClip"}));
}

} // namespace
