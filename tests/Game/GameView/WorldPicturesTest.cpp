// The shipped level drawn offscreen for a fresh, a mid-game and a late-game profile, with
// every world view and the scene environment of the session: the cleared land grows with
// the base and the ships show on their paths. Written to the test folder as
// level-fresh.png, level-mid.png and level-late.png (kept in docs/images).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameView/WorldProfiles.h"
#include "Game/GameView/WorldViewsFixture.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/WorldDrawing.h"
#include "Render/ParticleRenderer.h"
#include "Scene/Camera.h"
#include "Support/DioramaCamera.h"
#include "Support/OffscreenWindow.h"
#include "Tween/Tween.h"

namespace Game::Testing {
namespace {

struct Picture {
    bool Drawn = false;
    double ClearedArea = 0;  // world area of grass in the picture
    std::vector<int> ShipPixels;  // light metal pixels around each checked ship
};

// Draws the world with the camera as the window does (the zone's props and the roads at
// their full size) and keeps the picture in the test folder (when named).
platform::CapturedFrame Shoot(platform::SdlBackend& backend, platform::Camera& cam, const char* file) {
    cam.SetPixelSize(backend.DrawableWidth(), backend.DrawableHeight());
    platform::ParticleRenderer::Instance().SetWorldCamera(&cam);
    backend.RunFrame();
    platform::tween::Tweens::KillAll(true);
    backend.RunFrame();
    backend.RunFrame();
    platform::CapturedFrame frame = backend.renderer().ReadPixels();
    if (file) {
        std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
        backend.SaveScreenshot(std::string(DRAVOLT_TEST_DATA_DIR) + "/" + file);
    }
    platform::ParticleRenderer::Instance().SetWorldCamera(nullptr);
    return frame;
}

Picture Draw(BaseStage stage, float cameraSize, const char* file) {
    Picture result;
    WorldViewsFixture app(file);
    app.LoadGame();
    GrowBase(app, stage);
    app.Restart();
    app.LoadGame();
    // Checked ships halfway to their mines.
    std::vector<std::string> ships;
    for (const char* id : {"Mine_01", "Mine_04", "Mine_07"})
        if (app.Get<MiningPointsLogicManager>().CheckIsMiningPointUnlocked(id)) {
            app.Context->GameData->MiningPoints.MiningPoints[id].ShipProgress = 0.5f;
            ships.push_back(id);
        }

    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(540, 960);
    if (!backend) return result;
    auto drawing = std::make_unique<WorldDrawing>(backend->renderer());
    platform::Camera* cam = ::Testing::DioramaCamera(cameraSize, 150.0f, 400.0f, glm::vec3(4, 0, 4));
    const platform::CapturedFrame frame = Shoot(*backend, *cam, file);
    result.Drawn = frame.Width == 540;
    auto at = [&](int x, int yFromTop) {
        const std::uint8_t* p = frame.Pixels.data() +
                                (static_cast<size_t>(yFromTop) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    int green = 0;
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const glm::ivec3 p = at(x, y);
            if (p.g > p.r + 12 && p.g > p.b) ++green;
        }
    const double pixel = 2.0 * cameraSize / frame.Height;
    result.ClearedArea = green * pixel * pixel;
    for (const std::string& id : ships) {
        const glm::vec3 ship = app.Mine(id).Ship()->transform().position() + glm::vec3(0, 0.5f, 0);
        const glm::vec3 s = cam->WorldToScreenPoint(ship);
        int metal = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                const int x = static_cast<int>(s.x) + dx, y = frame.Height - 1 - static_cast<int>(s.y) + dy;
                if (x < 0 || y < 0 || x >= frame.Width || y >= frame.Height) continue;
                const glm::ivec3 p = at(x, y);
                if (p.r > 150 && p.g > 150 && p.b > 150 && std::abs(p.r - p.b) < 40 && std::abs(p.g - p.b) < 40) ++metal;
            }
        result.ShipPixels.push_back(metal);
    }
    drawing.reset();
    backend.reset();
    return result;
}

TEST(WorldPictures, TheClearedLandGrowsWithTheBaseAndShipsShowOnTheirPaths) {
    const Picture fresh = Draw(BaseStage::Fresh, 22.0f, "level-fresh.png");
    if (!fresh.Drawn) SKIP_WITHOUT_OFFSCREEN_GL("");
    const Picture mid = Draw(BaseStage::MidGame, 34.0f, "level-mid.png");
    const Picture late = Draw(BaseStage::LateGame, 60.0f, "level-late.png");
    EXPECT_GT(fresh.ClearedArea, 50.0);
    EXPECT_GT(mid.ClearedArea, fresh.ClearedArea * 1.5);
    EXPECT_GT(late.ClearedArea, mid.ClearedArea * 1.5);
    EXPECT_TRUE(fresh.ShipPixels.empty());
    ASSERT_EQ(mid.ShipPixels.size(), 3u);
    ASSERT_EQ(late.ShipPixels.size(), 3u);
    for (int n : mid.ShipPixels) EXPECT_GE(n, 6);
    for (int n : late.ShipPixels) EXPECT_GE(n, 3);
}

// The cleaning corner of a mid-game base: the factory built with three robots, one waiting
// at a point for its reward, one cleaning, one parked; one more point dirty, one clean.
// Written as level-cleaning.png (kept in docs/images).
TEST(WorldPictures, TheCleaningFactoryItsRobotsAndTheDirtyPointsShowOnTheLevel) {
    WorldViewsFixture app("level-cleaning.png");
    app.LoadGame();
    GrowBase(app, BaseStage::MidGame);
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
    auto& cleaning = app.Context->GameData->Cleaning;
    cleaning.CleaningBots.resize(3);
    const auto put = [&](int point, CleaningPointState state, int robot, CleaningBotState robotState) {
        cleaning.CleaningPoints[point].State = state;
        if (robot < 0) return;
        cleaning.CleaningBots[static_cast<size_t>(robot)].CleaningPointIndex = point;
        cleaning.CleaningBots[static_cast<size_t>(robot)].State = robotState;
    };
    put(0, CleaningPointState::WaitingForReward, 0, CleaningBotState::WaitingForReward);
    put(10, CleaningPointState::Cleaning, 1, CleaningBotState::Cleaning);
    put(9, CleaningPointState::Dirty, -1, CleaningBotState::Idle);
    app.Saves->SaveData();
    app.Restart();
    app.Context->GameData->Ranks.Rank = 1;  // no new point while the picture is taken
    app.LoadGame();

    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(960, 600);
    if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
    auto drawing = std::make_unique<WorldDrawing>(backend->renderer());
    auto& views = app.Get<CleaningPointsViewController>();
    const glm::vec3 factory = views.CleaningFactoryView()->transform().position();
    // The factory and the points 0, 8, 9 and 10 north-west of it.
    platform::Camera* cam = ::Testing::DioramaCamera(14.0f, 150.0f, 400.0f, factory + glm::vec3(0, 0, 17));
    const platform::CapturedFrame frame = Shoot(*backend, *cam, "level-cleaning.png");
    ASSERT_EQ(frame.Width, 960);

    // Pixels in a box around a world place that are not the land's grass or sand.
    const auto notGround = [&](const platform::CapturedFrame& picture, const glm::vec3& place, int half) {
        const glm::vec3 s = cam->WorldToScreenPoint(place);
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const glm::vec2 at(s.x + static_cast<float>(dx), s.y + static_cast<float>(dy));
                if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(picture.Width) || at.y >= static_cast<float>(picture.Height))
                    continue;
                const auto p = ::Testing::PixelAt(picture, at);
                const bool grass = p[1] > p[0] + 12 && p[1] > p[2];
                const bool sand = ::Testing::NearColour(p, 0xE3CF9A, 40);
                if (!grass && !sand) ++count;
            }
        return count;
    };
    const auto point = [&](int index) { return views.CleaningPointViews()[static_cast<size_t>(index)]->transform().position(); };
    ASSERT_EQ(views.CleaningBotViews().size(), 3u);
    for (CleaningBotView* robot : views.CleaningBotViews())
        EXPECT_GT(notGround(frame, robot->transform().position() + glm::vec3(0, 0.6f, 0), 8), 60) << robot->BotIndex();
    EXPECT_GT(notGround(frame, factory + glm::vec3(0, 1.5f, 0), 40), 2500);
    // The same places with the points shown clean, the robots out of the way: the trash
    // and the waiting reward made the difference.
    for (CleaningBotView* robot : views.CleaningBotViews()) robot->gameObject().SetActive(false);
    for (int index : {0, 9, 10}) views.CleaningPointViews()[static_cast<size_t>(index)]->SetTrashState(CleaningPointState::Clean);
    const platform::CapturedFrame clean = Shoot(*backend, *cam, nullptr);
    for (int index : {0, 9, 10})
        EXPECT_GT(notGround(frame, point(index), 16), notGround(clean, point(index), 16) + 60) << index;
    drawing.reset();
}

} // namespace
} // namespace Game::Testing
