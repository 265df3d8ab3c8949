// A new player's road through the real client, headless: start-up and the loading
// pipeline into the session, a minute of play, a save, a restart of the whole client,
// and the same state found after the reload. (Ten minutes of play on the shipped level
// are the game session's test; this one is about the pipeline and the restart.)
#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "App/Time.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Json/Json.h"
#include "Log/Log.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

namespace {

namespace fs = std::filesystem;
using namespace AppSystems;
using Stat = Definitions::Enums::MiningPointStat;

class WholeRoadThroughPipelineTest : public TestSupport::HeadlessClientFixture {
protected:
    WholeRoadThroughPipelineTest() : HeadlessClientFixture("dravolt_road_") {}
    void RunUntilLoaded() { HeadlessClientFixture::RunUntilLoaded(Backend); }
    template <class T>
    T& Get() { return *DependencyScope::Game()->Resolve<T>(); }
    std::string SavedState() {
        const auto& data = *Get<GameContext>().GameData;
        nlohmann::ordered_json j;
        j["Currencies"] = platform::json::ToJson(data.Currencies);
        j["ProductionResources"] = platform::json::ToJson(data.ProductionResources);
        j["MiningPoints"] = platform::json::ToJson(data.MiningPoints);
        j["Statistics"] = platform::json::ToJson(data.Statistics);
        return j.dump(1);
    }

    platform::HeadlessBackend Backend;
};

TEST_F(WholeRoadThroughPipelineTest, PlaySaveRestartAndFindTheSameState) {
    // The device clock stands still: the reloaded lobby pays the time since the last save as
    // time away, and none passes.
    AppSystems::TimeManager::SetDefaultDeviceClock([] { return std::int64_t{1714568523000}; });
    platform::SceneManager::LoadSceneAsync(ApplicationInitializer::StartSceneName);
    RunUntilLoaded();
    auto& wallet = Get<Game::CurrencyLogicManager>();
    auto& points = Get<Game::MiningPointsLogicManager>();
    ASSERT_TRUE(points.TryUnlockMiningPoint("Mine_01"));
    int deliveries = 0;
    points.GetMiningPoint("Mine_01")->OnResourcesGet.Subscribe(
        [&](const Game::MiningPointLogic::ShipLoad&, const std::string&) { ++deliveries; });

    for (int i = 0; i < 60 * 60; ++i) Backend.Step(1.0 / 60);
    EXPECT_GE(deliveries, 3);
    const double mined = Get<Game::ProductionResourcesLogicManager>().GetValue("Resource_1");
    const double soft = wallet.GetValue("Soft");
    ASSERT_TRUE(Get<Game::ProductionResourcesMarketLogicManager>().Sell("Resource_1", mined));
    EXPECT_GT(wallet.GetValue("Soft"), soft);
    ASSERT_TRUE(points.GetMiningPoint("Mine_01")->TryUpgrade(Stat::ShipCapacity));
    // A minute's sales do not pay for the second mine yet.
    wallet.Add("Soft", 200, "test");
    ASSERT_TRUE(points.TryUnlockMiningPoint("Mine_02"));

    Get<SaveTriggerManager>().SaveData();
    const std::string saved = SavedState();
    platform::Time::SetTimeScale(0);  // the reloaded session's first frames would produce again
    GameRestarter::Restart(GameRestartReason::Cheat);
    for (int i = 0; i < 10 && GameRestarter::IsRestarting(); ++i) Backend.Step(1.0 / 60);
    RunUntilLoaded();
    EXPECT_EQ(SavedState(), saved);
    EXPECT_EQ(Get<Game::MiningPointsLogicManager>().GetMiningPoint("Mine_01")->GetStatLevel(Stat::ShipCapacity), 2);
    EXPECT_TRUE(Get<Game::MiningPointsLogicManager>().CheckIsMiningPointUnlocked("Mine_02"));
}

} // namespace
