// The lobby's offer slots: the temporary slot shows the carousel offer that runs out
// first, the permanent slot a random carousel offer without lifetime, and both pick
// again when their offer is bought or expires and on their named timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSystems/AppTime/TimersManager.h"
#include "Game/Features/OffersDefinitions.h"
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"
#include "Game/Features/Ranks/RanksLogicManager.h"

using namespace Game;
using namespace Game::Testing;
using AppSystems::TimerConstants;
using Definitions::Offers::OfferPriceType;

namespace {

constexpr std::int64_t Minute = 60000;

Definitions::Offers::OfferDef OneTime(int lifetimeSeconds, bool carousel) {
    auto def = Offer(OfferPriceType::Free, 1);
    def.IsOneTimeOffer = true;
    def.HasLifetime = lifetimeSeconds > 0;
    def.LifetimeSeconds = lifetimeSeconds;
    def.ShowOnMainScreenCarousel = carousel;
    return def;
}

class OffersShowcaseTest : public ::testing::Test {
protected:
    void Load() {
        App.LoadGame();
        Showcase().UpdateTemporaryShowcase.Subscribe([this](OfferLogic* o) { Temporary.push_back(Name(o)); });
        Showcase().UpdatePermanentShowcase.Subscribe([this](OfferLogic* o) { Permanent.push_back(Name(o)); });
    }
    static std::string Name(OfferLogic* offer) { return offer ? offer->Id() : "none"; }
    OffersShowcaseLogic& Showcase() { return App.Get<OffersShowcaseLogic>(); }
    bool Take(const std::string& id) {
        bool result = false;
        App.Offers->GetOffer(id).Purchase([&](bool ok) { result = ok; });
        return result;
    }
    std::int64_t TimerTarget(const char* id) { return App.Context->GameData->TimersData.Timers.at(id).TargetTimestampMs; }

    std::shared_ptr<Definitions::DefinitionsHolder> Defs = [] {
        auto defs = OffersDefinitions();
        defs->Offers->Offers = {};
        return defs;
    }();
    GameFixture App{"showcase", Defs};
    std::vector<std::string> Temporary, Permanent;
};

TEST_F(OffersShowcaseTest, TheTemporarySlotShowsTheOfferThatRunsOutFirst) {
    auto& offers = Defs->Offers->Offers;
    offers["Ten"] = OneTime(600, true);
    offers["Five"] = OneTime(300, true);
    offers["Hidden"] = OneTime(60, false);  // off the carousel, though it runs out first
    Load();
    Showcase().ChangeShowcaseTemporary();
    EXPECT_EQ(Temporary, std::vector<std::string>{"Five"});
    // The timer is the shown offer's expiry instant.
    const auto& five = App.Offers->GetOffer("Five");
    EXPECT_EQ(TimerTarget(TimerConstants::ShowcaseRefreshTemporary), five.Data().FirstEnableTimestampMs + 5 * Minute);

    ASSERT_TRUE(Take("Five"));
    EXPECT_EQ((std::vector<std::string>{"Five", "Ten"}), Temporary);
    // "Ten" runs out: its expiry and then its timer pick again; nothing is left.
    App.DeviceClockMs = App.Offers->GetOffer("Ten").Data().FirstEnableTimestampMs + 10 * Minute;
    App.Frames(2);
    ASSERT_GE(Temporary.size(), 3u);
    EXPECT_EQ(Temporary.back(), "none");
    const std::int64_t kept = TimerTarget(TimerConstants::ShowcaseRefreshTemporary);
    Showcase().ChangeShowcaseTemporary();
    EXPECT_EQ(TimerTarget(TimerConstants::ShowcaseRefreshTemporary), kept);  // not re-armed without an offer
}

TEST_F(OffersShowcaseTest, ThePermanentSlotDrawsEveryMinuteAndWhenItsOfferIsBought) {
    auto& offers = Defs->Offers->Offers;
    offers["A"] = OneTime(0, true);
    offers["B"] = OneTime(0, true);
    offers["Gated"] = OneTime(0, true);
    offers["Gated"].UnlockGameEventTrigger = std::make_shared<Definitions::GameEvents::RankReachedGameEventTriggerDef>(2);
    Load();
    Showcase().ChangeShowcasePermanent();
    ASSERT_EQ(Permanent.size(), 1u);
    const std::string first = Permanent.back();
    EXPECT_TRUE(first == "A" || first == "B") << first;
    EXPECT_EQ(TimerTarget(TimerConstants::ShowcaseRefreshPermanent), App.DeviceClockMs + Minute);

    // A minute later the timer draws again, once.
    App.DeviceClockMs += Minute;
    App.Frames(2);
    EXPECT_EQ(Permanent.size(), 2u);
    App.Frames(2);
    EXPECT_EQ(Permanent.size(), 2u);

    ASSERT_TRUE(Take(Permanent.back()));
    ASSERT_EQ(Permanent.size(), 3u);
    const std::string other = Permanent[1] == "A" ? "B" : "A";
    EXPECT_EQ(Permanent.back(), other);
    EXPECT_EQ(TimerTarget(TimerConstants::ShowcaseRefreshPermanent), App.DeviceClockMs + Minute);
    // An offer without lifetime becoming available draws at once.
    auto& ranks = App.Get<RanksLogicManager>();
    ranks.Data().Rank = 2;
    ranks.OnRankChanged.Invoke();
    ASSERT_EQ(Permanent.size(), 4u);
    ASSERT_TRUE(Take(Permanent.back()));
    ASSERT_TRUE(Take(Permanent.back()));
    EXPECT_EQ(Permanent.back(), "none");
    EXPECT_EQ(TimerTarget(TimerConstants::ShowcaseRefreshPermanent), App.DeviceClockMs + Minute);  // re-armed anyway
}

} // namespace
