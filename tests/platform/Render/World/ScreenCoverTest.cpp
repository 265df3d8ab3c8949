// The world stage leaves out the screen cameras while a plain opaque interface rectangle
// covers the whole screen (a loader screen): the pixels stay those of a full frame, the
// world comes back the frame the cover goes, and only what is surely opaque counts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "Display/Screen.h"
#include "Models/Primitives.h"
#include "Render/SdlBackend.h"
#include "Render/World/GpuWorldDevice.h"
#include "Render/World/ScreenCover.h"
#include "Render/World/WorldShaders.h"
#include "Support/OffscreenWindow.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "platform/Render/World/WorldTestScene.h"

namespace {

using namespace platform;

// A root canvas holding one image stretched over the screen (insets in pixels).
ui::Image* Cover(const std::string& name, glm::vec4 color, float inset = 0.0f) {
    auto canvas = GameObject::Create(name + "Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto go = GameObject::Create(name, &canvas->transform());
    auto* rt = ui::RectTransform::Require(*go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

const glm::vec4 LoaderBlue{0x3B / 255.0f, 0x5B / 255.0f, 0xA5 / 255.0f, 1.0f};

class ScreenCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Shader::ClearGlobals();
    }
    void TearDown() override {
        WorldRendering::Uninstall();
        FrameLoop::Reset();
        Shader::ClearGlobals();
    }
};

TEST_F(ScreenCoverTest, OnlyAPlainOpaqueUnclippedRectangleOverEveryPixelCovers) {
    Screen::SetSize(300, 200);
    struct Case {
        const char* what;
        std::function<void(ui::Image&)> change;
        bool covers;
    };
    const std::vector<Case> cases = {
        {"plain opaque, stretched", [](ui::Image&) {}, true},
        {"larger than the screen", [](ui::Image& i) { ui::RectTransform::Require(i.gameObject())->SetSizeDelta({40, 40}); }, true},
        {"one pixel short", [](ui::Image& i) { ui::RectTransform::Require(i.gameObject())->SetSizeDelta({-1, 0}); }, false},
        {"moved off by a pixel", [](ui::Image& i) { ui::RectTransform::Require(i.gameObject())->SetAnchoredPosition({0, 1}); }, false},
        {"not quite opaque", [](ui::Image& i) { i.SetColor({0.2f, 0.3f, 0.6f, 0.999f}); }, false},
        {"a sprite (may hold clear texels)", [](ui::Image& i) { i.SetSpriteName("Panel"); }, false},
        {"keeps its aspect", [](ui::Image& i) { i.SetPreserveAspect(true); }, false},
        {"sliced", [](ui::Image& i) { i.SetType(ui::ImageType::Sliced); }, false},
        {"rotated", [](ui::Image& i) {
             ui::RectTransform::Require(i.gameObject())->SetSizeDelta({400, 400});
             i.transform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)));
         }, false},
        {"inactive", [](ui::Image& i) { i.gameObject().SetActive(false); }, false},
        {"faded by its group", [](ui::Image& i) { i.gameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f); }, false},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        Screen::SetSize(300, 200);
        ui::Image* image = Cover("Cover", LoaderBlue);
        c.change(*image);
        ui::CanvasSystem::Update();
        EXPECT_EQ(InterfaceCoversScreen(300, 200), c.covers) << c.what;
    }
    FrameLoop::Reset();
    ui::CanvasSystem::Update();
    EXPECT_FALSE(InterfaceCoversScreen(300, 200)) << "no canvas";
}

// Headless, the recording renderer keeps every draw whatever covers the screen.
TEST_F(ScreenCoverTest, TheRecordingRendererStillRecordsTheWorldUnderACover) {
    HeadlessBackend backend;
    auto& world = WorldRendering::Install(backend.renderer());
    RegisterWorldShaders();
    world_test::TopCamera();
    world_test::Place(GroundShapes::Quad(), std::make_shared<Material>("Ground", Shader::Find("Dravolt/WorldLit")), {0, 0, 0});
    Cover("Cover", LoaderBlue);
    backend.Step(1.0 / 60);
    EXPECT_EQ(world.renderer().stats().hiddenCameras, 0);
    EXPECT_EQ(world.renderer().stats().cameras, 1);
    WorldRendering::Uninstall();
}

TEST_F(ScreenCoverTest, UnderACoverTheWorldIsNotDrawnThePixelsStayAndItComesBackWhenTheCoverGoes) {
    auto backend = Testing::OpenOffscreenWindow(200, 100);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
    auto& world = WorldRendering::Install(backend->renderer());
    RegisterWorldShaders();
    Camera* camera = world_test::TopCamera();
    camera->SetBackgroundColor({0, 0, 0, 1});
    auto ground = std::make_shared<Material>("Ground", Shader::Find("Dravolt/WorldLit"));
    ground->SetColor("_Color", {0.9f, 0.2f, 0.1f, 1});
    MeshRenderer* floor = world_test::Place(GroundShapes::Quad(), ground, {0, 0, 0});
    floor->transform().SetLocalScale({40, 1, 40});
    ui::Image* cover = Cover("Loader", LoaderBlue);

    backend->RunFrame();
    const CapturedFrame skipped = backend->renderer().ReadPixels();
    EXPECT_EQ(world.renderer().stats().hiddenCameras, 1);
    EXPECT_EQ(world.renderer().stats().cameras, 0);
    EXPECT_TRUE(floor->isVisible()) << "culled as ever, so visibility reads the same";

    world.SetSkipCoveredScreen(false);
    backend->RunFrame();
    const CapturedFrame drawn = backend->renderer().ReadPixels();
    EXPECT_EQ(world.renderer().stats().cameras, 1);
    ASSERT_EQ(skipped.Width, drawn.Width);
    ASSERT_EQ(skipped.Height, drawn.Height);
    EXPECT_TRUE(skipped.Pixels == drawn.Pixels) << "the covered frame's pixels are a full frame's";
    const std::uint8_t* middle = skipped.Pixels.data() + (50 * 200 + 100) * 4;
    EXPECT_EQ(middle[0], 0x3B);
    EXPECT_EQ(middle[2], 0xA5);

    world.SetSkipCoveredScreen(true);
    cover->gameObject().SetActive(false);
    backend->RunFrame();
    const CapturedFrame open = backend->renderer().ReadPixels();
    EXPECT_EQ(world.renderer().stats().hiddenCameras, 0);
    EXPECT_EQ(world.renderer().stats().cameras, 1);
    const std::uint8_t* seen = open.Pixels.data() + (50 * 200 + 100) * 4;
    EXPECT_GT(seen[0], 100) << "the red ground shows again";
    EXPECT_LT(seen[2], 100);

    // A cover one pixel short of the edge hides nothing.
    Cover("Short", LoaderBlue, 0.5f);
    backend->RunFrame();
    EXPECT_EQ(world.renderer().stats().hiddenCameras, 0);
    EXPECT_EQ(world.renderer().stats().cameras, 1);
    WorldRendering::Uninstall();
    backend.reset();
}

} // namespace
