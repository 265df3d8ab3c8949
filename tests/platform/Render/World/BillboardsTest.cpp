// World sprites and text labels: how they batch (recorded draws) and what the GPU makes
// of them (offscreen pixels: facing the camera, hidden behind nearer meshes, fogged).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Models/Primitives.h"
#include "Backend/SdlBackend.h"
#include "Render/World/GpuWorldDevice.h"
#include "Render/World/WorldShaders.h"
#include "Support/DioramaCamera.h"
#include "Support/OffscreenWindow.h"
#include "platform/Render/World/WorldTestScene.h"

namespace {

using namespace platform;

GameObject& At(const std::string& name, glm::vec3 position) {
    auto go = GameObject::Create(name);
    go->transform().SetLocalPosition(position);
    return *go;
}

SpriteRenderer* Sprite(const std::string& sprite, glm::vec3 position, glm::vec4 color = glm::vec4(1), int order = 0) {
    auto* r = At(sprite, position).AddComponent<SpriteRenderer>(sprite);
    r->SetFaceCamera(true);
    r->SetColor(color);
    r->SetSize({2, 2});
    r->SetSortingOrder(order);
    return r;
}

TextLabel* Label(const std::string& text, glm::vec3 position, float height, int order = 0) {
    auto* r = At(text, position).AddComponent<TextLabel>(text);
    r->SetHeight(height);
    r->SetSortingOrder(order);
    return r;
}

TEST(WorldBillboards, SpritesAndLabelsDrawAsFewBlendedDepthTestedRunsInTheirOrder) {
    world_test::SceneGuard guard;
    FrameLoop::Reset();
    HeadlessBackend backend;
    WorldRendering::Install(backend.renderer());
    world_test::TopCamera();
    RegisterWorldShaders();
    // Order 0: three sprites of one atlas and a label (one draw); order 1: a blended mesh;
    // order 2: a sprite of the interface atlas and a coin of the currency atlas (two draws).
    // (The headless screen is 540 x 960: the camera sees x in [-2.8, 2.8].)
    for (float x : {-2.0f, -1.0f, 0.0f}) Sprite("White", {x, 0, 0});
    TextLabel* label = Label("12", {1.5f, 0, 0}, 1.0f);
    auto ring = std::make_shared<Material>("Ring", Shader::Find("Dravolt/FogRing"));
    auto* mesh = world_test::Place(world_test::Triangle(), ring, {0, 0, 0});
    mesh->SetSortingOrder(1);
    Sprite("White", {0, 0, 2}, glm::vec4(1), 2);
    Sprite("Icon_Currency_Soft", {1.5f, 0, 2}, glm::vec4(1), 2);
    Sprite("No_Such_Sprite", {-1.5f, 0, 2}, glm::vec4(1), 2);  // warned, not drawn

    backend.Step(1.0 / 60);
    std::vector<render::RecordedDraw> world;
    for (const auto& d : backend.renderer().draws())
        if (d.programName.rfind("Dravolt/", 0) == 0) world.push_back(d);
    ASSERT_EQ(world.size(), 5u);  // and the copy to the screen
    EXPECT_EQ(world[0].programName, "Dravolt/WorldSprite");
    EXPECT_EQ(world[1].programName, "Dravolt/FogRing");
    EXPECT_EQ(world[2].programName, "Dravolt/WorldSprite");
    EXPECT_EQ(world[3].programName, "Dravolt/WorldSprite");
    EXPECT_EQ(world[4].programName, "Dravolt/Copy");
    // "12" is two glyph quads after the three sprites.
    EXPECT_EQ(world[0].count, (3 + 2) * 6);
    EXPECT_EQ(world[2].count, 6);
    EXPECT_EQ(world[3].count, 6);
    EXPECT_EQ(world[2].first, 5 * 6);
    EXPECT_NE(world[2].texture, world[3].texture);  // two atlases
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_EQ(world[i].blend, render::BlendMode::PremultipliedAlpha);
        EXPECT_EQ(world[i].depth, render::DepthMode::TestOnly);
        EXPECT_TRUE(world[i].indexed);
    }

    // The same text draws the same quads; a changed one is laid out again.
    auto& device = WorldRendering::Current()->device();
    const auto before = device.billboards().vertices().size();
    backend.Step(1.0 / 60);
    EXPECT_EQ(device.billboards().vertices().size(), before);
    label->SetText("123");
    backend.Step(1.0 / 60);
    EXPECT_EQ(device.billboards().vertices().size(), before + 4);
    WorldRendering::Uninstall();
}

