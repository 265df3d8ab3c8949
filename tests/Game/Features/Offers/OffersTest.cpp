// Offers in a whole session on a fake clock: availability by trigger and lifetime,
// takes and their prices, pauses and recharges at local times of day, and what the
// manager announces and reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Game/Ads/GameAdManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/OffersDefinitions.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/RewardedAdDouble.h"
#include "AppSystems/Services/ServiceDoubles.h"

using namespace Game;
using namespace Game::Testing;
using Definitions::Offers::OfferPriceType;

namespace {

// The fake clock and the stored offer timestamps count milliseconds, while the definitions give
// seconds, so a LifetimeSeconds of 3600 equals Hour here.
constexpr std::int64_t Second = 1000;
constexpr std::int64_t Hour = 3600 * Second;

// The process's time zone for one test, put back afterwards.
class TimeZone {
public:
    // The old value is copied into a string before setenv, because the pointer getenv returns may
    // no longer be valid once the variable is overwritten. The C library's local time functions
    // follow the new zone reliably only after tzset.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which the destructor restores with unsetenv. A variable
    // that was set but blank is a different state and is put back as it was.
    std::optional<std::string> _old;
};

class OffersTest : public ::testing::Test {
protected:
    void Load() { App.LoadGame(); }
    OffersLogicManager& Offers() { return *App.Offers; }
    OfferLogic& Get(const std::string& id) { return Offers().GetOffer(id); }
    double Hard() { return App.Get<CurrencyLogicManager>().GetValue("Hard"); }
    // Writes the rank straight into the data and then raises the event by hand, so listeners run
    // inside this call and tests need no frame before checking the result.
    void ReachRank(int rank) {
        auto& ranks = App.Get<RanksLogicManager>();
        ranks.Data().Rank = rank;
        ranks.OnRankChanged.Invoke();
    }
    // The take's answer; fails the test when the handler is not called at once.
    bool Take(const std::string& id) {
        // Optional rather than bool, so a handler that was never called is told apart from one
        // that answered false.
        std::optional<bool> result;
        Get(id).Purchase([&](bool ok) { result = ok; });
        EXPECT_TRUE(result.has_value()) << id;
        return result.value_or(false);
    }

