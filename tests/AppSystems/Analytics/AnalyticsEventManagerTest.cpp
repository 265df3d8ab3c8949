/*
 * Checks which analytics events leave the manager, with what names and parameters, and in what
 * order. Events travel from AnalyticsEventManager through MultiSendAnalyticsManager to a backend
 * that only records them, and the tests read that record. The fixture supplies a profile with a
 * fixed rank and play time, because the manager adds those to the events as common parameters. The
 * last test works on the sending layer alone, with sending switched on and off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Base/Exceptions.h"
#include "Helpers/CryptoHelper.h"

using namespace AppSystems;

namespace {

// Stands in for a real analytics backend: it keeps the events in order of arrival and counts the
// SDK starts.
class RecordingBackend : public IAnalyticsBackend {
public:
    std::vector<AnalyticsEvent> Events;
    int Inits = 0;
    void SendEvent(const AnalyticsEvent& e) override { Events.push_back(e); }
    void InitSdk() override { ++Inits; }
};

// "key=value" for every parameter, common ones included.
std::vector<std::string> Flat(const AnalyticsEvent& e) {
    // Keeps the parameters in the order of the event's content, so comparing the result checks the
    // order as well as the values.
    std::vector<std::string> out;
    for (const auto& [k, v] : e.Content()) out.push_back(k + "=" + AnalyticsValueText(v));
    return out;
}

// The order of the members matters: the backend exists before the sender built on it, and the
// manager, which is given pointers to the sender and the context, is declared last and so
// destroyed first.
struct AnalyticsFixture : ::testing::Test {
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    MultiSendAnalyticsManager multiSend{true, backend};
    GameContext context;
    std::unique_ptr<AnalyticsEventManager> analytics;
    void SetUp() override {
        context.GameData = std::make_shared<GameData>();
        context.GameData->Ranks.Rank = 7;
        // One millisecond short of two seconds: the expected "time=1" shows that the time is cut
        // down to whole seconds, not rounded.
        context.GameData->Time.TotalTimeInGameMs = 1999;
        analytics = std::make_unique<AnalyticsEventManager>(&multiSend, &context);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : backend->Events) n.push_back(e.Name());
        return n;
    }
};

// Table test: each case calls one Track method and lists the event's name and own parameters,
// without the common ones. A new event gets covered by adding a row. Rows that expect no
// parameters of their own still have the common ones checked.
TEST_F(AnalyticsFixture, EveryEventHasItsNameAndParametersThenTheCommonOnes) {
    struct Case {
        std::function<void(AnalyticsEventManager&)> Track;
        std::string Name;
        std::vector<std::string> Own;
    };
    const std::vector<Case> cases = {
        {[](auto& a) { a.TrackTutorialProcess(3, "main_2"); }, "tutorial", {"step=3", "step_name=main_2"}},
        {[](auto& a) { a.TrackTutorialFinish(); }, "tutorial_finish", {}},
        {[](auto& a) { a.TrackSoftTutorialProcess("soft", 4, "soft_1"); }, "soft_tutorial",
         {"tutorial_name=soft", "step=4", "step_name=soft_1"}},
        {[](auto& a) { a.TrackManagerCardGet("Bob", 2, 5, "loot"); }, "card_get",
         {"character_name=Bob", "value=2", "total=5", "placement=loot", "placement_type=main"}},
        {[](auto& a) { a.TrackCharacterUpgrade("Bob", 3); }, "character_upgrade",
         {"character_name=Bob", "character_level=3"}},
        {[](auto& a) { a.TrackSessionStart(12.5, 1e20); }, "session_start",
         {"hard_currency=12.5", "soft_currency=1e+20"}},
        {[](auto& a) { a.TrackRewardedAdButtonShowed("booster"); }, "rv_show", {"placement=booster", "placement_type=main"}},
        {[](auto& a) { a.TrackRewardedAdClick("vip_offer"); }, "rv_click", {"placement=vip_offer", "placement_type=main"}},
        {[](auto& a) { a.TrackRewardedAdStart("booster"); }, "rv_start", {"placement=booster", "placement_type=main"}},
        {[](auto& a) { a.TrackRewardedAdSuccess(1, "booster"); }, "rv_finish", {"placement=booster", "placement_type=main"}},
        {[](auto& a) { a.TrackRewardedAdSuccessNoAds("booster"); }, "rewarded_get",
         {"placement=booster", "placement_type=main"}},
        {[](auto& a) { a.TrackRewardedAdFail("booster", AdsFailedAction::Load, 204, "undefined"); }, "rv_error",
         {"placement=booster", "ErrorType=Load", "ErrorCode=204", "network=undefined"}},
        {[](auto& a) { a.TrackLevelFinished(); }, "level", {}},
        {[](auto& a) { a.TrackLevelProgress(2, "mp_2_built"); }, "level_step", {"level_sub=2", "level_sub_name=mp_2_built"}},
        {[](auto& a) { a.TrackCurrencyGet("Hard", 5, 15, "shop"); }, "currencyget",
         {"currency_type=Hard", "currency_name=Hard", "placement=shop", "value=5", "total=15", "placement_type=main"}},
        {[](auto& a) { a.TrackCurrencySpend("Hard", 5, 10, "shop", "box"); }, "currencyspend",
         {"currency_type=Hard", "currency_name=Hard", "placement=shop", "value=5", "total=10", "item=box",
          "placement_type=main"}},
        {[](auto& a) { a.TrackQuest(4, QuestStatusConstants::Complete); }, "quest",
         {"status=complete", "quest_number=4", "quest_name=4", "quest_type=main"}},
        {[](auto& a) { a.TrackOfferEvent(OfferStatusConstants::Show, "NoAds", "NoAds", "g1"); }, "offer",
         {"status=show", "offer_id=NoAds", "sku=NoAds", "sku_group=g1", "placement_type=main"}},
        {[](auto& a) { a.TrackTalentGet("up_1"); }, "talent_get", {"talent_name=up_1"}},
        {[](auto& a) { a.SendTest(); }, "test", {}},
    };
    // The session id differs from one manager to the next, so it is read from the manager under
    // test and not written into the table.
    const std::string session = "session_id=" + analytics->SessionId();
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one below proves that the call sent exactly one
        // event.
        backend->Events.clear();
        c.Track(*analytics);
        ASSERT_EQ(backend->Events.size(), 1u) << c.Name;
        EXPECT_EQ(backend->Events[0].Name(), c.Name);
        auto expected = c.Own;
        // The four common parameters must follow the event's own, in this order: session, level
        // number, level name, time. Both level values are the rank 7 set in the fixture.
        for (const auto& common : {session, std::string("level_number=7"), std::string("level_name=7"),
                                   std::string("time=1")})
            expected.push_back(common);
        EXPECT_EQ(Flat(backend->Events[0]), expected) << c.Name;
    }
}

// The count of watched ads decides which extra events follow rv_finish. Counts 10, 20 and 30 bring
// milestones, while 11 and 40 bring none. The "d0" event is sent only within the first 24 hours of
// play time: one minute before the limit it is there, at exactly 24 hours it is gone, and
// Rewarded_10 is sent either way.
TEST_F(AnalyticsFixture, WatchedAdMilestones) {
    struct Case {
        int Count;
        std::int64_t TimeInGameMs;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {10, 24LL * 3600 * 1000 - 60000, {"rv_finish", "rv_10d0", "Rewarded_10"}},
        {10, 24LL * 3600 * 1000, {"rv_finish", "Rewarded_10"}},
        {20, 0, {"rv_finish", "rv_20d0", "Rewarded_20"}},
        {30, 0, {"rv_finish", "rv_30d0", "Rewarded_30"}},
        {11, 0, {"rv_finish"}},
        {40, 0, {"rv_finish"}},
    };
    for (const auto& c : cases) {
        backend->Events.clear();
        // The manager reads the play time from the shared profile at each call, so changing it
        // here is enough and no new manager is needed.
        context.GameData->Time.TotalTimeInGameMs = c.TimeInGameMs;
        analytics->TrackRewardedAdSuccess(c.Count, "booster");
        EXPECT_EQ(Names(), c.Names) << c.Count;
        // Looks at the last event sent. When rv_finish stands alone it carries two parameters of
        // its own plus the four common ones, which makes 6; otherwise the last one is a milestone
        // with just the 4 common ones.
        EXPECT_EQ(backend->Events.back().Content().size(), c.Names.size() == 1 ? 6u : 4u); // milestones: common only
    }
}

// An empty placement throws even at a milestone count, and the "Soft" currency is skipped without
// an error, unlike the "Hard" one in the table test. The empty record covers the throwing call
// too: it sent nothing before it failed.
TEST_F(AnalyticsFixture, RefusalsAndSkips) {
    EXPECT_THROW(analytics->TrackRewardedAdSuccess(10, ""), platform::Exception);
    analytics->TrackCurrencyGet("Soft", 1, 2, "x");
    analytics->TrackCurrencySpend("Soft", 1, 2, "x", "y");
    EXPECT_TRUE(backend->Events.empty());
    // The manager holds the context, not the profile, so dropping the profile here takes effect on
    // its next call.
    context.GameData.reset();
    EXPECT_THROW(analytics->TrackLevelFinished(), platform::NullReferenceException); // needs a profile
}

// The id stays the same for all events of one manager and changes with a new one, even over the
// same sender and context. Its form is 64 lowercase hex digits, the length of a SHA-256 hash. The
// hash function itself is then checked against the well-known results for "abc" and for empty
// input.
TEST_F(AnalyticsFixture, SessionIdIsOneHashPerManager) {
    analytics->SendTest();
    analytics->SendTest();
    ASSERT_EQ(backend->Events.size(), 2u);
    // The test event has no parameters of its own, so the first entry of its content is the
    // session id.
    const auto id = AnalyticsValueText(backend->Events[0].Content()[0].second);
    EXPECT_EQ(id, AnalyticsValueText(backend->Events[1].Content()[0].second));
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    AnalyticsEventManager next(&multiSend, &context);
    EXPECT_NE(next.SessionId(), id);
    // The id's hash, over bytes.
    EXPECT_EQ(Helpers::CryptoHelper::ComputeSHA256(std::vector<uint8_t>{'a', 'b', 'c'}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Helpers::CryptoHelper::ComputeSHA256(std::vector<uint8_t>{}),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// With sending off, neither the SDK start nor the event may reach the backend. The log text is
// checked through DescribeEvent directly, so the test needs no captured log output.
TEST(MultiSendAnalytics, SendingOffNeverReachesTheBackendAndSaysSoInTheLog) {
    auto backend = std::make_shared<RecordingBackend>();
    MultiSendAnalyticsManager off(false, backend);
    off.InitAll();
    off.Send("level", {{"session_id", std::string("s")}, {"level_number", 2}});
    EXPECT_EQ(backend->Inits, 0);
    EXPECT_TRUE(backend->Events.empty());
    // With sending off, the text says so and lists each parameter on its own line. The value "{x}"
    // must come out unchanged, braces included.
    EXPECT_EQ(MultiSendAnalyticsManager::DescribeEvent(AnalyticsEvent("level", {{"a", 1}, {"b", std::string("{x}")}}), false),
              "Event level (real event sending disabled in this build) with content: \na => 1\nb => {x}\n");
    EXPECT_EQ(MultiSendAnalyticsManager::DescribeEvent(AnalyticsEvent("test"), true), "Event test");
    // The counterpart with sending on: the same InitAll call now starts the backend once, so the
    // zero above comes from the switch.
    MultiSendAnalyticsManager on(true, backend);
    on.InitAll();
    EXPECT_EQ(backend->Inits, 1);
}

} // namespace
