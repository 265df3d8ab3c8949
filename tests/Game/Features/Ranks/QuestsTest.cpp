// Quests of the current rank: what each trigger counts over a scripted run of wallet,
// stock, unlock and booster events; set-up of fresh and saved quests; the rank-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ProgressionTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// "status number" of every quest report, in order.
std::vector<std::string> QuestReports(const GameFixture& app) {
    std::vector<std::string> reports;
    for (const auto& e : app.Sent->Events) {
        if (e.Name() != "quest") continue;
        std::string status, number;
        for (const auto& [key, value] : e.Content()) {
            if (key == "status") status = AppSystems::AnalyticsValueText(value);
            if (key == "quest_number") number = AppSystems::AnalyticsValueText(value);
        }
        reports.push_back(status + " " + number);
    }
    return reports;
}

template <class T>
std::shared_ptr<T> Trigger(void (*set)(T&)) {
    auto trigger = std::make_shared<T>();
    set(*trigger);
    return trigger;
}

std::shared_ptr<Definitions::DefinitionsHolder> QuestDefinitions() {
    auto defs = ProgressionDefinitions();
    using CT = QT::QuestTriggerCurrencyType;
    using RT = QT::QuestTriggerProductionResourceType;
    auto currency = [](CT type) {
        auto t = std::make_shared<QT::CurrencyQuestTriggerDef>();
        t->CurrencyId = "Soft";
        t->Type = type;
        return t;
    };
    auto resource = [](const char* id, RT type) {
        auto t = std::make_shared<QT::ProductionResourceQuestTriggerDef>();
        t->ResourceId = id;
        t->Type = type;
        return t;
    };
    auto point = std::make_shared<QT::UnlockMiningPointQuestTriggerDef>();
    point->MiningPointId = "Mine_B";
    auto upgrade = std::make_shared<QT::UnlockUpgradeQuestTriggerDef>();
    upgrade->UpgradeId = "Speed10";
    auto booster = std::make_shared<QT::UseBoosterQuestTriggerDef>();
    booster->BoosterId = "Rush";
    defs->Ranks->Ranks[1].Quests = {
        Quest(currency(CT::Own), 100),         Quest(currency(CT::Earn), 50),
        Quest(currency(CT::Spend), 30),        Quest(resource("Gold", RT::Own), 20),
        Quest(resource("Iron", RT::Earn), 10), Quest(resource("Gold", RT::Spend), 5),
        Quest(point, 1),                       Quest(upgrade, 1),
        Quest(std::make_shared<QT::AccumulateNetWorthQuestTriggerDef>(), 40),
        Quest(booster, 2)};
    // Rank 2: one quest, earning "Soft"; rank 3 (the last) has none.
    defs->Ranks->Ranks[2].Quests = {Quest(currency(CT::Earn), 1000)};
    return defs;
}