    // Declared before App because members are initialised in this order and App's initialiser
    // reads Defs. Tests that edit the definitions do so before Load.
    std::shared_ptr<Definitions::DefinitionsHolder> Defs = OffersDefinitions();
    GameFixture App{"offers", Defs};
};

TEST_F(OffersTest, ALifetimeCountsFromTheFirstAvailabilityAcrossRestarts) {
    Load();
    OfferLogic& life = Get("Life");
    const std::int64_t enabledAt = life.Data().FirstEnableTimestampMs;
    ASSERT_NE(enabledAt, 0);
    // ExpirationTime is the time left in milliseconds, not an instant, so the current clock is
    // subtracted.
    EXPECT_EQ(life.ExpirationTime(), enabledAt + Hour - App.DeviceClockMs);
    EXPECT_TRUE(life.IsActive());
    // Thirty days do not fit 32-bit milliseconds.
    EXPECT_EQ(Get("Long").ExpirationTime(), Get("Long").Data().FirstEnableTimestampMs + 30LL * 24 * Hour - App.DeviceClockMs);

    std::vector<std::string> expired;
    Offers().OnOfferExpired.Subscribe([&](std::string id) { expired.push_back(id); });
    // Frames move the fake clock too, so the 100 ms left must outlast the one frame run before the
    // check. The end itself is exclusive: at exactly enabledAt + Hour the offer has expired.
    App.DeviceClockMs = enabledAt + Hour - 100;
    App.Frames(1);
    EXPECT_TRUE(life.IsActive());
    App.DeviceClockMs = enabledAt + Hour;
    App.Frames(1);
    EXPECT_EQ(expired, std::vector<std::string>{"Life"});
    EXPECT_FALSE(life.IsActive());
    EXPECT_FALSE(Take("Life"));  // an expired offer is not sold
    EXPECT_EQ(Hard(), 0);

    struct Case {
        std::int64_t restartAt;
        bool active;
    };
    // Both cases keep the original first-enable stamp. Restarting after half an hour leaves 30 of
    // the 60 minutes, and restarting after two hours finds the offer over. The clock is set before
    // Load so that the new session starts at the chosen time.
    for (Case c : {Case{enabledAt + Hour / 2, true}, Case{enabledAt + 2 * Hour, false}}) {
        App.Saves->SaveData();
        App.Restart();
        App.DeviceClockMs = c.restartAt;
        Load();
        EXPECT_EQ(Get("Life").IsActive(), c.active) << c.restartAt;
        EXPECT_EQ(Get("Life").Data().FirstEnableTimestampMs, enabledAt);
        if (c.active) {
            EXPECT_NEAR(static_cast<double>(Get("Life").ExpirationTime()), Hour / 2.0, 100.0);
        }
    }
}

TEST_F(OffersTest, AOneTimeOfferSellsOnceARepeatableOneAfterEachPause) {
    Load();
    App.Get<CurrencyLogicManager>().Add("Soft", 150, "test");
    int bought = 0;
    Get("Life").OnOfferBought.Subscribe([&] { ++bought; });
    EXPECT_TRUE(Take("Life"));
    EXPECT_EQ(Hard(), 1);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(Get("Life").IsActive());
    EXPECT_FALSE(Take("Life"));
    EXPECT_EQ(Hard(), 1);
    // The take is in the stored profile with its grant.
    App.Restart();
    Load();
    EXPECT_EQ(Get("Life").Data().Purchase.PurchasesAmount, 1);
    EXPECT_EQ(Hard(), 1);
    EXPECT_FALSE(Get("Life").IsActive());

    EXPECT_TRUE(Take("Repeat"));
    // Both sides of the pause are measured from the stored time of the take: 599 s later is still
    // on cooldown, 600 s is not. No frames run in between, so the answer follows the clock
    // directly.
    const std::int64_t firstTake = Get("Repeat").LastPurchaseTimestamp();
    EXPECT_EQ(Hard(), 5);
    // Being active and being on cooldown are separate states: a repeatable offer stays active
    // during its pause, and only the take is refused.
    EXPECT_TRUE(Get("Repeat").IsActive());
    App.DeviceClockMs = firstTake + 599 * Second;
    EXPECT_TRUE(Get("Repeat").IsOnCooldown());
    EXPECT_FALSE(Take("Repeat"));
    EXPECT_EQ(App.Get<CurrencyLogicManager>().GetValue("Soft"), 50);  // nothing charged
    App.DeviceClockMs = firstTake + 600 * Second;
    EXPECT_FALSE(Get("Repeat").IsOnCooldown());
    EXPECT_FALSE(Take("Repeat"));  // 50 "Soft" of 100: not paid, nothing granted or counted
    EXPECT_EQ(Hard(), 5);
    EXPECT_EQ(Get("Repeat").Data().Purchase.PurchasesAmount, 1);
}

TEST_F(OffersTest, TakesRefillAtLocalTimesOfDayWithoutAccumulating) {
    // Set before Load, because the first recharge time is already worked out in local time when
    // the session loads. In POSIX zone strings the sign is reversed, so -3 lies east of UTC.
    TimeZone zone("XYZ-3");  // UTC+3
    // 2024-05-01 10:00 local.
    const std::int64_t tenLocal = 1714546800000;
    App.DeviceClockMs = tenLocal;
    Load();
    OfferLogic& offer = Get("Recharge");
    EXPECT_EQ(offer.Data().ConsumesLeft, 3);
    // 10:00 falls between the two refill times, 09:00 and 21:00, so the next one is 11 hours away.
    const std::int64_t ninePmLocal = tenLocal + 11 * Hour;
    EXPECT_EQ(offer.Data().NextRechargeTimestampMs, ninePmLocal);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Take("Recharge"));
    EXPECT_TRUE(offer.IsOnRechargeTimeout());
    EXPECT_FALSE(Take("Recharge"));
    EXPECT_EQ(Hard(), 15);
    EXPECT_EQ(Helpers::DateTimeExtensions::ToUnixMilliseconds(offer.GetNextAvailableTime()), ninePmLocal);

