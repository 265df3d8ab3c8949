/*
 * Checks the camera's mapping from world to viewport and screen and back again, against positions
 * worked out by hand for one camera that looks straight down. It also covers the plane raycast
 * which the way back relies on, the source of the camera's picture size, and the lookup of layers
 * by name.
 */
#include <cfloat>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Display/RenderTexture.h"
#include "Scene/Camera.h"

namespace {

using platform::Camera;

struct CameraFixture : ::testing::Test {
    ~CameraFixture() override { platform::FrameLoop::Reset(); }
    Camera* Make(bool ortho) {
        auto go = platform::GameObject::Create("MainCamera");
        go->transform().SetLocalPosition({0, 10, 0});
        // Looking straight down: forward (+z) becomes -y, up (+y) becomes +z.
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        auto* cam = go->AddComponent<Camera>();
        cam->SetPixelSize(200, 100);
        cam->SetOrthographic(ortho);
        // The orthographic size is half the view height, so with a 200 x 100 picture the view
        // reaches 5 units up and 10 sideways. With the 90 degree field of view, the perspective
        // view at depth d reaches d up and 2d sideways.
        cam->SetOrthographicSize(5);
        cam->SetFieldOfView(90);
        cam->SetClipPlanes(0.5f, 100);
        return cam;
    }
};

TEST_F(CameraFixture, WorldToViewportAndScreenPoints) {
    struct Case {
        const char* Name;
        bool Ortho;
        glm::vec3 World;
        glm::vec3 Viewport;  // z: distance in front
    };
    // Depth is 10 minus the world y, so y = 12 gives -2, behind the camera. For the perspective
    // point (10, 5, 0) the depth is 5 and the half width 10, which puts it exactly on the right
    // edge, at 1.0.
    const Case cases[] = {
        {"ortho centre", true, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"ortho right edge", true, {10, 0, 0}, {1.0f, 0.5f, 10}},
        {"ortho top edge", true, {0, 0, 5}, {0.5f, 1.0f, 10}},
        {"ortho behind", true, {0, 12, 0}, {0.5f, 0.5f, -2}},
        {"persp centre", false, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"persp top edge", false, {0, 0, 10}, {0.5f, 1.0f, 10}},
        {"persp right at half height", false, {10, 5, 0}, {0.75f + 0.25f, 0.5f, 5}},
        {"persp behind", false, {0, 15, 0}, {0.5f, 0.5f, -5}},
    };
    for (const Case& c : cases) {
        Camera* cam = Make(c.Ortho);
        glm::vec3 v = cam->WorldToViewportPoint(c.World);
        EXPECT_NEAR(v.x, c.Viewport.x, 1e-4f) << c.Name;
        EXPECT_NEAR(v.y, c.Viewport.y, 1e-4f) << c.Name;
        EXPECT_NEAR(v.z, c.Viewport.z, 1e-4f) << c.Name;
        glm::vec3 s = cam->WorldToScreenPoint(c.World);
        EXPECT_NEAR(s.x, c.Viewport.x * 200, 1e-2f) << c.Name;
        EXPECT_NEAR(s.y, c.Viewport.y * 100, 1e-2f) << c.Name;
        // Points behind the camera are left out: a ray going forward cannot come back to them.
        if (c.Viewport.z > 0) {
            // The ray through the point's place comes back to the point.
            platform::Ray ray = cam->ScreenPointToRay(s);
            // The plane lies at the point's own height, so the hit's y is given and x and z remain
            // to be compared.
            platform::Plane ground({0, 1, 0}, {0, c.World.y, 0});
            float enter = 0;
            ASSERT_TRUE(ground.Raycast(ray, enter)) << c.Name;
            glm::vec3 hit = ray.GetPoint(enter);
            EXPECT_NEAR(hit.x, c.World.x, 1e-3f) << c.Name;
            EXPECT_NEAR(hit.z, c.World.z, 1e-3f) << c.Name;
            glm::vec3 back = cam->ViewportToWorldPoint(v);
            EXPECT_NEAR(glm::length(back - c.World), 0.0f, 1e-3f) << c.Name;
        }
        platform::FrameLoop::Reset();
    }
}

TEST(Plane, RaycastSignedDistanceAndParallelRays) {
    platform::Plane ground({0, 1, 0}, {0, 0, 0});
    struct Case {
        const char* Name;
        platform::Ray Ray;
        bool Hit;
        float Enter;
    };
    // The distance is written on a miss too: -5 for a plane behind the ray, 0 for a parallel one.
    // The tiny slope gives 1 / FLT_MIN, about 8.5e37, which still fits a float, so near-parallel
    // must not count as parallel.
    const Case cases[] = {
        {"down onto it", {{0, 5, 0}, {0, -1, 0}}, true, 5},
        {"away from it", {{0, 5, 0}, {0, 1, 0}}, false, -5},
        {"parallel", {{0, 5, 0}, {1, 0, 0}}, false, 0},
        {"tiny slope still meets it", {{0, 1, 0}, {1, -FLT_MIN, 0}}, true, 1 / FLT_MIN},
    };
    for (const Case& c : cases) {
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.Ray, enter), c.Hit) << c.Name;
        EXPECT_FLOAT_EQ(enter, c.Enter) << c.Name;
    }
}

TEST_F(CameraFixture, TargetTextureSetsThePictureSizeAndMainFindsTheWorldCamera) {
    Camera* cam = Make(true);
    EXPECT_EQ(Camera::main(), cam);
    cam->SetTargetTexture(std::make_shared<platform::RenderTexture>(platform::RenderTextureDescriptor{150, 75}));
    EXPECT_EQ(cam->pixelWidth(), 150);
    EXPECT_EQ(cam->pixelHeight(), 75);
    cam->SetPixelSize(300, 600);  // the window resizes: the texture's size holds
    EXPECT_EQ(cam->pixelWidth(), 150);
    // The size set while the texture was attached was kept, and takes effect once the texture is
    // gone.
    cam->SetTargetTexture(nullptr);
    EXPECT_EQ(cam->pixelWidth(), 300);
    EXPECT_EQ(cam->pixelHeight(), 600);
    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(platform::LayerMask::NameToLayer("Ground"), platform::Layers::Ground);
    EXPECT_EQ(platform::LayerMask::NameToLayer("NoSuchLayer"), -1);
    // The unknown name adds no bit; its layer of -1 must not reach a shift.
    EXPECT_EQ(platform::LayerMask::GetMask({"Default", "Props", "NoSuchLayer"}),
              (1u << platform::Layers::Default) | (1u << platform::Layers::Props));
    EXPECT_EQ(platform::LayerMask::LayerToName(platform::Layers::TerrainMask), "TerrainMask");
    // Layer 32 is outside a 32-bit mask, so the answer is false even with every bit set.
    EXPECT_FALSE(platform::LayerMask::Contains(0xFFFFFFFFu, 32));
}

} // namespace