TEST(Quests, EachTriggerCountsItsOwnEventsAndCompletesOnce) {
    GameFixture app("quests", QuestDefinitions());
    ProgressionScope scope(app);
    auto& ranks = *scope.Ranks;
    ASSERT_EQ(ranks.QuestProcessors().size(), 10u);
    // A fresh rank: "available" and "start" for quests 0 to 9, and a save.
    auto reports = QuestReports(app);
    ASSERT_EQ(reports.size(), 20u);
    EXPECT_EQ(reports[0], "available 0");
    EXPECT_EQ(reports[1], "start 0");
    EXPECT_EQ(reports[19], "start 9");
    EXPECT_NE(app.Store->GetString("Profile").find("\"RankQuests\": 1"), std::string::npos);
    int valueChanges = 0;
    ranks.OnQuestValueChanged.Subscribe([&] { ++valueChanges; });

    scope.Wallet->Add("Soft", 120, "test");
    // The statistics count the spend before the quests do: net worth completes first.
    scope.Wallet->Spend("Soft", 70, "item", "test");            // a reached Own keeps its value
    scope.Wallet->AddNoQuestsNotify("Soft", 10, "test");        // not earned for quests
    scope.Wallet->Add("Hard", 500, "test");                     // another currency
    scope.Stock->Add("Gold", 25);
    scope.Stock->Spend("Gold", 3);
    scope.Stock->Add("Iron", 4);
    scope.Stock->AddNoQuestsNotify("Iron", 100);
    scope.MiningPoints->UnlockMiningPointNoCharge("Mine_A");    // another point
    scope.MiningPoints->UnlockMiningPointNoCharge("Mine_B");
    scope.Upgrades->UnlockUpgradeNoCharge("Speed15");           // another upgrade
    scope.Upgrades->UnlockUpgradeNoCharge("Speed10");
    scope.Boosters->OnBoosterUsed.Invoke("Other");
    scope.Boosters->OnBoosterUsed.Invoke("Rush");
    scope.Boosters->OnBoosterUsed.Invoke("Rush");

    struct Expected {
        double Value;
        bool Completed;
    };
    const Expected table[] = {{120, true}, {120, true}, {70, true}, {25, true}, {4, false},
                              {3, false},  {1, true},   {1, true},  {70, true}, {2, true}};
    const auto& quests = app.Context->GameData->Ranks.CurrentQuests;
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(quests[i].Value, table[i].Value) << "quest " << i;
        EXPECT_EQ(quests[i].Completed, table[i].Completed) << "quest " << i;
        EXPECT_EQ(ranks.QuestProcessors()[i]->IsCompleted(), table[i].Completed) << "quest " << i;
    }
    EXPECT_FLOAT_EQ(ranks.QuestProcessors()[1]->GetProgress01(), 2.4f);  // an overshoot is not clamped
    EXPECT_FLOAT_EQ(ranks.QuestProcessors()[4]->GetProgress01(), 0.4f);
    EXPECT_GT(valueChanges, 10);
    EXPECT_FALSE(ranks.CanUpgradeRank());
    ranks.UpgradeRank();  // refused: nothing changes, nothing is reported
    EXPECT_EQ(ranks.GetRank(), 1);

    scope.Stock->Add("Iron", 6);
    scope.Stock->Spend("Gold", 2);
    EXPECT_TRUE(ranks.CanUpgradeRank());
    reports = QuestReports(app);
    std::vector<std::string> completes(reports.begin() + 20, reports.end());
    EXPECT_EQ(completes, (std::vector<std::string>{"complete 0", "complete 1", "complete 8", "complete 2", "complete 3",
                                                   "complete 6", "complete 7", "complete 9", "complete 4",
                                                   "complete 5"}));

    // Rank-up: "finish" for the quests left, the level report, rank 2's quest (number
    // 10) fresh, then the change event and a save.
    std::vector<size_t> questsAtRankChange;
    ranks.OnRankChanged.Subscribe([&] { questsAtRankChange.push_back(ranks.QuestProcessors().size()); });
    ranks.UpgradeRank();
    EXPECT_EQ(ranks.GetRank(), 2);
    EXPECT_EQ(questsAtRankChange, std::vector<size_t>{1});
    reports = QuestReports(app);
    EXPECT_EQ(reports[30], "finish 0");
    EXPECT_EQ(reports[39], "finish 9");
    EXPECT_EQ(reports[40], "available 10");
    EXPECT_EQ(reports[41], "start 10");
    EXPECT_EQ(app.Sent->Events.back().Name(), "quest");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].Value, 0);  // Earn starts from nothing
    EXPECT_NE(app.Store->GetString("Profile").find("\"Rank\": 2"), std::string::npos);

    // The last rank: its (empty) quests are complete, yet it cannot be raised.
    scope.Wallet->Add("Soft", 1000, "test");
    ranks.UpgradeRank();
    EXPECT_EQ(ranks.GetRank(), 3);
    EXPECT_TRUE(ranks.IsMaxRank());
    EXPECT_FALSE(ranks.CanUpgradeRank());
}