    // One frame from here still ends before 21:00, and the three that follow carry the clock past
    // it, which brings the refill.
    App.DeviceClockMs = ninePmLocal - 50;
    App.Frames(1);
    EXPECT_TRUE(offer.IsOnCooldown());
    App.Frames(3);
    EXPECT_EQ(offer.Data().ConsumesLeft, 3);
    // The next refill is 09:00 local the next day, past local midnight.
    const std::int64_t nineAmLocal = ninePmLocal + 12 * Hour;
    EXPECT_EQ(offer.Data().NextRechargeTimestampMs, nineAmLocal);
    // Leaves 2 of 3, so the checks below can tell the outcomes apart: 2 means no refill at
    // midnight, 3 a refill at 09:00, and 5 would mean that takes were added up.
    EXPECT_TRUE(Take("Recharge"));
    App.DeviceClockMs = ninePmLocal + 3 * Hour + 1000;  // 00:00 local has passed
    App.Frames(1);
    EXPECT_EQ(offer.Data().ConsumesLeft, 2);
    App.DeviceClockMs = nineAmLocal;
    App.Frames(1);
    EXPECT_EQ(offer.Data().ConsumesLeft, 3);  // refilled, not added to
}

TEST_F(OffersTest, AnAdPriceIsPaidOnlyByACompletedAd) {
    Load();
    EXPECT_FALSE(Take("Ad"));  // no ad manager: not offered
    RewardedAdScope ads;
    std::optional<bool> result;
    Get("Ad").Purchase([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());  // nothing on the caller's word
    // The second request is answered false at once, while the first handler stays unanswered until
    // its own ad ends.
    EXPECT_FALSE(Take("Ad"));          // its ad is still showing
    ads.Service->Fail();
    EXPECT_EQ(result, false);
    EXPECT_EQ(Hard(), 0);
    result.reset();
    Get("Ad").Purchase([&](bool ok) { result = ok; });
    ads.Service->Complete();
    EXPECT_EQ(result, true);
    EXPECT_EQ(Hard(), 6);
    EXPECT_EQ(App.Sent->Last("rv_finish", "placement"), "offer_ad");

    // Takes that need no ad read as free, then the price is an ad again.
    Get("Ad").AddNoAdsAttempts(2);
    // Each free take uses up one attempt and grants 6, so Hard goes from 6 to 18. The empty
    // Pending list afterwards shows that neither take requested an ad.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Get("Ad").GetPriceType(), OfferPriceType::Free);
        EXPECT_TRUE(Take("Ad"));
    }
    EXPECT_EQ(Get("Ad").GetPriceType(), OfferPriceType::Ad);
    EXPECT_EQ(Hard(), 18);
    EXPECT_TRUE(ads.Service->Pending.empty());
}

TEST_F(OffersTest, ARealMoneyOrUnknownPriceIsNeverGranted) {
    // Added before Load so the session builds it. Its price type is a bare number cast to the
    // enum, and the take must be refused at once, like the real-money one.
    Defs->Offers->Offers["Odd"] = Offer(static_cast<OfferPriceType>(7), 9);
    Load();
    EXPECT_FALSE(Take("Money"));
    EXPECT_FALSE(Take("Odd"));
    EXPECT_EQ(Hard(), 0);
    EXPECT_EQ(Get("Money").Data().Purchase.PurchasesAmount, 0);
    EXPECT_FALSE(Offers().CheckAnyOfferReady({"Money"}));
}

TEST_F(OffersTest, ATriggeredOfferIsAnnouncedWhenItsRankComesAndSoldOnlyThen) {
    std::vector<std::string> enabled;
    App.Controller->OnGameLoadedNoLobby.Subscribe([&] {
        // Subscribed before the offers are built: the ones enabled at once are not announced.
        Offers().OnOfferEnabled.Subscribe([&](std::string id) { enabled.push_back(id); });
    });
    Load();
    EXPECT_TRUE(enabled.empty());
    EXPECT_FALSE(Get("Forever").IsActive());
    EXPECT_FALSE(Offers().IsOneTimeOfferReady("Forever"));
    // Ready counts the price and the cooldown only.
    EXPECT_TRUE(Offers().CheckAnyOfferReady({"Forever"}));
    // "Repeat" is not ready because there is no "Soft" to pay its 100. An unknown id counts as not
    // ready here, whereas TrackOfferShowed throws for one.
    EXPECT_FALSE(Offers().CheckAnyOfferReady({"Repeat", "Unknown"}));
    EXPECT_FALSE(Take("Forever"));
    EXPECT_EQ(Hard(), 0);

    ReachRank(2);
    EXPECT_EQ(enabled, std::vector<std::string>{"Forever"});
    EXPECT_TRUE(Offers().IsOneTimeOfferReady("Forever"));
    std::vector<std::string> permanent;
    for (OfferLogic* o : Offers().ActivePermanentOffers()) permanent.push_back(o->Id());
    // "Repeat" is active and has no lifetime either, yet it is not listed; its definition is
    // neither one-time nor on the carousel.
    EXPECT_EQ(permanent, std::vector<std::string>{"Forever"});
    std::vector<std::string> temporary;
    for (OfferLogic* o : Offers().ActiveTemporaryOffers()) temporary.push_back(o->Id());
    // "Long" is listed although it is not on the carousel. The comparison also fixes the order of
    // the two.
    EXPECT_EQ(temporary, (std::vector<std::string>{"Life", "Long"}));
    EXPECT_TRUE(Take("Forever"));
    EXPECT_EQ(Hard(), 3);
}

