/*
 * Drives the camera controller with scripted touches, mouse moves and wheel turns, frame by frame,
 * and checks panning, zooming, flings, the spring and the limits. A gesture moves the controller's
 * target first and the camera then follows over some frames, so tests read the target for
 * immediate effects and run many frames before they read the camera. Where a test edits the area's
 * movement settings, it calls Apply before using them. Input is set through static calls and not
 * through the scene, so a test lifts the fingers it has pressed.
 */
#include <gtest/gtest.h>

#include "Game/GameCamera/CameraTestScene.h"

namespace Game::Testing {
namespace {

using platform::input::ScriptedInput;

class CameraControllerTest : public ::testing::Test {
protected:
    CameraTestScene scene;
};

TEST_F(CameraControllerTest, OneFingerDragKeepsTheGroundPointUnderTheFinger) {
    for (bool orthographic : {true, false}) {
        scene.Provider->AreaSettings().IsOrthographic = orthographic;
        scene.Provider->AreaSettings().FieldOfView = 40.0f;
        scene.Apply();
        const glm::vec2 from(200, 300), to(330, 620);
        const glm::vec3 grabbed = scene.GroundUnder(from);
        scene.Drag(0, from, to, 12);
        scene.Frame(120);  // held still: the camera catches up, no fling while the finger is down
        const glm::vec3 under = scene.GroundUnder(to);
        EXPECT_NEAR(under.x, grabbed.x, 0.05f) << orthographic;
        EXPECT_NEAR(under.z, grabbed.z, 0.05f) << orthographic;
        ScriptedInput::TouchUp(0);
        scene.Frame(60);
    }
}

// In a perspective area a pinch moves the camera along its view axis, only as far as the
// height limits allow; looking level, it cannot, and the target stays.
TEST_F(CameraControllerTest, PerspectivePinchFliesAlongTheViewAxisWithinTheHeights) {
    CameraAreaSettings& a = scene.Provider->AreaSettings();
    a.IsOrthographic = false;
    a.FieldOfView = 40.0f;
    a.StartPosition = {-23.7f, 48.0f, -23.7f};
    scene.Apply();
    const glm::vec3 look = scene.Controller->GetRaycastPointPosition();
    ScriptedInput::TouchDown(0, {250, 480});
    ScriptedInput::TouchDown(1, {290, 480});
    scene.Frame();
    // Each finger moves 10 px a step, so the gap grows from 40 to 440 px around a fixed middle at
    // x = 270. That asks for more than the 8 units between height 48 and 40, so the height limit
    // ends the flight.
    for (int i = 1; i <= 20; ++i) {
        ScriptedInput::TouchMove(0, {250.0f - 10.0f * i, 480.0f});
        ScriptedInput::TouchMove(1, {290.0f + 10.0f * i, 480.0f});
        scene.Frame();
    }
    scene.Frame(120);
    EXPECT_NEAR(scene.Controller->CurrentCameraPosition().y, 40.0f, 0.01f) << "down to the lowest height";
    // Flying along the view axis leaves the ground point in the middle of the view in place; a
    // stop that cut only the height would shift it.
    const glm::vec3 after = scene.Controller->GetRaycastPointPosition();
    EXPECT_NEAR(after.x, look.x, 0.1f);
    EXPECT_NEAR(after.z, look.z, 0.1f);
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    scene.Frame(60);

    // With pitch 0 the view axis is horizontal, and height 45 lies between the limits, so it is
    // the axis and not a limit that keeps the target in place.
    a.StartRotation = EulerRotation({0, 45, 0});
    a.StartPosition = {0, 45, 0};
    scene.Apply();
    const glm::vec3 level = scene.Controller->CameraTargetPosition();
    ScriptedInput::TouchDown(0, {250, 480});
    ScriptedInput::TouchDown(1, {290, 480});
    scene.Frame();
    ScriptedInput::TouchMove(0, {150, 480});
    ScriptedInput::TouchMove(1, {390, 480});
    scene.Frame(3);
    EXPECT_EQ(scene.Controller->CameraTargetPosition(), level);
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    scene.Frame();
}

TEST_F(CameraControllerTest, AThirdFingerNeitherPansNorZooms) {
    ScriptedInput::TouchDown(0, {200, 400});
    ScriptedInput::TouchDown(1, {340, 400});
    scene.Frame(5);
    const glm::vec3 target = scene.Controller->CameraTargetPosition();
    const float size = scene.Controller->CameraTargetOrthographicSize();
    // Drag presses finger 2 and leaves it down, so the lift is a separate step and its effect is
    // checked as well.
    scene.Drag(2, {270, 700}, {100, 200}, 10);
    ScriptedInput::TouchUp(2);
    scene.Frame(5);
    EXPECT_NEAR(glm::length(scene.Controller->CameraTargetPosition() - target), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scene.Controller->CameraTargetOrthographicSize(), size);
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    scene.Frame();
}

// In an orthographic area two fingers change the size and the height, and the ground point
// the camera looks at stays, however far the fingers travel together.
TEST_F(CameraControllerTest, OrthographicPinchChangesSizeAndHeightOnly) {
    const glm::vec3 look = scene.Controller->GetRaycastPointPosition();
    const float height = scene.Controller->CurrentCameraPosition().y;
    scene.Controller->SetCameraTargetOrthographicSize(20.0f);
    std::vector<float> sizes;
    // Subscribed after the size is set to 20, so the list holds only changes raised by the pinch.
    scene.Controller->OnCameraTargetSizeChanged.Subscribe([&](float v) { sizes.push_back(v); });
    ScriptedInput::TouchDown(0, {250, 400});
    ScriptedInput::TouchDown(1, {290, 400});
    scene.Frame();
    // The gap grows from 40 to 200 px while the middle climbs 200 px; a controller that also
    // panned with two fingers would lose the ground point.
    for (int i = 1; i <= 10; ++i) {  // spread and slide up the screen together
        ScriptedInput::TouchMove(0, {250.0f - 8.0f * i, 400.0f + 20.0f * i});
        ScriptedInput::TouchMove(1, {290.0f + 8.0f * i, 400.0f + 20.0f * i});
        scene.Frame();
    }
    scene.Frame(120);
    ASSERT_FALSE(sizes.empty());
    EXPECT_LT(scene.Controller->CameraTargetOrthographicSize(), 20.0f) << "spreading zooms in";
    // The size sets the height: the smallest at the bottom rectangle's, here 40 to 50.
    const float size = scene.Controller->CameraTargetOrthographicSize();
    // Sizes 10 to 30 map evenly to heights 40 to 50: size 14, for example, gives 40 + 4 / 2 = 42.
    EXPECT_NEAR(scene.Controller->CurrentCameraPosition().y, 40.0f + (size - 10.0f) / 2.0f, 0.01f);
    EXPECT_GT(scene.Controller->CurrentCameraPosition().y, height);
    const glm::vec3 after = scene.Controller->GetRaycastPointPosition();
    EXPECT_NEAR(after.x, look.x, 0.05f);
    EXPECT_NEAR(after.z, look.z, 0.05f);
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    scene.Frame();
    // The same value again raises nothing.
    const size_t raised = sizes.size();
    scene.Controller->SetCameraTargetOrthographicSize(scene.Controller->CameraTargetOrthographicSize());
    EXPECT_EQ(sizes.size(), raised);
}

TEST_F(CameraControllerTest, FlingIsCappedPerFrameFadesAndIsDroppedAfterAPinch) {
    scene.Controller->_inertiaVelocityLimit = 0.5f;
    scene.Drag(0, {270, 300}, {270, 700}, 4);  // 100 px per frame: far more than the cap
    ScriptedInput::TouchUp(0);
    scene.Frame();
    glm::vec3 last = scene.Controller->CameraTargetPosition();
    float firstStep = 0.0f, lastStep = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
        const glm::vec3 now = scene.Controller->CameraTargetPosition();
        const float step = glm::length(now - last);
        EXPECT_LE(step, 0.5f + 1e-4f);
        if (i == 0) firstStep = step;
        lastStep = step;
        last = now;
    }
    EXPECT_GT(firstStep, 0.3f) << "the fling goes on after release";
    EXPECT_LT(lastStep, firstStep * 0.1f) << "and fades";

