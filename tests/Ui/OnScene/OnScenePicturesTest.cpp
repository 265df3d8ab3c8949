// The lobby of a mid-game base at the closest and the farthest zoom, in English and Russian:
// build tags over the next mines, markers over the cleaning points, the passive income bar.
// Written as docs/images/lobby-mid.png (closest above, farthest below).
#include <chrono>
#include <cstring>

#include <gtest/gtest.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/WorldProfiles.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"

namespace {

// Two frames of equal width, the first above.
platform::CapturedFrame Stacked(const platform::CapturedFrame& top, const platform::CapturedFrame& bottom) {
    platform::CapturedFrame out = top;
    out.Height = top.Height + bottom.Height;
    out.Pixels.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height) * 4);
    std::memcpy(out.Pixels.data() + top.Pixels.size(), bottom.Pixels.data(), bottom.Pixels.size());
    return out;
}

class OnScenePicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    OnScenePicturesTest() : OffscreenClientFixture("dravolt_onscene_pictures_") {}

    void GrowMidGame() {
        PrepareProfile([] {
            Game::Testing::LoadedSession session;
            Game::Testing::GrowBase(session, Game::Testing::BaseStage::MidGame);
            auto& context = session.Get<AppSystems::GameContext>();
            const auto now = Helpers::DateTimeExtensions::FromUnixMilliseconds(context.TimeManager->TimestampMs());
            int n = 0;
            for (auto& [index, point] : context.GameData->Cleaning.CleaningPoints) {
                point.State = static_cast<Game::CleaningPointState>(1 + n++ % 3);
                point.TimeToClean = Game::SavedTime::WriteTimeSpan(std::chrono::minutes(10));
                point.TargetTime = Game::SavedTime::WriteDateTime(now + std::chrono::minutes(4));
            }
            auto& passive = context.GameData->PassiveIncome;
            passive.LastCollectedTimestamp = context.TimeManager->TimestampMs();
            passive.StoredValue = session.Get<Game::PassiveIncomeLogicManager>().CapacityValue() * 0.6;
        });
    }
    // The camera over the passive income building at the zoom's end, settled.
    void Frame(bool closest) {
        auto camera = Get<Game::CameraController>();
        const auto* settings = camera->Settings();
        const auto* building = Get<Game::PassiveIncomeLogicManager>()->PassiveIncomeBuildingView();
        ASSERT_NE(building, nullptr);
        camera->ScrollToImmediate(building->transform().position(), closest ? settings->MinOrthographicSize : settings->MaxOrthographicSize);
        Player->Frames(30);
    }
};

TEST_F(OnScenePicturesTest, TheMidGameLobbyAtTheClosestAndTheFarthestZoom) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient();
    GrowMidGame();
    std::array<platform::CapturedFrame, 2> zooms[2];
    for (int i = 0; i < 2; ++i) {
        const bool closest = i == 0;
        zooms[i] = ShootInBothLanguages(closest ? "lobby-mid-closest.png" : "lobby-mid-farthest.png", [&] { Frame(closest); }, [&](size_t) {
            auto* lobby = Get<Game::GameScreensController>()->ScreenLobby();
            ASSERT_NE(lobby, nullptr);
            EXPECT_FALSE(lobby->WidgetsMiningPoints.empty());
            EXPECT_FALSE(lobby->WidgetsDirtyPoints.empty());
        });
    }
    Write(Stacked(SideBySide(zooms[0][0], zooms[0][1]), SideBySide(zooms[1][0], zooms[1][1])), "lobby-mid.png");
}

} // namespace
