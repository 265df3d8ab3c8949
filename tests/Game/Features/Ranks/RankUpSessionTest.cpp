// A rank-up in the whole session over the shipped design data: the rank's quests met
// by play, its rewards granted through the rewards manager after the next rank's quests
// listen, and the save it makes, across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameTestFixture.h"
#include "Json/Json.h"

using namespace Game;
using namespace Game::Testing;

namespace {

TEST(RankUpSession, RewardsAreGrantedCountForTheNextRankAndTheRankUpIsSaved) {
    // Rank 1 as shipped (unlock "Mine_02", earn 150 "Soft"; 12 "Hard" and 15 contracts),
    // plus 500 "Soft", which rank 2's earn-"Soft" quest must count.
    auto defs = std::make_shared<Definitions::DefinitionsHolder>(*ShippedDefinitions());
    defs->Ranks = std::make_shared<Definitions::Ranks::RanksHolderDef>(*defs->Ranks);
    auto soft = std::make_shared<Definitions::Rewards::CurrencyRewardDef>();
    soft->Reward = {"Soft", 500};
    defs->Ranks->Ranks[1].Rewards.push_back(soft);
    const auto& shippedRewards = ShippedDefinitions()->Ranks->Ranks[1].Rewards;

    GameFixture app("rankup", defs);
    app.LoadGame();
    auto& ranks = app.Get<RanksLogicManager>();
    auto& wallet = app.Get<CurrencyLogicManager>();
    EXPECT_EQ(ranks.GetRank(), 1);
    EXPECT_FALSE(ranks.CanUpgradeRank());
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_02");
    wallet.Add("Soft", 150, "test");
    ASSERT_TRUE(ranks.CanUpgradeRank());

    double hard = wallet.GetValue("Hard"), contracts = wallet.GetValue("ManagerUpgrade");
    for (const auto& reward : shippedRewards) {
        const auto* currency = dynamic_cast<const Definitions::Rewards::CurrencyRewardDef*>(reward.get());
        ASSERT_NE(currency, nullptr);
        (currency->Reward.CurrencyId == "Hard" ? hard : contracts) += currency->Reward.Amount;
    }
    const double softBefore = wallet.GetValue("Soft");
    int rankChanges = 0;
    ranks.OnRankChanged.Subscribe([&] { ++rankChanges; });
    ranks.UpgradeRank();

    EXPECT_EQ(ranks.GetRank(), 2);
    EXPECT_EQ(rankChanges, 1);
    EXPECT_EQ(wallet.GetValue("Hard"), hard);
    EXPECT_EQ(wallet.GetValue("ManagerUpgrade"), contracts);
    EXPECT_EQ(wallet.GetValue("Soft"), softBefore + 500);
    EXPECT_EQ(app.Sent->Last("currencyget", "placement"), "rank_up_rewards");
    const auto& quests = app.Context->GameData->Ranks.CurrentQuests;
    const auto& rank2 = defs->Ranks->Ranks[2].Quests;
    ASSERT_EQ(quests.size(), rank2.size());
    int earnSoft = -1;
    for (size_t i = 0; i < rank2.size(); ++i) {
        const auto* trigger = dynamic_cast<const Definitions::Ranks::QuestTriggers::CurrencyQuestTriggerDef*>(
            rank2[i].Trigger.get());
        if (trigger && trigger->CurrencyId == "Soft") earnSoft = static_cast<int>(i);
    }
    ASSERT_GE(earnSoft, 0);
    EXPECT_EQ(quests[static_cast<size_t>(earnSoft)].Value, 500);

    // Saved by the rank-up itself.
    const auto saved = nlohmann::json::parse(app.Store->GetString("Profile"));
    EXPECT_EQ(saved["Ranks"]["Rank"], 2);
    EXPECT_EQ(saved["Ranks"]["RankQuests"], 2);
    EXPECT_EQ(saved["Currencies"]["Currencies"]["Hard"]["Value"], hard);

    app.Sent->Events.clear();
    app.Restart();
    app.LoadGame();
    EXPECT_EQ(app.Get<RanksLogicManager>().GetRank(), 2);
    EXPECT_EQ(app.Context->GameData->Ranks.CurrentQuests[static_cast<size_t>(earnSoft)].Value, 500);
    EXPECT_EQ(app.Sent->Last("quest", "status"), "");  // the saved quests resume: nothing fresh
}

} // namespace
