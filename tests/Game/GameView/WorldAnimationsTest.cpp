/*
 * Checks the animated parts of the world view: a steady turn, a delayed wobble, and a camera whose
 * picture is shown inside an interface image. The two motion tests step a headless backend by
 * fixed times and read the rotation back, so they don't depend on the real clock. The texture test
 * looks at what SetData and Uninit do to the camera and the image, and the last test draws into an
 * offscreen window and reads pixels. The frame loop is shared by the whole process, so the tests
 * reset it before and after use.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Models/Primitives.h"
#include "Render/SdlBackend.h"
#include "Render/World/GpuWorldDevice.h"
#include "Render/World/WorldShaders.h"
#include "Scene/Layers.h"
#include "Support/OffscreenWindow.h"
#include "Game/GameView/WorldAnimations.h"
#include "Tween/Tween.h"
#include "Gui/Canvas.h"
#include "Gui/RectTransform.h"

namespace {

// Turns the forward axis +z by the rotation and reads its heading in the ground plane: a quarter
// turn about +y gives (1, 0, 0) and atan2(1, 0) = 90. The result wraps at 180 degrees; the samples
// below stay under 78.
float YawDegrees(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(WorldAnimations, SimpleRotationTurnsEvenlyAndStartsAgainFromItsStart) {
    platform::FrameLoop::Reset();
    platform::HeadlessBackend backend;
    auto go = platform::GameObject::Create("Fan");
    go->transform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
    auto* rotation = go->AddComponent<Game::SimpleRotation>(2.0f, glm::vec3(0, 90, 0));
    backend.Step(0.0);  // Start takes the rotation it begins from
    struct Sample {
        double After;
        float Yaw;
    };
    // 90 degrees in 2 s is 45 degrees a second on top of the starting 10, so the first step gives
    // 10 + 0.5 * 45 = 32.5. The last one has 0.1 s of the new turn behind it: 10 + 4.5 = 14.5.
    const Sample samples[] = {{0.5, 32.5f}, {0.5, 55.0f}, {0.5, 77.5f}, {0.6, 14.5f}};  // 2.1 s: 0.1 s into the next turn, from the start again
    for (const Sample& s : samples) {
        backend.Step(s.After);
        EXPECT_NEAR(YawDegrees(go->transform().localRotation()), s.Yaw, 0.05f) << s.After;
    }
    EXPECT_TRUE(platform::tween::Tweens::IsTweening(rotation));
    platform::GameObject::Destroy(go.get());
    EXPECT_FALSE(platform::tween::Tweens::IsTweening(rotation));  // nothing turns a destroyed object
    platform::FrameLoop::Reset();
}

TEST(WorldAnimations, ButtonVibrationWaitsFiveSecondsThenWobblesAboutZWithinTenDegrees) {
    platform::FrameLoop::Reset();
    platform::HeadlessBackend backend;
    auto go = platform::GameObject::Create("Button");
    auto* vibration = go->AddComponent<Game::ButtonVibration>();
    float largest = 0;
    for (int i = 0; i < 100; ++i) {  // 4.95 s
        backend.Step(0.0495);
        EXPECT_EQ(go->transform().localRotation(), glm::quat(1, 0, 0, 0));
    }
    for (int i = 0; i < 40; ++i) {
        backend.Step(0.02);
        glm::vec3 right = go->transform().localRotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.z, 0.0f, 1e-5f);  // a turn in the screen plane only
        // The angle of the turned right axis is the turn about z; dropping its sign lets a swing
        // to either side count.
        largest = std::max(largest, std::fabs(glm::degrees(std::atan2(right.y, right.x))));
    }
    EXPECT_GT(largest, 3.0f);
    EXPECT_LE(largest, 10.0f);
    platform::GameObject::Destroy(go.get());
    EXPECT_FALSE(platform::tween::Tweens::IsTweening(vibration));
    platform::FrameLoop::Reset();
}

TEST(WorldAnimations, RenderedSceneTextureFollowsTheImageAndTheCanvasScale) {
    platform::FrameLoop::Reset();
    auto canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::ui::RectTransform>();
    auto* canvas = canvasObject->AddComponent<platform::ui::Canvas>();
    canvas->SetScaleFactor(1.5f);
    auto imageObject = platform::GameObject::Create("Image", &canvasObject->transform());
    auto* rect = imageObject->AddComponent<platform::ui::RectTransform>();
    auto* image = imageObject->AddComponent<platform::ui::RawImage>();
    auto camObject = platform::GameObject::Create("LootBoxCamera");
    auto* cam = camObject->AddComponent<platform::Camera>();
    auto* processor = camObject->AddComponent<Game::RenderedSceneProcessor>();
    processor->_camera = cam;

    struct Case {
        glm::vec2 Size;
        int Width, Height;
    };
    // Pixels are the image's size times the canvas scale of 1.5: 100 x 50 gives 150 x 75, and 33.5
    // gives 50.25, which becomes 50. An empty image still gets a 1 x 1 texture.
    const Case cases[] = {{{100, 50}, 150, 75}, {{0, 0}, 1, 1}, {{33.5f, 10}, 50, 15}};
    // A weak pointer watches the texture without keeping it alive. It starts out empty and so
    // counts as expired in the first round.
    std::weak_ptr<platform::RenderTexture> previous;
    for (const Case& c : cases) {
        rect->SetSizeDelta(c.Size);
        // Called again without Uninit in between, so each call has to replace the texture in the
        // camera and the image and drop the old one.
        processor->SetData(*image);
        const auto& rt = processor->renderTexture();
        ASSERT_TRUE(rt);
        EXPECT_EQ(rt->width(), c.Width);
        EXPECT_EQ(rt->height(), c.Height);
        EXPECT_EQ(rt->descriptor().depthBufferBits, 0);
        EXPECT_EQ(rt->descriptor().colorFormat, platform::RenderTextureFormat::ARGB32);
        EXPECT_EQ(image->texture().id, rt->handle());
        EXPECT_EQ(platform::RenderTexture::FromHandle(rt->handle()), rt.get());
        EXPECT_EQ(cam->targetTexture(), rt);
        EXPECT_EQ(cam->cameraType(), platform::CameraType::SceneView);
        EXPECT_TRUE(previous.expired());  // the earlier texture was let go
        previous = rt;
    }
    processor->SetRenderingActive(false);
    EXPECT_FALSE(cam->enabled());
    processor->Uninit();
    EXPECT_FALSE(processor->renderTexture());
    EXPECT_TRUE(previous.expired());
    EXPECT_EQ(cam->targetTexture(), nullptr);
    platform::FrameLoop::Reset();
}

// Offscreen: a camera that sees only the loot box layer renders a lit red square on
// its green background into the texture the raw image shows in the middle of the screen.
TEST(WorldAnimations, RenderedSceneIsShownInTheRawImage) {
    platform::FrameLoop::Reset();
    platform::Shader::ClearGlobals();
    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(300, 300);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
    platform::WorldRendering::Install(backend->renderer());
    // Has to come before Shader::Find below looks the shader up by name.
    platform::RegisterWorldShaders();

    auto canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::ui::RectTransform>();
    canvasObject->AddComponent<platform::ui::Canvas>()->SetRenderMode(platform::ui::RenderMode::ScreenSpaceOverlay);
    auto imageObject = platform::GameObject::Create("Image", &canvasObject->transform());
    auto* rect = imageObject->AddComponent<platform::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({150, 100});
    auto* image = imageObject->AddComponent<platform::ui::RawImage>();

    auto camObject = platform::GameObject::Create("LootBoxCamera");
    camObject->transform().SetLocalPosition({0, 10, 0});
    // A quarter turn about x takes +z to -y, so the camera, 10 units up, looks straight down on
    // the square at the origin.
    camObject->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto* cam = camObject->AddComponent<platform::Camera>();
    cam->SetOrthographic(true);
    // Half the height of the view: 10 world units over the image's 100 pixels, so 10 pixels to a
    // unit.
    cam->SetOrthographicSize(5);
    cam->SetClipPlanes(0.5f, 50);
    cam->SetCullingMask(platform::LayerMask::GetMask({"LootBoxScene"}));
    cam->SetBackgroundColor({0, 1, 0, 1});
    auto material = std::make_shared<platform::Material>("Box", platform::Shader::Find("Dravolt/WorldLit"));
    material->SetColor("_Color", {1, 0, 0, 1});
    auto square = platform::GameObject::Create("Square");
    square->SetLayer(platform::Layers::LootBoxScene);
    square->transform().SetLocalScale(glm::vec3(3));
    square->AddComponent<platform::MeshRenderer>(platform::GroundShapes::Quad(), material);
    auto* processor = camObject->AddComponent<Game::RenderedSceneProcessor>();
    processor->_camera = cam;
    // The image needs its size by now, since the texture is measured from it.
    processor->SetData(*image);

    backend->SetClearColor({0, 0, 1, 1});
    backend->RunFrame();
    backend->RunFrame();
    platform::CapturedFrame frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 300);
    std::filesystem::create_directories(DRAVOLT_TEST_DATA_DIR);
    backend->SaveScreenshot(std::string(DRAVOLT_TEST_DATA_DIR) + "/rendered-scene.png");
    auto pixel = [&](int x, int yFromTop) {
        const std::uint8_t* p = frame.Pixels.data() + (static_cast<size_t>(yFromTop) * 300 + static_cast<size_t>(x)) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The image, 150 x 100 in the middle of 300 x 300, spans x 75 to 225 and y 100 to 200. x = 80
    // lies just inside its left edge, seven units from the camera's centre and so clear of the red
    // square; (30, 30) is outside.
    glm::ivec3 middle = pixel(150, 150), inImage = pixel(80, 150), outside = pixel(30, 30);
    EXPECT_GT(middle.r, 150) << "the square the camera sees";
    EXPECT_LT(middle.g, 60);
    EXPECT_GT(inImage.g, 200) << "the camera's background inside the image";
    EXPECT_LT(inImage.r, 60);
    EXPECT_GT(outside.b, 200) << "outside the image the screen's own colour";
    EXPECT_LT(outside.g, 60);
    processor->Uninit();
    // World rendering was installed on the backend's renderer, so it is taken off before the
    // backend goes.
    platform::WorldRendering::Uninstall();
    backend.reset();
    platform::FrameLoop::Reset();
    platform::Shader::ClearGlobals();
}

} // namespace
