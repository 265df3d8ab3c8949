/*
 * Sends scripted touches through the event system and the camera controller to objects in the
 * world, and counts which callbacks run. The fixture puts a wide ground and one building into a
 * fresh scene for each test, and the tests turn world points into screen points before touching
 * them. Together they settle who gets a tap when targets overlap, when a touch counts as a tap at
 * all, and when an interface element keeps the finger for itself.
 */
#include <gtest/gtest.h>

#include "Game/GameCamera/CameraTestScene.h"

namespace Game::Testing {
namespace {

using platform::input::ScriptedInput;

class WorldTapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box is 0.1 thick and centred at y = -0.05, so its top face lies at y = 0, the height
        // the hit point is checked against. Priority -100 puts it below the building's 10.
        ground = scene.Target("Ground", {0, -0.05f, 0}, {400, 0.1f, 400}, -100);
        ground->Init([this](const glm::vec3& p) {
            groundTaps++;
            groundPoint = p;
        });
        building = scene.Target("Building", {10, 2, 10}, {6, 4, 6}, 10);
        building->Init([this] { buildingTaps++; });
        // Without this call a tap reaches no target, as the test of allowed taps shows.
        scene.Controller->SetInteractiveClickAllowed(true);
        scene.Frame();
    }

    CameraTestScene scene;
    WorldSpaceInteractive* ground = nullptr;
    WorldSpaceInteractive* building = nullptr;
    int groundTaps = 0, buildingTaps = 0;
    glm::vec3 groundPoint{0.0f};
};

TEST_F(WorldTapsTest, HigherPriorityWinsAndTheGroundGetsTheExactHitPoint) {
    // The ray through the building's centre goes on to the ground behind it, so both are hit and
    // priority has to decide.
    scene.Tap(scene.ScreenOf({10, 2, 10}));
    EXPECT_EQ(buildingTaps, 1);
    EXPECT_EQ(groundTaps, 0);

    const glm::vec2 open = scene.ScreenOf({-12, 0, 3});
    scene.Tap(open);
    EXPECT_EQ(groundTaps, 1);
    EXPECT_NEAR(groundPoint.x, -12.0f, 0.05f);
    EXPECT_NEAR(groundPoint.y, 0.0f, 0.01f);
    EXPECT_NEAR(groundPoint.z, 3.0f, 0.05f);

    // Equal priorities: the ray's order (the nearer one) decides.
    building->SetPriority(-100);
    scene.Tap(scene.ScreenOf({10, 2, 10}));
    EXPECT_EQ(buildingTaps, 2);
    // Still 1 from the open-ground tap above: the counters run on through the test.
    EXPECT_EQ(groundTaps, 1);
}

// A figure that does nothing with a tap (a manager walking on the ground) never takes it
// from the ground behind it, whatever its priority.
TEST_F(WorldTapsTest, ATargetWithoutCallbackDoesNotSwallowTheTap) {
    // Priority 0 beats the ground's -100, but no Init is called here, so this target has no
    // callback to run.
    scene.Target("Manager", {-12, 1, 3}, {2, 2, 2}, 0);
    scene.Tap(scene.ScreenOf({-12, 1, 3}));
    EXPECT_EQ(groundTaps, 1);
}

TEST_F(WorldTapsTest, TapsOnlyWhenAllowedDragFreeAndWithOneFinger) {
    const glm::vec2 at = scene.ScreenOf({-12, 0, 3});
    scene.Controller->SetInteractiveClickAllowed(false);
    scene.Tap(at);
    EXPECT_EQ(groundTaps, 0) << "before taps are allowed";
    scene.Controller->SetInteractiveClickAllowed(true);

    int clicks = 0;
    // Counts the listener's clicks apart from the ground's taps: the swipe below still gives one
    // click on release, yet the ground must not take it.
    scene.Controller->InputListener().Click().Subscribe([&](platform::ui::PointerEventData*) { clicks++; });
    // 30 scaled units of swipe (still short of the platform's tap limit): a drag, not a tap.
    const float pixels = 30.0f / platform::input::Gestures::ScalingFactor();
    scene.Drag(0, at, at + glm::vec2(pixels, 0), 2);
    ScriptedInput::TouchUp(0);
    scene.Frame();
    EXPECT_EQ(groundTaps, 0) << "after a drag";
    EXPECT_EQ(clicks, 1);

    // The first finger rests 100 pixels to the side, so the second one makes a complete tap on
    // open ground while another touch is down.
    ScriptedInput::TouchDown(0, at + glm::vec2(100, 0));
    scene.Frame(20);  // held: its own release is no tap
    ScriptedInput::TouchDown(1, at);
    scene.Frame();
    ScriptedInput::TouchUp(1);
    scene.Frame();
    ScriptedInput::TouchUp(0);
    scene.Frame(30);
    EXPECT_EQ(groundTaps, 0) << "with two fingers down";

    // The same point works once the conditions are met, so the zeros above come from the rules and
    // not from a bad spot.
    scene.Tap(at);
    EXPECT_EQ(groundTaps, 1);
}

TEST_F(WorldTapsTest, AFingerOnAButtonBelongsToTheInterfaceUnlessOnASceneWidget) {
    struct Case {
        const char* name;
        bool sceneWidget;
        int taps;
        bool pans;
    };
    const Case cases[] = {{"button", false, 0, false}, {"scene widget", true, 1, true}};
    for (const auto& c : cases) {
        // Worked out anew in each pass, because a pan moves the camera and with it the spot's
        // place on the screen.
        const glm::vec2 at = scene.ScreenOf({-12, 0, 3});
        platform::GameObject* widget = scene.Widget(c.name, at, c.sceneWidget);
        scene.Frame();
        groundTaps = 0;
        scene.Tap(at);
        EXPECT_EQ(groundTaps, c.taps) << c.name;

        const glm::vec3 before = scene.Controller->CameraTargetPosition();
        // At orthographic size 10 the 960 pixels of height span 20 units, so 200 pixels are about
        // 4.2 units across the view, well over the threshold of 1 below.
        scene.Drag(0, at, at + glm::vec2(0, 200), 10);
        ScriptedInput::TouchUp(0);
        scene.Frame();
        const bool panned = glm::length(scene.Controller->CameraTargetPosition() - before) > 1.0f;
        EXPECT_EQ(panned, c.pans) << c.name;
        // Both cases use the same world spot, so a widget left behind could catch the next case's
        // finger.
        platform::GameObject::Destroy(widget);
        scene.Frame(60);
    }
}

} // namespace
} // namespace Game::Testing
