// The real client, headless, leaving and coming back: a quit in the middle of a session
// keeps what was played since the last periodic save (the quit hooks run, then one
// save, then the shut-down), and a start two hours later finds a two-hour absence.
#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"

#include <cstdint>
#include <string>

#include "App/Application.h"
#include "App/HeadlessBackend.h"
#include "App/ProcessState.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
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
        HeadlessClientFixture::SetUp();
        UseTestClock();
    }
    void StartAndLoad() {
        platform::SceneManager::LoadSceneAsync(ApplicationInitializer::StartSceneName);
        for (int i = 0; i < 600; ++i) {
            Backend.Step(1.0 / 60);
            if (GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
            auto scenes = DependencyScope::Game()->TryResolve<ScenesManager>();
            if (scenes && scenes->LoadingDone()) {
                ASSERT_FALSE(scenes->LoadingFailed());
                return;
            }
        }
        FAIL() << "the pipeline did not end";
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
    // 20 s of play: the periodic save came at 15 s; what follows it is only in memory.
    for (int i = 0; i < 20 * 60; ++i) Backend.Step(1.0 / 60);
    Get<Game::CurrencyLogicManager>().Add("Soft", 1234, "test");  // the wallet never saves
    const double soft = Get<Game::CurrencyLogicManager>().GetValue("Soft");
    const std::int64_t played = Get<GameContext>().GameData->Time.TotalTimeInGameMs;
    ASSERT_LT(Stored()->Time.TotalTimeInGameMs, played);
    int saves = 0;
    Get<SaveTriggerManager>().OnSaving.Subscribe([&] { ++saves; });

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
    auto& offline = Get<Game::OfflineIncomeLogicManager>();
    EXPECT_EQ(offline.GetOfflineIncomeTimeMs(), 2 * Hour);
    EXPECT_TRUE(offline.CheckIfOfflineIncomeIsReady());
    // Saves before the absence is paid keep its start.
    Get<SaveTriggerManager>().SaveData();
    EXPECT_EQ(offline.GetOfflineIncomeTimeMs(), 2 * Hour);
}

TEST_F(QuitAndReturnTest, APauseStampsAndSavesOnce) {
    StartAndLoad();
    for (int i = 0; i < 5 * 60; ++i) Backend.Step(1.0 / 60);  // before any periodic save
    Get<Game::CurrencyLogicManager>().Add("Soft", 77, "test");
    int saves = 0;
    Get<SaveTriggerManager>().OnSaving.Subscribe([&] { ++saves; });
    Backend.Pause(true);
    EXPECT_EQ(saves, 1);
    auto stored = Stored();
    EXPECT_EQ(stored->OfflineIncome.LastActiveTime, ClockMs);
    EXPECT_DOUBLE_EQ(stored->Currencies.Currencies.at("Soft").Value, Get<Game::CurrencyLogicManager>().GetValue("Soft"));
}

} // namespace
