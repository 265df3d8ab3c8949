// The world drawn on the GPU (offscreen): a small diorama with every pass, checked by
// pixels and kept as docs/images/world.png, and a sheet of every model (models.png).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Models/ModelLibrary.h"
#include "Models/Primitives.h"
#include "Backend/SdlBackend.h"
#include "Support/OffscreenWindow.h"
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
#include "Scene/Camera.h"
#include "Support/DioramaCamera.h"

namespace {

// Channels are held as int, so a check such as `clean1.r + 20` or a sum of up to 765 cannot wrap
// as it would in a byte.
struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class WorldPicture : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the frame loop and the shader globals before a
    // new backend is made. When the backend cannot be made, `backend` stays null. A skip in here
    // leaves only this helper, so each test checks `backend` itself before going on.
    void Open(int width, int height) {
        platform::FrameLoop::Reset();
        platform::Shader::ClearGlobals();
        // Set before the backend is made, because SDL reads the variable when its video starts;
        // the last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            platform::SdlBackendOptions options;
            options.width = width;
            options.height = height;
            backend = std::make_unique<platform::SdlBackend>(options);
        } catch (const platform::Exception& e) {
            SKIP_WITHOUT_OFFSCREEN_GL(e.what());
        }
        world = &platform::WorldRendering::Install(backend->renderer());
    }
    // The fog flag is static and would carry over into the next test. World rendering was
    // installed on the backend's renderer, so it is uninstalled while that renderer still exists.
    // This also runs after a skipped test, where resetting the null `backend` does nothing.
    void TearDown() override {
        Game::FogOfWarPass::Enabled = false;
        platform::WorldRendering::Uninstall();
        backend.reset();
        platform::FrameLoop::Reset();
        platform::Shader::ClearGlobals();
    }
    // `name` is both the object's name and the template looked up in the library; `yaw` is in
    // degrees about the vertical axis.
    platform::GameObject* Model(const std::string& name, glm::vec3 at, float yaw = 0, float scale = 1) {
        auto go = platform::GameObject::Create(name);
        platform::ModelLibrary::Shared().BuildInto(name, *go);
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        go->transform().SetLocalScale(glm::vec3(scale));
        return go.get();
    }
    // The scale applies along the mesh's own axes before the yaw turns it, so {3, 1, 10} with a
    // yaw is a long strip lying at an angle.
    platform::MeshRenderer* Flat(const platform::MeshPtr& mesh, const platform::MaterialPtr& material, glm::vec3 at,
                                 glm::vec3 scale, int layer, float yaw = 0) {
        auto go = platform::GameObject::Create(mesh->name());
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalScale(scale);
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        go->SetLayer(layer);
        return go->AddComponent<platform::MeshRenderer>(mesh, material);
    }
    // Screen y counts up from the bottom while the captured rows run from the top, so in a picture
    // 960 high y = 2 is row 957. A point off the picture records a failure and reads as black,
    // which keeps the index inside the buffer.
    Pixel At(const platform::CapturedFrame& f, glm::vec3 screen) {
        int x = static_cast<int>(screen.x), yFromTop = f.Height - 1 - static_cast<int>(screen.y);
        if (x < 0 || yFromTop < 0 || x >= f.Width || yFromTop >= f.Height) {
            ADD_FAILURE() << "off the picture: " << screen.x << ", " << screen.y;
            return {0, 0, 0};
        }
        // Four bytes per pixel, the fourth left out: in a picture 540 wide, x = 2 in row 957
        // starts at byte (957 * 540 + 2) * 4 = 2067128.
        const std::uint8_t* p = f.Pixels.data() + (static_cast<size_t>(yFromTop) * static_cast<size_t>(f.Width) + static_cast<size_t>(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    std::string Out(const char* file) {
        std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
        return std::string(DRAVOLT_TEST_DATA_DIR) + "/" + file;
    }

    // Null until Open succeeds, which is how the tests tell whether they can draw.
    std::unique_ptr<platform::SdlBackend> backend;
    // Not owned; usable from Open until TearDown uninstalls it.
    platform::WorldRendering* world = nullptr;
};

TEST_F(WorldPicture, DioramaShowsTheCleanPatchTheModelsAndTheFogRing) {
    Open(540, 960);
    if (!backend) return;
    Game::InstallGameRenderFeatures(world->renderer());
    platform::Camera* cam = Testing::DioramaCamera(15.0f, 60.0f, 200.0f, {-3, 0, 3});
    const float mapSize = 120.0f;
    // Takes the same `mapSize` as the ground quad below, so both cover the same area; change the
    // size through the constant.
    Game::TerrainMaskResources::TerrainMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(mapSize));

    Flat(platform::GroundShapes::Quad(), Game::MakeGroundMaterial(), {0, 0, 0}, {mapSize, 1, mapSize}, platform::Layers::Ground);
    auto patch = Game::MakeCleanPatchMaterial();
    Flat(platform::GroundShapes::Circle32(), patch, {0, 0, 0}, glm::vec3(9), platform::Layers::TerrainMask);
    Flat(platform::GroundShapes::Octagon(), patch, {-9, 0, 6}, glm::vec3(3.5f), platform::Layers::TerrainMask);
    // Centred halfway between the middle and Mine_01 at (-9, 0, 6). A yaw of -56 turns its long z
    // axis to about (-0.83, 0, 0.56), the direction of that mine, so the strip joins the two
    // patches.
    Flat(platform::GroundShapes::Quad(), patch, {-4.5f, 0, 3}, {3, 1, 10}, platform::Layers::TerrainMask, -56);
    const float explored = 15.0f;
    platform::Shader::SetGlobalVector("_FowCircle", {0, 0, explored, 0});
    // Lifted by 0.05 so that it does not lie in the same plane as the ground at y = 0.
    Flat(platform::GroundShapes::Circle32(), Game::MakeFogRingMaterial(), {0, 0.05f, 0}, glm::vec3(explored + 12), platform::Layers::FogOfWar);
    Game::FogOfWarPass::Enabled = true;

    Model("World/StockBuilding", {0, 0, 0}, 180);
    Model("World/CraftMaterials", {5, 0, -5}, 200);
    Model("Mine_01", {-9, 0, 6}, 150);
    Model("Mine_02", {8, 0, 7}, 210);
    // Stands on the strip between the patches and lies along it: 124 is -56 turned by 180 degrees.
    Model("Ship", {-4.5f, 0, 3}, 124);
    Model("ManagerTemplate_03", {-6.5f, 0.2f, 8.5f}, 160);
    Model("Cleaning_Bot", {3, 0, 3.5f}, 30);
    Model("Unit_Transporter_2_3", {-2, 0, -6}, 60);
    const char* clean[] = {"Props/Tree_01", "Props/Tree_02", "Props/Bush", "Props/Flowers"};
    const char* dirty[] = {"Props/Rock_01", "Props/Rock_02", "Props/Stump", "Props/Scrap", "Props/OilStain"};
    // Fourteen steps of 0.45 radians end at 5.85, short of a full turn (6.28), so the ring does
    // not run over its own start.
    for (int i = 0; i < 14; ++i) {
        float a = static_cast<float>(i) * 0.45f;
        Model(clean[i % 4], {std::sin(a) * 7.5f, 0, std::cos(a) * 7.5f + 0.5f}, static_cast<float>(i * 40));
    }
    // Radii run from 12 to 25.2 in seven steps, beyond the dirt sample taken at 11. For i = 8 the
    // radius is 14.2 and the scale 1.6. Everything follows from the index, so the models stand in
    // the same places on every run.
    for (int i = 0; i < 40; ++i) {
        float a = static_cast<float>(i) * 0.61f, r = 12.0f + static_cast<float>(i % 7) * 2.2f;
        Model(dirty[i % 5], {std::sin(a) * r, 0, std::cos(a) * r}, static_cast<float>(i * 37), 1.0f + static_cast<float>(i % 3) * 0.3f);
    }

    backend->RunFrame();
    platform::CapturedFrame frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 540);
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(backend->SaveScreenshot(Out("world.png")));

    // Ground points along the line from the middle to the bottom of the picture, between
    // the models: on the clean patch, on dirt inside the explored circle, beyond it.
    platform::Ray down = cam->ViewportPointToRay({0.5f, 0.03f, 0});
    float enter = 0;
    // `enter` is the distance along the ray to the ground; the points below are built on it, so a
    // miss ends the test here.
    ASSERT_TRUE(platform::Plane({0, 1, 0}, {0, 0, 0}).Raycast(down, enter));
    glm::vec3 far = down.GetPoint(enter);
    ASSERT_GT(glm::length(far), explored + 3);
    // The samples lie on the line from the world origin, the centre of the patch and of the fog
    // circle, so 5.5 and 11 compare directly with `explored` = 15, and `far` is already known to
    // be beyond 18.
    glm::vec3 dir = glm::normalize(far);
    Pixel clean1 = At(frame, cam->WorldToScreenPoint(dir * 5.5f));
    Pixel dirtInside = At(frame, cam->WorldToScreenPoint(dir * 11.0f));
    Pixel dirtOutside = At(frame, cam->WorldToScreenPoint(far));
    // The clean patch is grass green; the ground outside it is the dirt's brown.
    EXPECT_GT(clean1.g, clean1.r + 20);
    EXPECT_GT(clean1.g, clean1.b + 20);
    EXPECT_GT(dirtInside.r, dirtInside.b + 10);
    // The fog darkens and greys beyond the explored circle.
    EXPECT_LT(dirtOutside.Sum(), dirtInside.Sum() * 0.8);
    // The sky never shows through the ground: every corner is drawn world.
    Pixel corner = At(frame, {2, 2, 0});
    // The three factors are the sheet test's background colour; they sum to about 676, so the
    // pixel must stay below about 646.
    EXPECT_LT(corner.Sum(), 0.812 * 255 + 0.890 * 255 + 0.949 * 255 - 30);
}