    // A pinch, then both fingers lifted shortly after each other: no fling.
    scene.Frame(120);
    ScriptedInput::TouchDown(0, {200, 400});
    ScriptedInput::TouchDown(1, {340, 400});
    scene.Frame();
    for (int i = 1; i <= 4; ++i) {
        ScriptedInput::TouchMove(0, {200, 400.0f + 60.0f * i});
        ScriptedInput::TouchMove(1, {340, 400.0f + 60.0f * i});
        scene.Frame();
    }
    ScriptedInput::TouchUp(1);
    scene.Frame();
    // The remaining finger moves on by 60 px in each of two frames. After a plain drag such speed
    // would fling the camera, but a touch that was part of a pinch must not.
    ScriptedInput::TouchMove(0, {200, 700});
    scene.Frame();
    ScriptedInput::TouchMove(0, {200, 760});
    scene.Frame();
    ScriptedInput::TouchUp(0);
    scene.Frame();
    const glm::vec3 released = scene.Controller->CameraTargetPosition();
    scene.Frame(30);
    EXPECT_NEAR(glm::length(scene.Controller->CameraTargetPosition() - released), 0.0f, 1e-4f);
}

TEST_F(CameraControllerTest, SpringOvershootsAtMostItsLengthAndReturns) {
    CameraAreaSettings& a = scene.Provider->AreaSettings();
    // A 4 by 4 area stops the target 2 units from its centre on each axis, so the 700 px drag goes
    // well past the edge and stretches the spring.
    a.BottomRect.Size = a.TopRect.Size = {4, 4};
    a.StartPosition = {0, 40, 0};
    scene.Apply();
    scene.Controller->_useSpring = true;
    scene.Controller->_springLength = 3.0f;
    scene.Drag(0, {270, 200}, {270, 900}, 20);  // drags the camera far toward -z, -x
    const glm::vec3 held = scene.Controller->CameraTargetPosition();
    const glm::vec3 limited = scene.Controller->ApplyLimits(held);
    const float beyond = glm::length(held - limited);
    EXPECT_GT(beyond, 1.0f);
    EXPECT_LE(beyond, 3.0f + 1e-3f);
    ScriptedInput::TouchUp(0);
    scene.Frame(240);
    const glm::vec3 back = scene.Controller->CameraTargetPosition();
    // Clamping must now change nothing: the target is back inside the limits, and the camera
    // itself has caught up with it.
    EXPECT_NEAR(glm::length(back - scene.Controller->ApplyLimits(back)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(scene.Controller->CurrentCameraPosition() - back), 0.0f, 0.01f);
}

// The limits clamp the height with the zero point added, like the zoom heights, and a
// flat range (equal sizes, equal heights) is a fixed area, never a division by zero.
TEST_F(CameraControllerTest, LimitsFollowTheZeroPointAndSurviveFlatRanges) {
    CameraAreaSettings& a = scene.Provider->AreaSettings();
    a.BottomRect = CameraMovementRect({1, 40, 1}, {10, 10});
    a.TopRect = CameraMovementRect({0, 50, 0}, {30, 30});
    scene.Provider->transform().SetPosition({100, 5, -20});
    scene.Apply();
    glm::vec3 brk;
    // Height 0 rises to 40 + 5 = 45, where the bottom rectangle applies. Its x range is 1 + 100
    // plus or minus 5, so 96 to 106, and 100 passes unchanged.
    glm::vec3 p = scene.Controller->ApplyLimits({100, 0, -20}, brk);
    EXPECT_FLOAT_EQ(p.y, 45.0f);
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);  // inside the bottom rectangle around (101, -19)
    // Height 80 drops to 50 + 5 = 55, where the top rectangle spans x from 85 to 115. The second
    // argument receives what was cut off, with its sign: 0 - 85 = -85.
    p = scene.Controller->ApplyLimits({0, 80, 0}, brk);
    EXPECT_FLOAT_EQ(p.y, 55.0f);
    EXPECT_FLOAT_EQ(p.x, 100.0f - 15.0f);
    EXPECT_FLOAT_EQ(brk.x, 0.0f - 85.0f);

    // Both rectangles now lie at one height and the zoom range is 10 to 10, so working out a share
    // of either range would divide by zero. Each height tried below must come out as 40 + 5 = 45.
    a.BottomRect.Center.y = a.TopRect.Center.y = 40;
    a.MinOrthographicSize = a.MaxOrthographicSize = 10;
    scene.Apply();
    for (float y : {-10.0f, 40.0f, 90.0f}) {
        const glm::vec3 q = scene.Controller->ApplyLimits({100, y, -20});
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) << y;
        EXPECT_FLOAT_EQ(q.y, 45.0f);
    }
    const glm::vec3 placed = scene.Controller->PlacementFor({100, 0, -20}, 25.0f);
    EXPECT_TRUE(std::isfinite(placed.x) && std::isfinite(placed.y));
}

