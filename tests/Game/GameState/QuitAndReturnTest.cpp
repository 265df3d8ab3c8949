// The real client, headless, leaving and coming back: a quit in the middle of a session
// keeps what was played since the last periodic save (the quit hooks run, then one
// save, then the shut-down), and a start two hours later finds a two-hour absence.
#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"

#include <cstdint>
#include <string>

#include "App/Application.h"
#include "Backend/HeadlessBackend.h"
#include "Backend/ProcessState.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Storage/DevicePreferences.h"

namespace {

using namespace AppSystems;
constexpr std::int64_t Hour = 3600 * 1000;

class QuitAndReturnTest : public TestSupport::HeadlessClientFixture {
protected:
    QuitAndReturnTest() : HeadlessClientFixture("dravolt_quit_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        UseTestClock();
    }
    void UseTestClock() {
        TimeManager::SetDefaultDeviceClock([this] { return ClockMs; });
    }
    // The process ends as the executable ends it, and a new one starts on the same folder.
    void NewProcess() {
        platform::SceneRegistry::Get().DestroyAll();
        platform::ProcessState::Reset();
        platform::Application::SetDataPath(Folder.string());
        platform::Application::SetSystemLanguage("English");
        AppSystems::RegisterClientScenes();
        UseTestClock();
    }
    void StartAndLoad() {
        Start();
        RunUntilLoaded(Backend);
    }
    template <class T>
    T& Get() { return *DependencyScope::Game()->Resolve<T>(); }
    // The profile as it is stored now.
    std::shared_ptr<GameData> Stored() {
        Core::Client::SharedSerializer serializer;
        return serializer.DeserializeString<GameData>(platform::DevicePreferences::Store().GetString("Profile"));
    }

    platform::HeadlessBackend Backend;
    std::int64_t ClockMs = 1714568523000; // 2024-05-01 13:02:03 UTC
};

TEST_F(QuitAndReturnTest, AQuitMidSessionKeepsTheLastSecondsAndAStartLaterFindsTheTimeAway) {
    StartAndLoad();
    // Play up to a periodic save and 5 s on: what follows the save is only in memory.
    int saves = 0;
    Get<SaveTriggerManager>().OnSaving.Subscribe([&] { ++saves; });
    for (int i = 0; i < 30 * 60 && saves == 0; ++i) Backend.Step(1.0 / 60);
    ASSERT_EQ(saves, 1);
    for (int i = 0; i < 5 * 60; ++i) Backend.Step(1.0 / 60);
    // The wallet never saves (and no quest hears of this one, so none saves either).
    Get<Game::CurrencyLogicManager>().AddNoQuestsNotify("Soft", 1234, "test");
    ASSERT_EQ(saves, 1);
    const double soft = Get<Game::CurrencyLogicManager>().GetValue("Soft");
    const std::int64_t played = Get<GameContext>().GameData->Time.TotalTimeInGameMs;
    ASSERT_LT(Stored()->Time.TotalTimeInGameMs, played);
    saves = 0;

    platform::Application::NotifyQuit();  // as the executable ends a run
    EXPECT_EQ(saves, 1) << "the quit hooks' saves are one save";
    auto stored = Stored();
    EXPECT_EQ(stored->Time.TotalTimeInGameMs, played);
    EXPECT_DOUBLE_EQ(stored->Currencies.Currencies.at("Soft").Value, soft);
    EXPECT_EQ(stored->OfflineIncome.LastActiveTime, ClockMs) << "the quit stamps the last-active time";

    ClockMs += 2 * Hour;
    NewProcess();
    StartAndLoad();
    EXPECT_DOUBLE_EQ(Get<Game::CurrencyLogicManager>().GetValue("Soft"), soft);
    // The lobby's offline dialog paid the two hours as it opened, and stamped their end.
    auto& offline = Get<Game::OfflineIncomeLogicManager>();
    EXPECT_EQ(offline.GetOfflineIncomeTimeMs(), 0);
    EXPECT_FALSE(offline.CheckIfOfflineIncomeIsReady());
    Get<SaveTriggerManager>().SaveData();
    EXPECT_EQ(Stored()->OfflineIncome.LastActiveTime, ClockMs);
}

TEST_F(QuitAndReturnTest, APauseStampsAndSavesOnce) {
    StartAndLoad();
    for (int i = 0; i < 5 * 60; ++i) Backend.Step(1.0 / 60);  // before any periodic save
    Get<Game::CurrencyLogicManager>().AddNoQuestsNotify("Soft", 77, "test");
    int saves = 0;
    Get<SaveTriggerManager>().OnSaving.Subscribe([&] { ++saves; });
    Backend.Pause(true);
    EXPECT_EQ(saves, 1);
    auto stored = Stored();
    EXPECT_EQ(stored->OfflineIncome.LastActiveTime, ClockMs);
    EXPECT_DOUBLE_EQ(stored->Currencies.Currencies.at("Soft").Value, Get<Game::CurrencyLogicManager>().GetValue("Soft"));
}

} // namespace
