#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Scene/Camera.h"

namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(Camera, ViewportPointToRay) {
    auto parent = platform::GameObject::Create("Rig");
    // A quarter turn about y: the camera's forward (+z) becomes +x, its right (+x) becomes -z.
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->transform().SetLocalPosition({0, 2, 0});
    auto object = platform::GameObject::Create("Camera", &parent->transform());
    auto* camera = object->AddComponent<platform::Camera>();
    camera->SetPixelSize(200, 100);
    camera->SetFieldOfView(90);
    camera->SetClipPlanes(1, 100);

    struct Case {
        const char* Name;
        bool Orthographic;
        glm::vec3 Viewport;
        glm::vec3 Origin, Direction;
    };
    const float s = 1 / std::sqrt(6.0f);
    const Case cases[] = {
        {"perspective centre", false, {0.5f, 0.5f, 0}, {1, 2, 0}, {1, 0, 0}},
        {"perspective top right", false, {1, 1, 0}, {1, 3, -2}, {s, s, -2 * s}},
        {"perspective bottom left", false, {0, 0, 0}, {1, 1, 2}, {s, -s, 2 * s}},
        {"orthographic centre", true, {0.5f, 0.5f, 0}, {1, 2, 0}, {1, 0, 0}},
        {"orthographic top right", true, {1, 1, 0}, {1, 7, -10}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        camera->SetOrthographic(c.Orthographic);
        platform::Ray ray = camera->ViewportPointToRay(c.Viewport);
        ExpectNear(ray.origin, c.Origin, c.Name);
        ExpectNear(ray.direction, c.Direction, c.Name);
        platform::Ray fromScreen = camera->ScreenPointToRay({c.Viewport.x * 200, c.Viewport.y * 100, 0});
        ExpectNear(fromScreen.origin, c.Origin, c.Name);
        ExpectNear(fromScreen.direction, c.Direction, c.Name);
    }
    camera->SetPixelSize(0, 0);  // a minimised window
    EXPECT_EQ(camera->aspect(), 1.0f);
    platform::ProcessState::Reset();
}

} // namespace
