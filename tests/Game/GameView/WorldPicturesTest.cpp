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
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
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
    auto& world = platform::WorldRendering::Install(backend->renderer());
    InstallGameRenderFeatures(world.renderer());
    platform::Camera* cam = ::Testing::DioramaCamera(cameraSize, 150.0f, 400.0f, glm::vec3(4, 0, 4));
    cam->SetPixelSize(540, 960);
    backend->RunFrame();
    platform::tween::Tweens::KillAll(true);  // the zone's props and the roads at their full size
    backend->RunFrame();
    backend->RunFrame();
    platform::CapturedFrame frame = backend->renderer().ReadPixels();
    std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
    backend->SaveScreenshot(std::string(DRAVOLT_TEST_DATA_DIR) + "/" + file);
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
    platform::WorldRendering::Uninstall();
    backend.reset();
    return result;
}

TEST(WorldPictures, TheClearedLandGrowsWithTheBaseAndShipsShowOnTheirPaths) {
    const Picture fresh = Draw(BaseStage::Fresh, 22.0f, "level-fresh.png");
    if (!fresh.Drawn) GTEST_SKIP() << "no offscreen OpenGL here";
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

} // namespace
} // namespace Game::Testing