TEST(Quests, SavedQuestsResumeAsTheyWereAndQuestsMetAtSetUpCompleteSilently) {
    auto defs = QuestDefinitions();
    GameFixture app("questsload", defs);
    {
        ProgressionScope scope(app);
        scope.Wallet->Add("Soft", 40, "test");
        scope.MiningPoints->UnlockMiningPointNoCharge("Mine_B");
        app.Saves->SaveData();
    }
    app.Sent->Events.clear();
    app.Restart();
    {
        ProgressionScope scope(app);
        EXPECT_TRUE(QuestReports(app).empty());  // nothing fresh: nothing reported
        const auto& quests = app.Context->GameData->Ranks.CurrentQuests;
        EXPECT_EQ(quests[0].Value, 40);  // Own keeps its saved value until the next change
        EXPECT_EQ(quests[1].Value, 40);
        EXPECT_TRUE(quests[6].Completed);
        scope.Wallet->Add("Soft", 1, "test");
        EXPECT_EQ(quests[0].Value, 41);
        EXPECT_EQ(quests[1].Value, 41);
    }

    // The same profile with rank 1 given a different quest count: fresh again, and an
    // unlock quest already met completes without a "complete" report.
    defs->Ranks->Ranks[1].Quests.resize(7);
    app.Sent->Events.clear();
    app.Restart();
    ProgressionScope scope(app);
    const auto& quests = app.Context->GameData->Ranks.CurrentQuests;
    ASSERT_EQ(quests.size(), 7u);
    EXPECT_EQ(quests[0].Value, 40);  // held now (the last gain was never saved)
    EXPECT_EQ(quests[1].Value, 0);   // earned from now on
    EXPECT_TRUE(quests[6].Completed);
    EXPECT_EQ(quests[6].Value, 1);
    auto reports = QuestReports(app);
    EXPECT_EQ(reports.size(), 14u);
    for (const auto& report : reports) EXPECT_EQ(report.find("complete"), std::string::npos) << report;
}

TEST(Quests, ARankWithoutQuestsRisesAtOnceAndAnUndefinedSavedRankIsKeptInRange) {
    GameFixture app("questsrange", ProgressionDefinitions());
    {
        ProgressionScope scope(app);
        EXPECT_TRUE(scope.Ranks->CanUpgradeRank());
        scope.Ranks->UpgradeRank();
        EXPECT_EQ(scope.Ranks->GetRank(), 2);
        app.Context->GameData->Ranks.Rank = 9;  // the rank list was shortened since
        app.Saves->SaveData();
    }
    app.Restart();
    {
        ProgressionScope scope(app);
        EXPECT_EQ(scope.Ranks->GetRank(), 3);
        EXPECT_TRUE(scope.Ranks->IsMaxRank());
    }
    // No ranks at all (design data without the section): no quests, no rank-up.
    app.Defs->Ranks = nullptr;
    app.Restart();
    ProgressionScope scope(app);
    EXPECT_TRUE(scope.Ranks->QuestProcessors().empty());
    EXPECT_FALSE(scope.Ranks->CanUpgradeRank());
}

TEST(Quests, ATriggerOfNoKnownKindOrTypeIsRefusedAtSetUp) {
    struct Cases {
        const char* Name;
        std::shared_ptr<QT::QuestTriggerBaseDef> Trigger;
        bool NotImplemented;
    };
    auto badType = std::make_shared<QT::CurrencyQuestTriggerDef>();
    badType->CurrencyId = "Soft";
    badType->Type = static_cast<QT::QuestTriggerCurrencyType>(7);
    for (const Cases& c : {Cases{"no trigger", nullptr, true}, Cases{"type 7", badType, false}}) {
        auto defs = ProgressionDefinitions();
        defs->Ranks->Ranks[1].Quests = {Definitions::Ranks::QuestDef{c.Trigger}};
        GameFixture app("questsbad", defs);
        if (c.NotImplemented)
            EXPECT_THROW(ProgressionScope scope(app), platform::NotImplementedException) << c.Name;
        else
            EXPECT_THROW(ProgressionScope scope(app), platform::ArgumentOutOfRangeException) << c.Name;
    }
}

} // namespace
