// The testers' console on the real client, headless: commands through the registry as a
// tester types them, the profile snapshots, and no commands at all outside test mode.
#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"

#include <filesystem>
#include <fstream>

#include "Backend/HeadlessBackend.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Assets/TextResources.h"
#include "Console/CommandRegistry.h"
#include "Console/DebugLog.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/DebugConsole/CheatConsoleCommands.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Storage/DevicePreferences.h"

namespace {

using namespace AppSystems;
using platform::console::CommandRegistry;

// Runs the real client without a display and types commands into its registry. The asset roots are
// global, so the fixture saves them before the start and puts them back at the end.
class CheatConsoleCommandsTest : public TestSupport::HeadlessClientFixture {
protected:
    CheatConsoleCommandsTest() : HeadlessClientFixture("dravolt_console_") {}

    void SetUp() override {
        // Taken first: a failing start must still hand the asset roots back.
        _roots = platform::TextResources::Roots();
        HeadlessClientFixture::SetUp();
        // Lines are still collected for LastLine, only not echoed; the clearing removes what
        // earlier code logged.
        platform::ConsoleLog::SetEcho(false);
        platform::ConsoleLog::Clear();
    }
    // Clearing drops the settings folder that StartClient added, and the saved roots go back in
    // their old order.
    void TearDown() override {
        HeadlessClientFixture::TearDown();
        platform::TextResources::ClearRoots();
        for (const auto& root : _roots) platform::TextResources::AddRoot(root);
    }

    // Starts the client with the settings' test mode as given and runs to the game.
    void StartClient(bool testing) {
        auto settings = Folder / "settings";
        std::filesystem::create_directories(settings);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the client starts to read it.
        std::ofstream(settings / "ApplicationSettings.json")
            << "{\"ShowLoginPanel\": false, \"Testing\": " << (testing ? "true" : "false") << "}";
        platform::TextResources::AddRoot(settings.string());
        platform::SceneManager::LoadSceneAsync(ApplicationInitializer::StartSceneName);
        RunUntilReady();
    }
    // Steps the client by 1/60 s until it accepts commands, at most 900 times, which is 15 seconds
    // of game time.
    void RunUntilReady() {
        for (int i = 0; i < 900; ++i) {
            Backend.Step(1.0 / 60);
            if (IsGameReadyForCommands()) return;
        }
        FAIL() << "the game did not load";
    }
    // Resolves from the game scope of the moment. A restart builds a new one, so references taken
    // before it must be fetched again.
    template <class T>
    T& Get() { return *DependencyScope::Game()->Resolve<T>(); }
    GameData& Data() { return *Get<GameContext>().GameData; }
    // True means that the registry found the command and accepted its arguments. A command that
    // then rejects a value still gives true and only logs a line, so such tests read LastLine too.
    bool Run(const std::string& line) { return CommandRegistry::Instance().Execute(line).Ok; }
    std::string LastLine() const {
        return platform::ConsoleLog::Lines().empty() ? std::string() : platform::ConsoleLog::Lines().back().Text;
    }

