// The permanent bonuses: their multipliers and events, and the flags across a restart.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Starts a manager the way both halves of the test need it: the instance is built by hand,
// registered in a child scope of the game container, and only then initialised. The test buys
// bonuses through one manager, watching factors and event counts, then saves, restarts the app and
// starts a second manager over the same profile.
std::shared_ptr<PermanentOffersLogicManager> StartPermanentOffers() {
    auto manager = std::make_shared<PermanentOffersLogicManager>();
    AppSystems::DependencyScope::AddGameChildScope(
        [manager](AppSystems::ContainerBuilder& b) { b.RegisterInstance(manager); });
    manager->Init();
    return manager;
}

TEST(PermanentOffers, EachBonusDoublesOnlyItsOwnFactorAndTheFlagsSurviveARestart) {
    GameFixture app("permanent", SmallDefinitions());
    auto offers = StartPermanentOffers();
    int stats = 0, craft = 0;
    offers->OnMiningPointsStatsBonusPurchased.Subscribe([&] { ++stats; });
    offers->OnCraftUnitsProductionBonusPurchased.Subscribe([&] { ++craft; });
    EXPECT_EQ(offers->GetMiningPointsStatsMultiplier(), 1.0f);
    EXPECT_EQ(offers->GetCraftUnitsProductionMultiplier(), 1.0f);
    EXPECT_FALSE(offers->IncreasedOfflineIncomePurchased());

    offers->SetMiningPointsStatsBonusPurchased();
    EXPECT_EQ(offers->GetMiningPointsStatsMultiplier(), 2.0f);
    EXPECT_EQ(offers->GetCraftUnitsProductionMultiplier(), 1.0f);
    EXPECT_EQ(stats, 1);
    EXPECT_EQ(craft, 0);
    // The event follows the call, not a change of the flag, so subscribers must accept repeats.
    // The factor stays 2.0 and does not compound to 4.0.
    offers->SetMiningPointsStatsBonusPurchased();  // again: same data, the event once more
    EXPECT_EQ(offers->GetMiningPointsStatsMultiplier(), 2.0f);
    EXPECT_EQ(stats, 2);

    offers->SetIncreasedOfflineIncomePurchased();
    EXPECT_TRUE(offers->IncreasedOfflineIncomePurchased());
    EXPECT_EQ(craft, 0);
    offers->SetCraftUnitsProductionBonusPurchased();
    EXPECT_EQ(offers->GetCraftUnitsProductionMultiplier(), 2.0f);
    EXPECT_EQ(craft, 1);

    // Saving has to come before the restart. The second manager shares nothing with the first, so
    // its 2.0 factors can only come from the stored profile.
    app.Saves->SaveData();
    offers.reset();
    app.Restart();
    auto again = StartPermanentOffers();
    EXPECT_TRUE(again->IncreasedOfflineIncomePurchased());
    EXPECT_EQ(again->GetMiningPointsStatsMultiplier(), 2.0f);
    EXPECT_EQ(again->GetCraftUnitsProductionMultiplier(), 2.0f);
}

} // namespace
