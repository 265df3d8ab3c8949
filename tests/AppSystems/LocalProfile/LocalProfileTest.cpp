#include <gtest/gtest.h>

#include "AppSystems/AppSystemsFixture.h"
#include "Json/Json.h"

using namespace AppSystems;
using AppSystems::Testing::AppFixture;

namespace {

std::int64_t StoredSaveStamp(const AppFixture& app) {
    auto j = platform::json::Parse(app.Store->GetString(ServerlessLocalProfileManager::LocalProfileName));
    return j["Time"]["LastSaveTimestampMs"].get<std::int64_t>();
}

void Fill(GameData& data) {
    data.UserId = "player-1";
    data.Time.TotalTimeInGameMs = 123456789;
    data.TimersData.Timers["cleaning_point_appear"] = TimerData{1714568600000, false};
    data.TimersData.Timers["cleaning_finished_2"] = TimerData{98765, true};
    auto& point = data.MiningPoints.MiningPoints["MiningPoint_07"];
    point.ProductionSpeedLevel = 41;
    point.ShipProgress = 1.375f;
    point.AccumulatedResources["Iron"] = 1.0 / 3.0;
    point.ShipResources["Copper"] = 1e300;
    data.HardTutorial.LineSavePoints["Intro"] = "Finish";
    data.HardTutorial.SavePointTimestamps["Intro"] = 5000;
}

TEST(LocalProfileTest, FirstRunGivesACompleteEmptyProfileWrittenByTheFirstSave) {
    AppFixture app("first_run");
    app.LoadProfile();
    ASSERT_TRUE(app.Context->GameData);
    EXPECT_FALSE(app.Store->HasKey("Profile"));
    app.Saves->SaveData();
    auto j = platform::json::Parse(app.Store->GetString("Profile"));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // No user id: absent values are not written.
    std::vector<std::string> expected{"Time", "TimersData", "Currencies", "Managers", "ProductionResources",
                                      "MiningPoints", "Craft", "Upgrades", "PassiveIncome", "DoubleProduction",
                                      "Ranks", "Boosters", "LootBoxes", "Statistics", "OfflineIncome", "Ads",
                                      "Offers", "VipOffers", "ShopItemsData", "PermanentOffersData", "HardTutorial",
                                      "Cleaning"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
    EXPECT_NE(app.Store->GetString("Profile").find("\n  \"Time\""), std::string::npos); // indented
}

TEST(LocalProfileTest, FullRoundTripAcrossARestart) {
    AppFixture app("round_trip");
    app.LoadProfile();
    Fill(*app.Context->GameData);
    app.Saves->SaveData();
    std::string saved = app.Store->GetString("Profile");

    app.Restart();
    EXPECT_FALSE(app.Context->GameData); // nothing until the pipeline loads it
    app.LoadProfile();
    const GameData& back = *app.Context->GameData;
    EXPECT_EQ(back.UserId, "player-1");
    EXPECT_EQ(back.Time.LastSaveTimestampMs, app.DeviceClockMs);
    EXPECT_EQ(back.TimersData.Timers.at("cleaning_finished_2").UseScaledTime, true);
    const auto& point = back.MiningPoints.MiningPoints.at("MiningPoint_07");
    EXPECT_EQ(point.ProductionSpeedLevel, 41);
    EXPECT_EQ(point.ShipSpeedLevel, 1);
    EXPECT_EQ(point.AccumulatedResources.at("Iron"), 1.0 / 3.0);
    EXPECT_EQ(point.ShipResources.at("Copper"), 1e300);
    EXPECT_EQ(back.HardTutorial.SavePointTimestamps.at("Intro"), 5000);
    EXPECT_EQ(app.Serializer->SerializeString(back), saved);
}

TEST(LocalProfileTest, AMissingSectionLoadsFreshAndIsWrittenOnTheNextSave) {
    AppFixture app("missing_section");
    app.Profile->SetSave(R"({"UserId":"u","MiningPoints":{"MiningPoints":{"A":{"ShipSpeedLevel":3}}}})");
    app.LoadProfile();
    EXPECT_EQ(app.Context->GameData->MiningPoints.MiningPoints.at("A").ShipSpeedLevel, 3);
    EXPECT_TRUE(app.Context->GameData->TimersData.Timers.empty());
    app.Saves->SaveData();
    auto j = platform::json::Parse(app.Store->GetString("Profile"));
    EXPECT_TRUE(j.contains("Cleaning"));
    EXPECT_TRUE(j.contains("TimersData"));
}

TEST(LocalProfileTest, AnUnreadableProfileFailsTheLoadAndIsNeverOverwritten) {
    for (const std::string text : {"{not json", "null", "[1,2]", R"({"Time":5})", R"({"TimersData":{"Timers":{"a":7}}})"}) {
        SCOPED_TRACE(text);
        AppFixture app("unreadable");
        app.Profile->SetSave(text);
        app.Restart();
        EXPECT_THROW(app.LoadProfile(), platform::JsonException);
        EXPECT_FALSE(app.Context->GameData);
        app.Saves->SaveData();
        app.Frames(200); // past the periodic save
        EXPECT_EQ(app.Store->GetString("Profile"), text);
        app.Restart();
        EXPECT_EQ(app.Store->GetString("Profile"), text);
    }
}

TEST(LocalProfileTest, SetSaveReplacesTheStoredTextButNotTheRunningProfile) {
    AppFixture app("set_save");
    app.LoadProfile();
    app.Context->GameData->UserId = "kept";
    app.Profile->SetSave(R"({"UserId":"other"})");
    EXPECT_EQ(app.Context->GameData->UserId, "kept");
    app.Restart();
    app.LoadProfile();
    EXPECT_EQ(app.Context->GameData->UserId, "other");
}

TEST(LocalProfileTest, PeriodicSaveRunsOnScaledTimeAndExplicitSavesAlwaysWork) {
    AppFixture app("periodic");
    app.LoadProfile();
    app.Frames(59); // 14.75 s of game time
    EXPECT_FALSE(app.Store->HasKey("Profile"));
    app.Frames(1);
    ASSERT_TRUE(app.Store->HasKey("Profile"));
    std::int64_t first = StoredSaveStamp(app);

    app.Time.TimeScale = 0.0f;
    app.Frames(400); // 100 s of real time, no game time
    EXPECT_EQ(StoredSaveStamp(app), first);
    app.Saves->SaveData();
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
    std::int64_t explicitSave = StoredSaveStamp(app);

    app.Time.TimeScale = 2.0f; // 0.5 s of game time per frame
    app.Frames(29);
    EXPECT_EQ(StoredSaveStamp(app), explicitSave);
    app.Frames(1);
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
}

TEST(LocalProfileTest, NoProfileMeansNoSave) {
    AppFixture app("no_profile");
    app.Frames(200);
    app.Saves->SaveData();
    app.Profile->Save(nullptr);
    EXPECT_FALSE(app.Store->HasKey("Profile"));
}

} // namespace
