// The lobby of a mid-game base at the closest and the farthest zoom, in English and Russian:
// build tags over the next mines, markers over the cleaning points, the passive income bar.
// Written as docs/images/lobby-mid.png (closest above, farthest below).
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/WorldProfiles.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"
#include "Ui/OnScene/WidgetResourceOnScene.h"
#include "Animation/Animator.h"

namespace {

// Builds a mid-game base in the profile, then for each end of the zoom lets Frame search for the
// camera position that shows the most kinds of widget. The shots are taken from there, and the
// four of them are joined into one picture.
class OnScenePicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    OnScenePicturesTest() : OffscreenClientFixture("dravolt_onscene_pictures_") {}

    void GrowMidGame() {
        PrepareProfile([] {
            Game::Testing::LoadedSession session;
            Game::Testing::GrowBase(session, Game::Testing::BaseStage::MidGame);
            // The next mines open for buying: their build tags.
            for (const char* id : {"UnlockMiningPoints_01", "UnlockMiningPoints_02", "UnlockMiningPoints_03"})
                session.Get<Game::UpgradesLogicManager>().UnlockUpgradeNoCharge(id);
            auto& context = session.Get<AppSystems::GameContext>();
            const auto now = Helpers::DateTimeExtensions::FromUnixMilliseconds(context.TimeManager->TimestampMs());
            int n = 0;
            for (auto& [index, point] : context.GameData->Cleaning.CleaningPoints) {
                // The remainder is taken before the 1 is added, so the points go through states 1,
                // 2, 3, 1 and so on, and none gets state 0. With three points or more, each of the
                // three states is in the picture.
                point.State = static_cast<Game::CleaningPointState>(1 + n++ % 3);
                point.TimeToClean = Game::SavedTime::WriteTimeSpan(std::chrono::minutes(10));
                // Four of the ten minutes are left, so a point being cleaned shows about (10 - 4)
                // / 10 = 0.6 of its circle.
                point.TargetTime = Game::SavedTime::WriteDateTime(now + std::chrono::minutes(4));
            }
            auto& passive = context.GameData->PassiveIncome;
            // Counting starts from now, so no income from earlier time is added to the stored
            // amount. The store is set to 0.6 of the capacity: with room for 100 it would hold 60.
            passive.LastCollectedTimestamp = context.TimeManager->TimestampMs();
            passive.StoredValue = session.Get<Game::PassiveIncomeLogicManager>().CapacityValue() * 0.6;
        });
    }
    // At the zoom's end, the camera where most kinds of widget (build tag, cleaning marker,
    // passive income bar) show whole, tried over the widgets' points and their midpoints
    // with the bar; settled, as a ship's pop-up starts (the shot comes 0.6 s later, the pop-up high
    // and still bright).
    void Frame(bool closest) {
        auto camera = Get<Game::CameraController>();
        // The smaller orthographic size shows less of the world and so is the closer view.
        const float size = closest ? camera->Settings()->MinOrthographicSize : camera->Settings()->MaxOrthographicSize;
        auto* lobby = Get<Game::GameScreensController>()->ScreenLobby();
        ASSERT_NE(lobby, nullptr);
        // The number is the kind of widget, 0 for a build tag, 1 for a cleaning marker and 2 for
        // an income bar, and serves as the index into `kinds` below.
        std::vector<std::pair<int, const Ui::WidgetOnSceneLockedOnTransformBase*>> widgets;
        for (const auto& [id, tag] : lobby->WidgetsMiningPoints)
            if (tag->gameObject().activeInHierarchy()) widgets.emplace_back(0, tag);
        // The container is asked, not the marker's own object, because the container is what gets
        // switched off over a clean point.
        for (const auto& [index, marker] : lobby->WidgetsDirtyPoints)
            if (marker->_goContainer->activeSelf()) widgets.emplace_back(1, marker);
        for (auto* bar : platform::GameObject::FindObjectsOfType<Ui::WidgetPassiveIncomeOnScene>())
            if (bar->gameObject().activeInHierarchy()) widgets.emplace_back(2, bar);
        std::vector<glm::vec3> candidates;
        // Bars are added last, so the back of the list is a bar whenever one is shown; otherwise
        // it is the last marker or tag. An empty list gives the origin and no candidates.
        const glm::vec3 bar = widgets.empty() ? glm::vec3(0.0f) : widgets.back().second->WorldPoint();
        for (const auto& [kind, widget] : widgets) {
            candidates.push_back(widget->WorldPoint());
            candidates.push_back((widget->WorldPoint() + bar) / 2.0f);
        }
        // Variety comes before number: three kinds with 3 whole widgets score 303, two kinds with
        // 5 score only 205. This ranking holds while fewer than 100 widgets are listed.
        const auto score = [&] {
            bool kinds[3] = {false, false, false};
            int whole = 0;
            for (const auto& [kind, widget] : widgets) {
                glm::vec3 c[4];
                platform::ui::RectTransform::Of(widget->transform())->GetWorldCorners(c);
                // Corner 0 has the smallest x and y, corner 2 the largest. A widget counts only
                // when it is entirely on screen and also clear of the outer 130 pixels at one end
                // of y and 90 at the other.
                if (c[0].x >= 0 && c[0].y >= 130 && c[2].x <= Width && c[2].y <= Height - 90) {
                    kinds[kind] = true;
                    ++whole;
                }
            }
            return 100 * (kinds[0] + kinds[1] + kinds[2]) + whole;
        };
        glm::vec3 best = candidates.empty() ? glm::vec3(0.0f) : candidates.front();
        // Below any possible score, so the first candidate is taken even at 0. The strict
        // comparison then keeps the earliest of equal candidates.
        int bestScore = -1;
        for (const glm::vec3& candidate : candidates) {
            camera->ScrollToImmediate(candidate, size);
            // The widgets follow the camera as frames run, so without this frame the score would
            // be read from their places under the previous candidate.
            Player->Frames();
            if (const int s = score(); s > bestScore) {
                bestScore = s;
                best = candidate;
            }
        }
        // The search ends on the last candidate tried, so the camera has to be sent back to the
        // best one.
        camera->ScrollToImmediate(best, size);
        Player->Frames(30);
        // Waits at most 600 frames for a new pop-up. If none starts, the picture is taken without
        // one.
        for (int i = 0; i < 600 && !PopUpStarting(); ++i) Player->Frames();
    }
    // True only in the first 0.05 s of the rise, so a pop-up already on its way up does not count
    // and the wait goes on to the next one.
    static bool PopUpStarting() {
        for (auto* popUp : platform::GameObject::FindObjectsOfType<Ui::WidgetResourceOnScene>())
            if (popUp->gameObject().activeInHierarchy() && popUp->_animator && popUp->_animator->IsInState("Rise") &&
                popUp->_animator->stateTime() < 0.05f)
                return true;
        return false;
    }
};

// The closest zoom is shot first, then the farthest, on the same grown base. The checks only make
// sure that the lobby has tags and markers at all; how they look is left to the picture.
TEST_F(OnScenePicturesTest, TheMidGameLobbyAtTheClosestAndTheFarthestZoom) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient();
    GrowMidGame();
    // The outer index is the zoom, the inner one the language.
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