    platform::HeadlessBackend Backend;

private:
    std::vector<std::string> _roots;
};

TEST_F(CheatConsoleCommandsTest, CommandsReachTheFeatures) {
    StartClient(true);
    auto& wallet = Get<Game::CurrencyLogicManager>();
    double hard = wallet.GetValue("Hard");
    // The amount is 10 times 10 to the power 5, which is 1000000.
    EXPECT_TRUE(Run("AddCurrency Hard 10e+5"));
    EXPECT_DOUBLE_EQ(wallet.GetValue("Hard"), hard + 1e6);
    // The quotes keep the leading space of " 10" inside the argument; without them it would be
    // lost and the amount would be valid.
    for (const char* bad : {"1.5", "-10", "1e", " 10", "e5"}) {
        EXPECT_TRUE(Run(std::string("AddCurrency Hard \"") + bad + "\""));
        EXPECT_EQ(LastLine(), std::string("Can't parse ") + bad);
    }
    EXPECT_DOUBLE_EQ(wallet.GetValue("Hard"), hard + 1e6);
    EXPECT_TRUE(Run("ClearCurrency Hard"));
    EXPECT_DOUBLE_EQ(wallet.GetValue("Hard"), 0.0);

    auto& stock = Get<Game::ProductionResourcesLogicManager>();
    const auto& defs = *Get<GameContext>().Defs;
    EXPECT_TRUE(Run("AddAllResources 1000"));
    for (const auto& entry : defs.Resources->Resources) EXPECT_DOUBLE_EQ(stock.GetValue(entry.first), 1000.0);
    EXPECT_TRUE(Run("ClearAllResources"));
    for (const auto& entry : defs.Resources->Resources) EXPECT_DOUBLE_EQ(stock.GetValue(entry.first), 0.0);

    auto& points = Get<Game::MiningPointsLogicManager>();
    EXPECT_TRUE(Run("UnlockAllMiningPoints"));
    for (const auto& entry : defs.MiningPoints->MiningPoints) EXPECT_TRUE(points.CheckIsMiningPointUnlocked(entry.first));
    // Unlocking again must not add second entries for points that are already saved.
    std::size_t saved = Data().MiningPoints.MiningPoints.size();
    EXPECT_TRUE(Run("UnlockAllMiningPoints"));
    EXPECT_EQ(Data().MiningPoints.MiningPoints.size(), saved);

    int changes = 0;
    Get<Game::RanksLogicManager>().OnRankChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(Run("SetRank 3"));
    EXPECT_EQ(Data().Ranks.Rank, 3);
    EXPECT_EQ(changes, 1);
    // A rank beyond the defined ones leaves the current rank as it was, while the command itself
    // still counts as run.
    EXPECT_TRUE(Run("SetRank 100000"));
    EXPECT_EQ(Data().Ranks.Rank, 3);

    // Taken from the definitions instead of a fixed id, so the test survives changes to the
    // booster data.
    const std::string booster = defs.Boosters->Boosters.begin()->first;
    EXPECT_TRUE(Run("AddBooster " + booster));
    EXPECT_TRUE(Run("ResetAllBoosters"));
    EXPECT_FALSE(Run("AddBooster"));   // a missing argument is refused
    EXPECT_FALSE(Run("Teleport Home")); // and an unknown command
    EXPECT_EQ(CommandRegistry::Instance().Suggest("AddCurrency H").front(), "Hard");
    EXPECT_TRUE(Run("DebugInspector"));
    EXPECT_TRUE(platform::GameObject::Find("DialogDebugInspector(Clone)"));
}

// Covers the whole round trip of a snapshot, and before it the refusals, which must leave the
// stored profile untouched and the client running.
TEST_F(CheatConsoleCommandsTest, SnapshotsRestoreAfterARestartAndBadOnesAreRefused) {
    StartClient(true);
    auto& wallet = Get<Game::CurrencyLogicManager>();
    wallet.Add("Soft", 777, "test");
    const double snapshot = wallet.GetValue("Soft");
    EXPECT_TRUE(Run("CreateSave \"before rank 5\""));
    EXPECT_TRUE(Run("CreateSave Profile"));  // the player's own key is refused
    EXPECT_EQ(LastLine(), "Can't save under the key \"Profile\"");
    // Moves the balance well away from the snapshot, so a load that did nothing would be noticed
    // at the end.
    Get<Game::CurrencyLogicManager>().Add("Soft", 5000, "test");

    EXPECT_TRUE(Run("LoadSave never"));
    EXPECT_EQ(LastLine(), "No save found with id never");
    auto& store = platform::DevicePreferences::Store();
    // The JSON breaks off in the middle, so it must be found unreadable before anything is written
    // over the profile.
    store.SetString("broken", "{\"Currencies\": [1, 2");
    const std::string profileBefore = store.GetString("Profile");
    EXPECT_TRUE(Run("LoadSave broken"));
    EXPECT_NE(LastLine().find("Can't load save broken"), std::string::npos) << LastLine();
    EXPECT_EQ(store.GetString("Profile"), profileBefore);
    EXPECT_TRUE(IsGameReadyForCommands());  // no restart

    EXPECT_TRUE(Run("LoadSave \"before rank 5\""));
    // The restart begins some frames after the command. Without this wait RunUntilReady could
    // return at once, because the old client is still ready.
    for (int i = 0; i < 10 && !GameRestarter::IsRestarting(); ++i) Backend.Step(1.0 / 60);
    RunUntilReady();
    // The wallet is fetched anew, since the earlier reference belongs to the client before the
    // restart. The margin allows for a balance that moves while the client runs: at 777 it is 777
    // * 0.05 + 1, or 39.85, far less than the 5000 added.
    EXPECT_NEAR(Get<Game::CurrencyLogicManager>().GetValue("Soft"), snapshot, snapshot * 0.05 + 1);
    EXPECT_FALSE(CommandRegistry::Instance().Empty());  // the console came back with the client
}

// The registry must be empty, not merely hidden: a known command typed in full is answered as
// unknown, and the console object is not created either.
TEST_F(CheatConsoleCommandsTest, OutsideTestModeThereAreNoCommands) {
    StartClient(false);
    EXPECT_TRUE(CommandRegistry::Instance().Empty());
    auto result = CommandRegistry::Instance().Execute("AddCurrency Hard 10e+5");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, "Unknown command: AddCurrency");
    EXPECT_FALSE(platform::GameObject::Find("DebugConsole(Clone)"));
}

TEST(CheatConsoleCountsTest, CountsAreDigitsWithAnOptionalExponent) {
    using C = Game::CheatConsoleCommands;
    EXPECT_EQ(C::ParseCount("1000"), 1000.0);
    // The number before the exponent may have several digits, so this is 10 times 10 to the power
    // 31, or 1e32.
    EXPECT_EQ(C::ParseCount("10e+31"), 1e32);
    EXPECT_EQ(C::ParseCount("5E-1"), 0.5);
    // Signs, fractions, spaces and hexadecimal are refused, as is an exponent without digits on
    // either side. 1e999 is well formed but too large for a double.
    for (const char* bad : {"", "1.5", "+3", "-3", "1e", "1e+", "e3", "1 ", "0x10", "1e999"})
        EXPECT_FALSE(C::ParseCount(bad)) << bad;
    EXPECT_EQ(C::ParseWholeCount("10e+3"), 10000);
    // 15e-1 is 1.5 and not whole; 3e9 on the next line is whole but above 2147483647, the largest
    // signed 32-bit number.
    EXPECT_FALSE(C::ParseWholeCount("15e-1"));
    EXPECT_FALSE(C::ParseWholeCount("3e9"));
    // The suggested amounts are written in the same form that ParseCount reads, from a plain 10 up
    // to 10e+70.
    auto sequence = C::GetCountSequence();
    EXPECT_EQ(sequence.front(), "10");
    EXPECT_EQ(sequence[3], "10e+5");
    EXPECT_EQ(sequence.back(), "10e+70");
}

} // namespace