// Offscreen: a tilted camera over dark ground, boxes, red sprites near and far, and a
// white "L" (to see that labels read the right way round).
class WorldBillboardPixels : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Shader::ClearGlobals();
        backend = ::Testing::OpenOffscreenWindow(400, 400);
        if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
        WorldRendering::Install(backend->renderer());
    }
    void TearDown() override {
        WorldRendering::Uninstall();
        backend.reset();
        FrameLoop::Reset();
        Shader::ClearGlobals();
    }
    glm::ivec3 Pixel(glm::vec2 screen) const {
        int x = static_cast<int>(screen.x), y = frame.Height - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= frame.Width || y >= frame.Height) {
            ADD_FAILURE() << "off the picture: " << screen.x << ", " << screen.y;
            return {};
        }
        const std::uint8_t* p = frame.Pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<SdlBackend> backend;
    CapturedFrame frame;
};

TEST_F(WorldBillboardPixels, FaceTheCameraHideBehindNearerMeshesAndTakeTheFog) {
    if (!backend) return;
    Camera* cam = Testing::DioramaCamera(30.0f, 80.0f, 300.0f);
    const glm::vec3 forward = cam->transform().localRotation() * glm::vec3(0, 0, 1);
    cam->SetBackgroundColor({0, 0, 0, 1});

    RegisterWorldShaders();
    auto lit = Shader::Find("Dravolt/WorldLit");
    auto ground = std::make_shared<Material>("Ground", lit);
    ground->SetColor("_Color", {0.15f, 0.15f, 0.15f, 1});
    world_test::Place(GroundShapes::Quad(), ground, {0, 0, 0})->transform().SetLocalScale({200, 1, 200});
    MeshBuilder cube;
    primitives::Box(cube, glm::mat4(1.0f), {0.2f, 0.4f, 1.0f, 1.0f});
    auto boxMesh = cube.Build("Box");
    auto boxMaterial = std::make_shared<Material>("Box", lit);
    const glm::vec3 boxA{12, 5, -12}, boxB{-12, 5, 12};  // floating, so the sprites stay above ground
    for (glm::vec3 at : {boxA, boxB}) world_test::Place(boxMesh, boxMaterial, at)->transform().SetLocalScale(glm::vec3(4));

    const glm::vec4 red{1, 0, 0, 1};
    Sprite("White", {0, 1, 0}, red);                       // near the middle of the view
    Sprite("White", glm::vec3(-20, 1, -20), red);          // far from it, in the fog
    Sprite("White", boxA + forward * 4.0f, red);           // behind box A
    Sprite("White", boxB - forward * 4.0f, red);           // in front of box B
    const glm::vec3 labelAt{14, 6, 14};  // high enough that the ground hides none of it
    Label("L", labelAt, 8.0f);

    backend->RunFrame();
    frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 400);
    std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
    backend->SaveScreenshot(std::string(DRAVOLT_TEST_DATA_DIR) + "/world-billboards.png");
    auto screen = [&](glm::vec3 world) { return glm::vec2(cam->WorldToScreenPoint(world)); };

    glm::ivec3 near = Pixel(screen({0, 1, 0}));
    EXPECT_GT(near.r, 180) << "a facing sprite covers its centre";
    EXPECT_LT(near.g, 60);
    glm::ivec3 far = Pixel(screen({-20, 1, -20}));
    EXPECT_GT(far.r, 150);
    EXPECT_GT(far.g, near.g + 20) << "the far sprite is hazed towards the fog colour";
    EXPECT_GT(far.b, near.b + 20);
    glm::ivec3 hidden = Pixel(screen(boxA));
    EXPECT_GT(hidden.b, hidden.r) << "the box in front hides the sprite";
    glm::ivec3 shown = Pixel(screen(boxB));
    EXPECT_GT(shown.r, 180) << "the sprite in front of the box covers it";
    EXPECT_LT(shown.b, 80);

    // The "L": bright ink whose bounding box has more ink on the left and at the bottom.
    glm::vec2 c = screen(labelAt);
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    auto bright = [&](int x, int y) {
        glm::ivec3 p = Pixel({static_cast<float>(x), static_cast<float>(y)});
        return p.r > 170 && p.g > 170 && p.b > 170;
    };
    const int reach = 45;
    for (int y = static_cast<int>(c.y) - reach; y <= static_cast<int>(c.y) + reach; ++y)
        for (int x = static_cast<int>(c.x) - reach; x <= static_cast<int>(c.x) + reach; ++x)
            if (bright(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GT(x1 - x0, 12) << "the label is drawn";
    ASSERT_GT(y1 - y0, 20);
    EXPECT_LT(x1 - x0, y1 - y0) << "an L is taller than wide";
    int left = 0, right = 0, top = 0, bottom = 0;
    const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (bright(x, y)) {
                (static_cast<float>(x) < mx ? left : right) += 1;
                (static_cast<float>(y) < my ? bottom : top) += 1;  // screen y grows upwards
            }
    EXPECT_GT(left, right * 3 / 2) << "the stem is on the left: not mirrored";
    EXPECT_GT(bottom, top * 3 / 2) << "the foot is at the bottom: not upside down";
}

} // namespace