TEST_F(OffersTest, NoAdsCountsTheNoAdsOfferAsBought) {
    Defs->Offers->Offers["NoAds"] = Offer(OfferPriceType::Free, 0);
    Defs->Offers->Offers["NoAds"].IsOneTimeOffer = true;
    Load();
    RewardedAdScope ads;
    // The flag alone makes the offer read as bought and inactive, with no Purchase call. Once it
    // is cleared, the purchase count reads 0.
    ads.Ads->SetNoAds(true);
    EXPECT_TRUE(ads.Ads->HasNoAds());
    EXPECT_TRUE(Get("NoAds").IsBoughtOnce());
    EXPECT_FALSE(Get("NoAds").IsActive());
    ads.Ads->SetNoAds(false);
    EXPECT_FALSE(ads.Ads->HasNoAds());
    EXPECT_EQ(Get("NoAds").Data().Purchase.PurchasesAmount, 0);
}

TEST_F(OffersTest, ShowsAndClicksAreReportedWithTheSkuGroup) {
    Load();
    Offers().TrackOfferShowed("Life");
    EXPECT_EQ(App.Sent->Last("offer", "status"), "show");
    Offers().TrackOfferClicked("Repeat");
    EXPECT_EQ(App.Sent->Last("offer", "status"), "click");
    EXPECT_EQ(App.Sent->Last("offer", "sku_group"), "group");
    EXPECT_THROW(Offers().TrackOfferShowed("Unknown"), platform::KeyNotFoundException);
}

// Counts the openings and completes each one inside the call, so no opening is left waiting for a
// player to close it.
class RecordingOpeningDialog : public ILootBoxOpeningDialog {
public:
    void ShowLootBoxOpening(std::shared_ptr<ILootBoxOpeningConfig>, std::function<void()> onComplete) override {
        ++Shown;
        onComplete();
    }
    int Shown = 0;
};

TEST_F(OffersTest, LootBoxesAnOfferGaveAreShownOnceTheTutorialEnds) {
    auto box = std::make_shared<Definitions::Rewards::LootBoxRewardDef>();
    box->LootBoxId = "Box";
    // Added before Load, next to the 4 "Hard" that "Repeat" already grants, so one take gives
    // both.
    Defs->Offers->Offers["Repeat"].Rewards.push_back(box);
    Load();
    auto dialog = std::make_shared<RecordingOpeningDialog>();
    auto tutorial = std::make_shared<AppSystems::Testing::HardTutorialDouble>();
    tutorial->Running = true;
    AppSystems::DependencyScope::AddGameChildScope([&](AppSystems::ContainerBuilder& b) {
        b.RegisterInstance<ILootBoxOpeningDialog>(dialog);
        b.RegisterInstance<AppSystems::IHardTutorialService>(tutorial);
    });
    App.Get<CurrencyLogicManager>().Add("Soft", 100, "test");
    // An assertion, because after a refused take the zero count below would pass without proving
    // that the tutorial holds the box back.
    ASSERT_TRUE(Take("Repeat"));
    App.Frames(3);
    EXPECT_EQ(dialog->Shown, 0);
    tutorial->Running = false;
    // Clearing the flag raises no event, so the waiting box has to be picked up by a frame, and
    // one is enough.
    App.Frames(1);
    EXPECT_EQ(dialog->Shown, 1);
}

} // namespace