TEST_F(CameraControllerTest, MouseDragPansAndTheWheelZoomsLikeAPinch) {
    const glm::vec2 from(200, 300), to(300, 500);
    const glm::vec3 grabbed = scene.GroundUnder(from);
    // The pointer is put in place a frame before the button goes down, so the drag starts at the
    // grabbed point and not with a jump.
    ScriptedInput::MouseMove(from);
    scene.Frame();
    ScriptedInput::MouseDown(0);
    scene.Frame();
    for (int i = 1; i <= 10; ++i) {
        ScriptedInput::MouseMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
        scene.Frame();
    }
    scene.Frame(120);
    const glm::vec3 under = scene.GroundUnder(to);
    EXPECT_NEAR(under.x, grabbed.x, 0.05f);
    EXPECT_NEAR(under.z, grabbed.z, 0.05f);
    ScriptedInput::MouseUp(0);
    scene.Frame(120);

    // Size 20 is the middle of 10 to 30, which leaves room to zoom both ways before a limit hides
    // the change.
    scene.Controller->SetCameraTargetOrthographicSize(20.0f);
    ScriptedInput::Scroll({0, 1});
    scene.Frame();
    const float zoomedIn = scene.Controller->CameraTargetOrthographicSize();
    EXPECT_LT(zoomedIn, 20.0f);
    ScriptedInput::Scroll({0, -2});
    scene.Frame();
    EXPECT_GT(scene.Controller->CameraTargetOrthographicSize(), zoomedIn);
}

TEST_F(CameraControllerTest, RenderingSwitchRestoresTheInitialMask) {
    scene.Controller->SetCameraRenderingEnabled(false);
    EXPECT_EQ(scene.Cam->cullingMask(), 0u);
    scene.Controller->SetCameraRenderingEnabled(true);
    EXPECT_EQ(scene.Cam->cullingMask(), platform::LayerMask::Everything);
    scene.Provider->AreaSettings().OverrideLayerMask = true;
    scene.Provider->AreaSettings().LayerMask = 0x30u;
    // The call alone picks up the area's mask, without Apply and although rendering is already on.
    scene.Controller->SetCameraRenderingEnabled(true);
    EXPECT_EQ(scene.Cam->cullingMask(), 0x30u);
}

} // namespace
} // namespace Game::Testing
