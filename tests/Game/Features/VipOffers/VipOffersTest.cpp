// VIP offers in a whole session: the cycle on game time, the first offer before any
// claim, claims (free or after an ad) and turn-downs with their counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/OffersDefinitions.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/RewardedAdDouble.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Random/Random.h"

using namespace Game;
using namespace Game::Testing;

namespace {

class VipOffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        Vip().OnOfferActivated.Subscribe([this](std::string id) { Activated.push_back(id); });
        Vip().OnOfferProcessed.Subscribe([this](std::string id) { Processed.push_back(id); });
        Vip().OnOfferRejected.Subscribe([this](std::string id) { Rejected.push_back(id); });
        App.Context->GameData->Statistics.SoftSpend = 1000;
    }
    VipOffersLogicManager& Vip() { return App.Get<VipOffersLogicManager>(); }
    void Enable() {
        auto& ranks = App.Get<RanksLogicManager>();
        ranks.Data().Rank = 3;
        ranks.OnRankChanged.Invoke();
    }
    // Runs game time until the next offer arrives.
    std::string NextOffer() {
        const size_t before = Activated.size();
        for (int i = 0; i < 2000 && Activated.size() == before; ++i) App.Frames(1, 0.1);
        return Activated.size() > before ? Activated.back() : "";
    }
    double Soft() { return App.Get<CurrencyLogicManager>().GetValue("Soft"); }
    std::int64_t Rejects(const std::string& id) {
        auto it = Vip().Data().VipOffers.find(id);
        if (it == Vip().Data().VipOffers.end()) return -1;
        return dynamic_cast<VipOfferSoftData&>(*it->second).RejectsCount;
    }
    double Offered(const std::string& id) {
        auto reward = Vip().GetVipOfferRewardInfo(id);
        return dynamic_cast<const CurrencyRewardInfo&>(*reward).Amount();
    }

    GameFixture App{"vip", OffersDefinitions()};
    std::vector<std::string> Activated, Processed, Rejected;
};

TEST_F(VipOffersTest, TurnDownsRaiseTheSoftGiftUntilAClaimResetsIt) {
    struct Case {
        std::int64_t rejects;
        double soft;
    };
    for (Case c : {Case{0, 50}, Case{1, 50}, Case{2, 100}, Case{3, 100}, Case{4, 200}, Case{9, 200}}) {
        Vip().Data().VipOffers["Soft"] = std::make_shared<VipOfferSoftData>();
        dynamic_cast<VipOfferSoftData&>(*Vip().Data().VipOffers["Soft"]).RejectsCount = c.rejects;
        EXPECT_DOUBLE_EQ(Offered("Soft"), c.soft) << c.rejects;
    }
    EXPECT_THROW(Vip().GetVipOfferRewardInfo("Unknown"), platform::KeyNotFoundException);
    auto booster = Vip().GetVipOfferRewardInfo("Boost");
    EXPECT_EQ(dynamic_cast<const BoosterRewardInfo&>(*booster).BoosterId(), "Rush");
}

TEST_F(VipOffersTest, BeforeTheFirstClaimEveryOfferIsTheSoftOneAndTimeoutsCountAsTurnDowns) {
    EXPECT_EQ(NextOffer(), "");  // locked until rank 3
    Enable();
    EXPECT_TRUE(Vip().IsVipOffersEnabled());
    // Weight 0, yet first while nothing was claimed; each timeout turns it down.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(NextOffer(), "Soft");
        EXPECT_TRUE(Vip().CurrentOfferIsActive());
        for (int f = 0; f < 400 && Processed.size() < static_cast<size_t>(i); ++f) App.Frames(1, 0.1);
        EXPECT_EQ(Rejects("Soft"), i);
        EXPECT_FALSE(Vip().CurrentOfferId().has_value());
    }
    EXPECT_EQ(Rejected, (std::vector<std::string>{"Soft", "Soft"}));
    EXPECT_NE(App.Store->GetString("Profile").find("\"RejectsCount\": 2"), std::string::npos);

    // A claim for an ad grants only from the ad's reward, ends the wait at once and resets the count.
    ASSERT_EQ(NextOffer(), "Soft");
    EXPECT_FALSE(Vip().ApplyOfferReward("Soft"));  // not free: an ad is needed
    RewardedAdScope ads;
    ASSERT_TRUE(Vip().ApplyOfferRewardForAd("Soft"));
    EXPECT_EQ(Soft(), 0);
    EXPECT_FALSE(Vip().RejectOffer("Soft"));  // its ad is showing
    ads.Service->Complete();
    EXPECT_DOUBLE_EQ(Soft(), 100);  // two turn-downs: 10 %
    EXPECT_EQ(App.Sent->Last("rv_finish", "placement"), "vip_offer");
    EXPECT_EQ(Rejects("Soft"), 0);
    EXPECT_TRUE(Vip().Data().FirstOfferProcessed);
    App.Frames(1);
    EXPECT_EQ(Processed.size(), 3u);
    EXPECT_FALSE(Vip().ApplyOfferRewardForAd("Soft"));  // no longer the current offer
    EXPECT_FALSE(Vip().RejectOffer("Soft"));
    EXPECT_EQ(Rejects("Soft"), 0);

    // After the first claim the weights decide: only the booster has one.
    EXPECT_EQ(NextOffer(), "Boost");
    EXPECT_TRUE(Vip().RejectOffer("Boost"));
    EXPECT_EQ(Rejects("Soft"), 0);
    EXPECT_EQ(Rejected.back(), "Boost");
}

TEST_F(VipOffersTest, TheTutorialHoldsAFreeOfferUntilItIsClaimed) {
    Enable();
    ASSERT_EQ(NextOffer(), "Soft");
    Vip().TutorialSetCurrentOfferFreeAndHold();
    EXPECT_TRUE(Vip().CheckCurrentVipOfferIsFree());
    App.Frames(600, 0.1);  // twice the active time: held, never timed out
    EXPECT_TRUE(Vip().CurrentOfferIsActive());
    EXPECT_TRUE(Processed.empty());
    EXPECT_FALSE(Vip().ApplyOfferReward("Boost"));  // not the current offer
    EXPECT_TRUE(Vip().ApplyOfferReward("Soft"));
    EXPECT_DOUBLE_EQ(Soft(), 50);
    EXPECT_FALSE(Vip().CheckCurrentVipOfferIsFree());
    App.Frames(1);
    EXPECT_EQ(Processed, std::vector<std::string>{"Soft"});
    EXPECT_TRUE(Rejected.empty());

    // A booster claim adds the booster and runs it.
    ASSERT_EQ(NextOffer(), "Boost");
    Vip().TutorialSetCurrentOfferFreeAndHold();
    EXPECT_TRUE(Vip().ApplyOfferReward("Boost"));
    EXPECT_TRUE(App.Get<BoostersLogicManager>().CheckIsBoosterActive("Rush"));
}

} // namespace
