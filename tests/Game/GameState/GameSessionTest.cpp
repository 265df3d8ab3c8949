// The game session over the shipped design data: composition, the loaded events,
// a failed load, and the whole road of a new player with a save and a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "Game/GameTestFixture.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/Offers/OffersViewController.h"
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"
#include "Game/Features/Shop/ShopViewController.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/GameView/VipOffers/VipOffersViewController.h"
#include "Game/SoftTutorial/SoftTutorialController.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Ranks/RanksViewController.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "App/Time.h"
#include "Json/Json.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

// Drives complete game sessions over the shipped definitions and checks them through the managers
// resolved from the game scope. One case loads a session and inspects its registrations, their
// order and the events raised, one removes a definition so that the load ends in an error, and one
// plays, saves, restarts and compares. Each case builds its own fixture under its own name.
// Managers are resolved after the load, and again after a restart, because a restart begins
// another session.
TEST(GameSession, LoadComposesEverySessionObjectAndRaisesTheLoadedEventsOnce) {
    GameFixture app("session", ShippedDefinitions());
    std::vector<std::string> events;
    // Both subscriptions come before the load, because the events are raised during it and a later
    // subscriber would miss them.
    app.Controller->OnGameLoadedNoLobby.Subscribe([&] { events.push_back("no lobby"); });
    app.Controller->OnGameLoaded.Subscribe([&] { events.push_back("loaded"); });
    app.LoadGame();
    // Comparing the whole list checks order and count together: a swapped pair or a second raise
    // of either event gives a different vector.
    EXPECT_EQ(events, (std::vector<std::string>{"no lobby", "loaded"}));

    auto& scope = *AppSystems::DependencyScope::Game();
    EXPECT_TRUE(scope.IsRegistered<GameSceneInstaller>());
    EXPECT_TRUE(scope.IsRegistered<CurrencyLogicManager>());
    EXPECT_TRUE(scope.IsRegistered<ProductionResourcesLogicManager>());
    EXPECT_TRUE(scope.IsRegistered<StatisticsLogicManager>());
    EXPECT_TRUE(scope.IsRegistered<ProductionResourcesMarketLogicManager>());
    EXPECT_TRUE(scope.IsRegistered<MiningPointsLogicManager>());
    // Nothing running, nobody employed: the multipliers answer 1.
    EXPECT_EQ(app.Get<IUpgradesMultipliers>().GetMiningPointStatMultiplier(Stat::ShipSpeed), 1.0f);
    EXPECT_EQ(app.Get<IBoostersMultipliers>().GetMiningPointStatMultiplier("Mine_01", Stat::ShipSpeed), 1.0f);
    // Exact equality is fine for a double here, since 1 has an exact representation in both float
    // and double.
    EXPECT_EQ(app.Get<IManagersMultipliers>().GetMiningPointStatMultiplier("Mine_01", Stat::ShipSpeed), 1.0);
    EXPECT_EQ(app.Get<IPermanentOffersMultipliers>().GetMiningPointsStatsMultiplier(), 1.0f);
    EXPECT_EQ(app.Get<IDoubleProductionMultiplier>().GetDoubleProductionMultiplier(), 1);

    // The wallet, boosters and managers before the stock and the statistics; rewards
    // before the loot boxes they open. The market before the mining points.
    const auto& globals = app.Controller->GlobalLogicManagers();
    // Stops the test before the indexes below could read past the end. The list order is part of
    // the contract, so a manager inserted in the middle shifts each later index; slot 4 is covered
    // by the count alone.
    ASSERT_EQ(globals.size(), 10u);
    // The lobby's screens controller first: it is kept to open the lobby.
    EXPECT_NE(dynamic_cast<GameScreensController*>(globals[0].get()), nullptr);
    // The pointer form of dynamic_cast gives null for another class, so each of these lines pins
    // one concrete manager to one position.
    EXPECT_NE(dynamic_cast<CurrencyLogicManager*>(globals[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<BoostersLogicManager*>(globals[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<ManagersLogicManager*>(globals[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<StatisticsLogicManager*>(globals[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<OffersShowcaseLogic*>(globals[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<PermanentOffersLogicManager*>(globals[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<RewardsLogicManager*>(globals[8].get()), nullptr);
    EXPECT_NE(dynamic_cast<LootBoxesLogicManager*>(globals[9].get()), nullptr);
    // The interface and the class must resolve to one object. The cast comes before the comparison
    // because an interface base can sit at a different address inside the manager than the manager
    // itself.
    EXPECT_EQ(&app.Get<IBoostersMultipliers>(), static_cast<IBoostersMultipliers*>(&app.Get<BoostersLogicManager>()));
    EXPECT_EQ(&app.Get<IManagersMultipliers>(), static_cast<IManagersMultipliers*>(&app.Get<ManagersLogicManager>()));
    const auto& level = app.Controller->LevelLogic()->RegisteredManagers();
    // The same guard for the level's managers, whose last index is 10. Slot 2 is covered by the
    // count alone.
    ASSERT_EQ(level.size(), 11u);
    EXPECT_NE(dynamic_cast<RanksLogicManager*>(level[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<UpgradesLogicManager*>(level[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<MiningPointsLogicManager*>(level[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<CraftLogicManager*>(level[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<OfflineIncomeLogicManager*>(level[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<CleaningLogicManager*>(level[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<PassiveIncomeLogicManager*>(level[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<DoubleProductionLogicManager*>(level[8].get()), nullptr);
    EXPECT_NE(dynamic_cast<VipOffersLogicManager*>(level[9].get()), nullptr);
    EXPECT_NE(dynamic_cast<DynamicShopItemsLogicManager*>(level[10].get()), nullptr);
    // Whoever reads the multiplier through the interface must reach the same manager that keeps
    // the double production state; a second instance would answer from a state of its own.
    EXPECT_EQ(&app.Get<IDoubleProductionMultiplier>(),
              static_cast<IDoubleProductionMultiplier*>(&app.Get<DoubleProductionLogicManager>()));
    const auto& views = app.Controller->LevelLogic()->RegisteredViewControllers();
    // Twelve controllers, indexes 0 to 11, and each one is checked by position below.
    ASSERT_EQ(views.size(), 12u);
    EXPECT_NE(dynamic_cast<FacilityBuildingsViewController*>(views[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MiningPointsViewController*>(views[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<SceneEnvironmentViewController*>(views[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<CleaningPointsViewController*>(views[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<LobbyDialogsController*>(views[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<OfflineIncomeViewController*>(views[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<LootBoxesViewController*>(views[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<OffersViewController*>(views[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<ShopViewController*>(views[8].get()), nullptr);
    EXPECT_NE(dynamic_cast<VipOffersViewController*>(views[9].get()), nullptr);
    EXPECT_NE(dynamic_cast<SoftTutorialController*>(views[10].get()), nullptr);
    EXPECT_NE(dynamic_cast<RanksViewController*>(views[11].get()), nullptr);
    EXPECT_EQ(&app.Get<AppSystems::ILobbyDialogs>(), static_cast<AppSystems::ILobbyDialogs*>(&app.Get<LobbyDialogsController>()));
    // The cleaning logic asks the scene's points of the cleaning views.
    EXPECT_EQ(&app.Get<AppSystems::ICleaningPointsWorld>(),
              static_cast<AppSystems::ICleaningPointsWorld*>(&app.Get<CleaningPointsViewController>()));

    // Event values are recorded as text, hence the quoted numbers: a new player on the shipped
    // data starts with 60 soft and 20 hard.
    EXPECT_EQ(app.Sent->Last("session_start", "soft_currency"), "60");
    EXPECT_EQ(app.Sent->Last("session_start", "hard_currency"), "20");
    // A few more frames give a late or repeated event the chance to show up; the list must still
    // hold the two from the load.
    app.Frames(3);
    EXPECT_EQ(events.size(), 2u);
}

TEST(GameSession, AnErrorEndsTheLoadWithoutLoadedEvents) {
    // Works on a copy of the holder, so clearing the currencies leaves the object returned by
    // ShippedDefinitions as it was.
    auto defs = std::make_shared<Definitions::DefinitionsHolder>(*ShippedDefinitions());
    defs->Currencies = nullptr;  // no wallet entries: the session start cannot read the wallet
    GameFixture app("failedload", defs);
    bool loaded = false;
    // In a good load this event comes before OnGameLoaded, so watching the earlier one also shows
    // how far the failed load got.
    app.Controller->OnGameLoadedNoLobby.Subscribe([&] { loaded = true; });
    GameSceneInstaller::RegisterScene();
    std::exception_ptr error;
    // The coroutine is started directly because the fixture's LoadGame asserts on its outcome and
    // does not hand over the exception. The callback copies the exception_ptr, which keeps the
    // exception alive after the coroutine has ended.
    auto load = app.Coroutines->StartCoroutine(app.Controller, app.Controller->LoadGame(), 0,
                                               [&](const void*, std::exception_ptr e) { error = e; });
    app.Frames(5);
    // The error has to complete the coroutine; a load left pending would look like an endless
    // loading screen.
    EXPECT_TRUE(load->IsCompleted());
    // Must be an assert: rethrowing a null exception_ptr is undefined behaviour.
    ASSERT_TRUE(error);
    // Pins the exception type, so a load that fails for some unrelated reason does not pass.
    EXPECT_THROW(std::rethrow_exception(error), platform::KeyNotFoundException);
    EXPECT_FALSE(loaded);
}

// The sections a restart must find as they were saved.
std::string SavedState(const AppSystems::GameData& data) {
    // The ordered variant keeps keys in insertion order, so equal data gives equal text and two
    // states can be compared as strings.
    nlohmann::ordered_json j;
    j["Currencies"] = platform::json::ToJson(data.Currencies);
    j["ProductionResources"] = platform::json::ToJson(data.ProductionResources);
    j["MiningPoints"] = platform::json::ToJson(data.MiningPoints);
    j["Statistics"] = platform::json::ToJson(data.Statistics);
    // An indent of 1 puts each value on its own line, which makes a failed comparison readable.
    return j.dump(1);
}

// The order of steps matters because each one pays for the next. The player starts with 60 soft
// and must have spent more than 195 by the end, so at least 135 has to come from selling what the
// first mine produced.
TEST(GameSession, TheWholeRoadOfANewPlayerSurvivesARestart) {
    GameFixture app("road", ShippedDefinitions());
    app.LoadGame();
    auto& wallet = app.Get<CurrencyLogicManager>();
    auto& stock = app.Get<ProductionResourcesLogicManager>();
    auto& points = app.Get<MiningPointsLogicManager>();
    // Confirms the empty start: the mines found after the restart can only come from the unlocks
    // below.
    EXPECT_TRUE(app.Context->GameData->MiningPoints.MiningPoints.empty());

    // Asserted because the next line dereferences the point.
    ASSERT_TRUE(points.TryUnlockMiningPoint("Mine_01"));
    auto& first = *points.GetMiningPoint("Mine_01");
    int deliveries = 0;
    first.OnResourcesGet.Subscribe([&](const Game::MiningPointLogic::ShipLoad&, const std::string&) { ++deliveries; });

    app.Frames(10 * 60 * 60);  // ten minutes at 60 frames a second
    // Ten minutes are 600 s, so more than 40 deliveries means one at least every 15 s on average.
    EXPECT_GT(deliveries, 40);
    const double mined = stock.GetValue("Resource_1");
    EXPECT_GT(mined, 400);
    EXPECT_EQ(mined, std::floor(mined));  // ships carry whole units

    // Taken just before the sale so that the difference is the sale alone. At a price of 1.0,
    // selling 450 units on a balance of 35 would give 485.
    const double softBefore = wallet.GetValue("Soft");
    ASSERT_TRUE(app.Get<ProductionResourcesMarketLogicManager>().Sell("Resource_1", mined));
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), softBefore + mined * 1.0);
    EXPECT_EQ(stock.GetValue("Resource_1"), 0);

    // The cached value is compared, not only the level: an upgrade that raised the level without
    // recomputing the cache would leave production at its old speed.
    const double speedBefore = first.GetCachedStatProductionSpeed();
    ASSERT_TRUE(first.TryUpgrade(Stat::ProductionSpeed));
    // A point starts at level 1, so a single upgrade gives 2.
    EXPECT_EQ(first.GetStatLevel(Stat::ProductionSpeed), 2);
    EXPECT_GT(first.GetCachedStatProductionSpeed(), speedBefore);
    ASSERT_TRUE(points.TryUnlockMiningPoint("Mine_02"));
    // Leaves production under way in both mines, so the save is taken in the middle of work and
    // not from a resting state.
    app.Frames(10);  // both points produce
    EXPECT_GT(points.GetMiningPoint("Mine_02")->GetAccumulatedResourceAmount("Resource_2"), 0);

    // No frame runs between the save and the snapshot, so the text describes the same state that
    // was stored.
    app.Saves->SaveData();
    const std::string saved = SavedState(*app.Context->GameData);
    // The wallet, stock, points and first references belong to the session before this call; the
    // checks below resolve their managers again.
    app.Restart();
    platform::Time::SetTimeScale(0);  // the session's first frame would produce again
    app.LoadGame();
    // Compares all four sections at once. The time scale of 0 set above is what allows an exact
    // match after the load has run its frames.
    EXPECT_EQ(SavedState(*app.Context->GameData), saved);
    auto& reloaded = app.Get<MiningPointsLogicManager>();
    // The list is sorted, so it can be compared as a whole, which also rules out extra mines.
    EXPECT_EQ(reloaded.SortedUnlockedMiningPoints(), (std::vector<std::string>{"Mine_01", "Mine_02"}));
    EXPECT_EQ(reloaded.GetMiningPoint("Mine_01")->GetStatLevel(Stat::ProductionSpeed), 2);
    // The bound is 195. Nothing is bought after the restart, so the figure can only have come from
    // the save.
    EXPECT_GT(app.Get<StatisticsLogicManager>().Data().SoftSpend, 25 + 170);
}

} // namespace