TEST_F(WorldPicture, SheetOfEveryModel) {
    Open(1400, 1400);
    if (!backend) return;
    auto names = platform::ModelLibrary::Shared().TemplateNames();
    int columns = 10;
    float spacing = 7.0f;
    // Division rounded up: 23 names give 32 / 10 = 3 rows.
    int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    // The middle of the grid, from first to last cell: ten columns 7 apart give x = 31.5.
    glm::vec3 centre((static_cast<float>(columns) - 1) * spacing / 2, 0, (static_cast<float>(rows) - 1) * spacing / 2);
    platform::Camera* cam = Testing::DioramaCamera(47.0f, 60.0f, 200.0f, centre);
    cam->SetBackgroundColor({0.812f, 0.890f, 0.949f, 1});
    // A plain sand board under the sheet.
    auto board = Flat(platform::GroundShapes::Quad(), platform::ModelLibrary::SharedMaterial(), centre, {200, 1, 200},
                      platform::Layers::Ground);
    platform::MaterialPropertyBlock sand;
    sand.SetColor("_Color", platform::ModelLibrary::ParseColor("sand"));
    // The tint is set on this one renderer, not on the material the library shares.
    board->SetPropertyBlock(sand);
    for (size_t i = 0; i < names.size(); ++i) {
        // Fills row by row along x: index 23 is column 3, row 2, at (21, 0, 14).
        glm::vec3 at(static_cast<float>(i % static_cast<size_t>(columns)) * spacing, 0, static_cast<float>(i / static_cast<size_t>(columns)) * spacing);
        const std::string& n = names[i];
        // `rfind(prefix, 0) == 0` is a starts-with test, as a search from position 0 can match
        // only there.
        bool small = n.rfind("Props/", 0) == 0 || n.rfind("ProductionResource", 0) == 0 || n.rfind("Manager", 0) == 0 ||
                     n.rfind("Lootbox", 0) == 0 || n.rfind("Unit_", 0) == 0 || n.rfind("Vip", 0) == 0 || n == "Ship" || n == "Cleaning_Bot";
        // These names also count as `small`, so `tiny` has to be tested first when the scale is
        // chosen.
        bool tiny = n.rfind("ProductionResource", 0) == 0;
        Model(n, at, 200, tiny ? 4.0f : (small ? 2.2f : 0.85f));
    }
    backend->RunFrame();
    EXPECT_TRUE(backend->SaveScreenshot(Out("models.png")));
    // The board is a renderer too, so one visible renderer per model already gives one more than
    // the number of names.
    EXPECT_GT(world->renderer().stats().visibleRenderers, static_cast<int>(names.size()));
}

} // namespace
