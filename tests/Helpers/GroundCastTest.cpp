/*
 * Checks where a viewport point lands on the ground plane y = 0, for perspective and orthographic
 * cameras. Each row sets up a new camera, casts one point and compares the hit within 1e-4.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Helpers/Geometry.h"
#include "Scene/Camera.h"

namespace {

using Helpers::Intersection2d;

// A positive angle turns the view down: 90 looks straight down, and 45 from (0, 10, -10) meets the
// ground at the origin.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

TEST(Intersection2d, CastViewportPointToGround) {
    struct Case {
        const char* Name;
        bool Orthographic;
        glm::vec3 Position;
        glm::quat Rotation;
        glm::vec3 Viewport;
        glm::vec3 Ground;
    };
    const glm::quat level(1, 0, 0, 0);
    // The orthographic view reaches 5 units up from its centre and 5 * 0.5625 = 2.8125 sideways,
    // so the edges land at z = 9 and x = 5.8125. Looking up, the line is followed backwards to the
    // ground. A parallel ray returns its own start, 0.3 in front of the camera.
    const Case cases[] = {
        {"looking down, centre", false, {0, 10, 0}, Pitch(90), {0.5f, 0.5f, 0}, {0, 0, 0}},
        {"tilted 45 degrees, centre", false, {0, 10, -10}, Pitch(45), {0.5f, 0.5f, 0}, {0, 0, 0}},
        {"orthographic, right edge", true, {3, 10, 4}, Pitch(90), {1, 0.5f, 0}, {3 + 5 * 0.5625f, 0, 4}},
        {"orthographic, top edge", true, {3, 10, 4}, Pitch(90), {0.5f, 1, 0}, {3, 0, 9}},
        {"looking up: the point behind the camera", false, {0, 5, 0}, Pitch(-90), {0.5f, 0.5f, 0}, {0, 0, 0}},
        {"parallel to the ground: the ray's origin", false, {0, 5, 0}, level, {0.5f, 0.5f, 0}, {0, 5, 0.3f}},
        {"orthographic, parallel", true, {0, 5, 0}, level, {0.5f, 0.5f, 0}, {0, 5, 0.3f}},
    };
    for (const Case& c : cases) {
        auto object = platform::GameObject::Create("Camera");
        auto* camera = object->AddComponent<platform::Camera>();
        camera->SetOrthographic(c.Orthographic);
        object->transform().SetLocalPosition(c.Position);
        object->transform().SetLocalRotation(c.Rotation);
        glm::vec3 hit = Intersection2d::CastViewportPointToGround(*camera, c.Viewport);
        EXPECT_NEAR(hit.x, c.Ground.x, 1e-4f) << c.Name;
        EXPECT_NEAR(hit.y, c.Ground.y, 1e-4f) << c.Name;
        EXPECT_NEAR(hit.z, c.Ground.z, 1e-4f) << c.Name;
    }
    platform::ProcessState::Reset();
}

} // namespace
