// The shipped level's landscape drawn offscreen on a fresh base (one mine) and a grown one
// (six mines and the buildings): the cleared land grows with the base, the fog ring darkens
// what lies beyond. Kept as docs/images/environment-fresh.png and environment-grown.png.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Game/GameView/Environment/EnvironmentTestScene.h"
#include "Game/GameView/Environment/SceneEnvironmentLevel.h"
#include "Game/MiniClient.h"
#include "Models/ModelLibrary.h"
#include "Backend/SdlBackend.h"
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
#include "Scene/Camera.h"
#include "Scene/SceneMarker.h"
#include "Support/DioramaCamera.h"
#include "Support/OffscreenWindow.h"
#include "SceneComponents/WorldSceneComponents.h"

namespace Game::Testing {
namespace {

// What Draw measures in one captured frame. The zeros set here are also what Draw hands back when
// no offscreen window can be opened, and the test takes a zero Green together with a zero
// CentreSum as its cue to skip.
struct Picture {
    int Green = 0;      // pixels of grass and leaves
    int CentreSum = 0;  // brightness in the middle of the base
    int CornerSum = 0;  // brightness in a corner, out in the fog
};

// Builds a complete world, renders it, saves the picture and takes its measurements, then tears
// everything down, so two calls in one test start from the same state. The mines count decides how
// much is owned, and any count above 1 also adds the craft buildings.
Picture Draw(int mines, const char* file) {
    Picture result;
    EnvironmentRoutines routines;
    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(540, 960);
    if (!backend) return result;
    auto& world = platform::WorldRendering::Install(backend->renderer());
    InstallGameRenderFeatures(world.renderer());
    platform::RegisterWorldSceneComponents();
    Game::LevelDescription level = Game::LevelDescription::Load("GameLevel");

    auto fake = std::make_shared<FakeEnvironmentWorld>();
    fake->View = BuildSceneEnvironment(level);
    fake->Stock = RequireFootprint(*level.stockBuilding.object, level.stockBuilding.marker->Radius);
    platform::ModelLibrary& models = platform::ModelLibrary::Shared();
    models.BuildInto("World/StockBuilding", *level.stockBuilding.object);
    if (mines > 1)
        for (const auto& craft : level.craftBuildings) {
            fake->Facilities.push_back(RequireFootprint(*craft.object, craft.marker->Radius));
            models.BuildInto("World/CraftMaterials", *craft.object);
        }
    for (size_t i = 0; i < level.miningPoints.size(); ++i) {
        const auto& mine = level.miningPoints[i];
        fake->Mines.emplace_back(mine.marker->Id, RequireFootprint(*mine.object, mine.marker->Radius));
        // The first `mines` points are unlocked, the next two are only available, and the rest are
        // neither. With 1 that is index 0, then 1 and 2; with 6 it is 0 to 5, then 6 and 7.
        if (static_cast<int>(i) < mines) {
            fake->Unlocked.push_back(mine.marker->Id);
            models.BuildInto(i % 2 ? "Mine_02" : "Mine_01", *mine.object);
        } else if (static_cast<int>(i) < mines + 2) {
            fake->Available.push_back(mine.marker->Id);
        }
    }
    SceneEnvironmentViewController controller(fake, ShippedDefinitions()->Common->CleanZoneProgress.AvailableStationsToZoneRadius);
    // The controller reads footprints and unlocks from the fake world, so the world has to be
    // filled completely before this call.
    controller.Init();

    platform::Camera* cam = ::Testing::DioramaCamera(55.0f, 120.0f, 400.0f);
    backend->RunFrame();
    platform::tween::Tweens::KillAll(true);  // the zone's props and the roads at their full size
    // The pixels read below come from this second frame, which is drawn after the tweens were
    // ended.
    backend->RunFrame();
    platform::CapturedFrame frame = backend->renderer().ReadPixels();
    std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
    backend->SaveScreenshot(std::string(DRAVOLT_TEST_DATA_DIR) + "/" + file);
    auto at = [&](int x, int y) {
        // Rows follow one another with four bytes per pixel, so the pixel at (x, y) starts at (y *
        // Width + x) * 4. The fourth byte is ignored.
        const std::uint8_t* p = frame.Pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // Every second pixel in both directions is sampled, so Green counts about a quarter of the
    // matching pixels. The test's limit of 2000 is in these samples.
    for (int y = 0; y < frame.Height; y += 2)
        for (int x = 0; x < frame.Width; x += 2) {
            glm::ivec3 p = at(x, y);
            // Green must beat red by more than 12 but blue by any amount: (100, 113, 50) counts
            // and (100, 112, 50) does not.
            if (p.g > p.r + 12 && p.g > p.b) ++result.Green;
        }
    glm::vec3 centre = cam->WorldToScreenPoint(fake->Stock->Position() + glm::vec3(8, 0, -8));
    // The projected y is flipped because it runs opposite to the rows of the captured frame.
    glm::ivec3 c = at(static_cast<int>(centre.x), frame.Height - 1 - static_cast<int>(centre.y));
    glm::ivec3 corner = at(10, 10);
    result.CentreSum = c.r + c.g + c.b;
    result.CornerSum = corner.r + corner.g + corner.b;
    // The order matters: the controller goes while its world and view still exist, and world
    // rendering goes before the backend whose renderer it was installed on.
    controller.Uninit();
    platform::WorldRendering::Uninstall();
    backend.reset();
    return result;
}

TEST(EnvironmentPicture, TheClearedLandGrowsWithTheBase) {
    Picture fresh = Draw(1, "environment-fresh.png");
    // Both values must be zero to skip. A frame with a lit centre but no green still goes on and
    // fails the checks below.
    if (fresh.Green == 0 && fresh.CentreSum == 0) SKIP_WITHOUT_OFFSCREEN_GL("");
    Picture grown = Draw(6, "environment-grown.png");
    EXPECT_GT(fresh.Green, 2000) << "the clean zone around the stock building";
    EXPECT_GT(grown.Green, fresh.Green * 3 / 2) << "more of the land is clean on the grown base";
    EXPECT_LT(fresh.CornerSum, fresh.CentreSum) << "out in the fog it is darker";
}

} // namespace
} // namespace Game::Testing
