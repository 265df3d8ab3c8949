/*
 * Runs the controller's own moves, such as timed scrolls, follows, jumps and the transition
 * between areas, and checks where the camera ends and what state it leaves. A timed scroll locks
 * the camera, advances with the frames, then unlocks and calls its completion; a move that is
 * replaced or stopped drops that call. Jumps take effect within the call itself. The controller
 * keeps a last position per provider, which lets a temporary area take the camera and give it
 * back.
 */
#include <gtest/gtest.h>

#include "Game/GameCamera/CameraTestScene.h"

namespace Game::Testing {
namespace {

using platform::input::ScriptedInput;

class CameraScriptedMovesTest : public ::testing::Test {
protected:
    CameraTestScene scene;
    CameraController& camera() { return *scene.Controller; }
    // Ground point the camera looks at.
    glm::vec3 Look() { return camera().GetRaycastPointPosition(); }
};

TEST_F(CameraScriptedMovesTest, AScrollGetsThereWithItsZoomAndUnlocks) {
    int done = 0;
    camera().ScrollTo({20, 0, -10}, 20.0f, 1.0f, [&] { done++; });
    scene.Frame();
    EXPECT_TRUE(camera().IsLocked);
    EXPECT_TRUE(camera().IsInScrollToTransition);
    scene.Frame(70);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(camera().IsLocked);
    EXPECT_NEAR(Look().x, 20.0f, 0.3f);
    EXPECT_NEAR(Look().z, -10.0f, 0.3f);
    EXPECT_NEAR(scene.Cam->orthographicSize(), 20.0f, 0.3f);
    EXPECT_NEAR(camera().CurrentCameraPosition().y, 45.0f, 0.2f) << "size 20 of 10..30 flies half way up";
}

TEST_F(CameraScriptedMovesTest, DurationZeroEndsOnItsFirstStepWithoutMoving) {
    const glm::vec3 before = camera().CurrentCameraPosition();
    int done = 0;
    // Starts as true, so the check fails unless the callback ran and found the lock already
    // released; a completion may rely on an unlocked camera.
    bool lockedInCallback = true;
    camera().ScrollTo({20, 0, -10}, 20.0f, 0.0f, [&] {
        done++;
        lockedInCallback = camera().IsLocked;
    });
    scene.Frame();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(lockedInCallback);
    // With no time to run, the move ends without going to its point; ScrollToImmediate is the call
    // that places the camera at once.
    EXPECT_EQ(camera().CurrentCameraPosition(), before);
}

TEST_F(CameraScriptedMovesTest, ANewMoveReplacesTheRunningOne) {
    int first = 0, second = 0;
    camera().ScrollTo({20, 0, -10}, 20.0f, 1.0f, [&] { first++; });
    scene.Frame(10);
    camera().ScrollToNoZoom({-10, 0, 15}, 0.5f, [&] { second++; });
    // Together with the 10 frames before, this outlasts the first move's one second, so a late
    // completion from it would be counted.
    scene.Frame(90);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(Look().x, -10.0f, 0.3f);
    EXPECT_NEAR(Look().z, 15.0f, 0.3f);
}

// A soft move started under a finger goes on until that finger is lifted and another
// touch comes; then it stops where it is, unlocked, without its completion.
TEST_F(CameraScriptedMovesTest, ASoftMoveStopsAtTheNextTouchAfterALift) {
    ScriptedInput::TouchDown(0, {100, 100});
    scene.Frame(20);
    int done = 0;
    camera().StartSoftFollow([] { return glm::vec3(30, 0, 30); }, 10.0f, 2.0f, 0.0f, [&] { done++; });
    scene.Frame(10);
    EXPECT_TRUE(camera().IsFollowing());
    ScriptedInput::TouchUp(0);
    scene.Frame(10);
    EXPECT_TRUE(camera().IsFollowing());
    ScriptedInput::TouchDown(0, {100, 100});
    scene.Frame();
    EXPECT_FALSE(camera().IsFollowing());
    EXPECT_FALSE(camera().IsLocked);
    const glm::vec3 stopped = Look();
    EXPECT_GT(glm::length(stopped - glm::vec3(30, 0, 30)), 1.0f) << "stopped on the way";
    ScriptedInput::TouchUp(0);
    scene.Frame(150);
    // The counter is still 0 here, so the 1 expected after the hard follow comes from that follow
    // alone.
    EXPECT_EQ(done, 0);

    // A hard follow ignores touches.
    camera().StartFollow([] { return glm::vec3(30, 0, 30); }, 10.0f, 0.5f, 0.2f, [&] { done++; });
    scene.Frame(5);
    ScriptedInput::TouchDown(0, {100, 100});
    scene.Frame(60);
    EXPECT_EQ(done, 1);
    ScriptedInput::TouchUp(0);
    scene.Frame();
}

TEST_F(CameraScriptedMovesTest, AFixedAreaDoesNotMoveButStillCompletes) {
    scene.Provider->AreaSettings().IsFixedState = true;
    scene.Apply();
    const glm::vec3 before = camera().CurrentCameraPosition();
    int done = 0;
    camera().ScrollTo({20, 0, -10}, 20.0f, 1.0f, [&] { done++; });
    camera().ScrollToNoZoom({20, 0, -10}, 1.0f, [&] { done++; });
    camera().ScrollToNoZoomScreenPosition({20, 0, -10}, {100, 100}, 1.0f, [&] { done++; });
    // Checked before any frame runs: in a fixed area the completions are called inside the three
    // calls, so code waiting for them is not left hanging.
    EXPECT_EQ(done, 3);
    scene.Frame(70);
    EXPECT_EQ(camera().CurrentCameraPosition(), before);
    EXPECT_FALSE(camera().IsLocked);
}

TEST_F(CameraScriptedMovesTest, ImmediateJumpsStopARunningFollowAndClampTheZoom) {
    int done = 0;
    camera().StartFollow([] { return glm::vec3(30, 0, 30); }, 10.0f, 1.0f, 1.0f, [&] { done++; });
    scene.Frame(5);
    camera().ScrollToNoZoomImmediate({-20, 0, 5});
    // The jump ends the follow and releases its lock in the same call, before a frame runs.
    EXPECT_FALSE(camera().IsFollowing());
    EXPECT_FALSE(camera().IsLocked);
    scene.Frame(120);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(Look().x, -20.0f, 0.05f);
    EXPECT_NEAR(Look().z, 5.0f, 0.05f);

    // Outside [10, 30]: the clamped size sets both the size and the height.
    camera().ScrollToImmediate({4, 0, 4}, 80.0f);
    // Size 80 is cut to 30, which belongs to height 40 + (30 - 10) / 2 = 50. No frame has run
    // since the call.
    EXPECT_FLOAT_EQ(scene.Cam->orthographicSize(), 30.0f);
    EXPECT_FLOAT_EQ(camera().CameraTargetOrthographicSize(), 30.0f);
    EXPECT_NEAR(camera().CurrentCameraPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(Look().x, 4.0f, 0.05f);
}

TEST_F(CameraScriptedMovesTest, AScreenPositionScrollPutsThePointUnderThatPosition) {
    const glm::vec2 screen(150, 700);
    camera().ScrollToNoZoomScreenPosition({12, 0, -6}, screen, 0.5f);
    scene.Frame(60);
    const glm::vec3 under = scene.GroundUnder(screen);
    EXPECT_NEAR(under.x, 12.0f, 0.3f);
    EXPECT_NEAR(under.z, -6.0f, 0.3f);
}

// The loot-box opening saves the level place, swaps areas and swaps back: the camera
// returns where it was with the same size, not to the level's start.
TEST_F(CameraScriptedMovesTest, ATemporaryAreaHandsTheCameraBackWhereItWas) {
    // This place and size differ from the area's start, so a return to the start by mistake would
    // fail below.
    camera().ScrollToImmediate({15, 0, -5}, 18.0f);
    const glm::vec3 place = camera().CurrentCameraPosition();
    auto* box = platform::GameObject::Create("LootBoxArea")->AddComponent<LootBoxOpeningCameraSettingsProvider>();
    box->transform().SetPosition({500, 0, 500});
    CameraAreaSettings& a = box->AreaSettings();
    a.IsFixedState = true;
    a.StartPosition = {500, 10, 490};
    a.StartOrthographicSize = 6;
    a.StartRotation = EulerRotation({20, 0, 0});

    // Save before SetData: the place is filed under the current provider, so after the switch the
    // level's place would be stored for the box.
    camera().SaveCurrentLastPositionToCurrentProvider();
    camera().SetData(box);
    camera().SetToCurrentSettingsImmediate(true);
    // Nothing was saved for the box yet, so its own start applies.
    EXPECT_EQ(camera().CurrentCameraPosition(), glm::vec3(500, 10, 490));
    scene.Frame(30);
    camera().SetData(scene.Provider);
    camera().SetToCurrentSettingsImmediate(true);
    EXPECT_NEAR(glm::length(camera().CurrentCameraPosition() - place), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scene.Cam->orthographicSize(), 18.0f);
    EXPECT_FLOAT_EQ(camera().CameraTargetOrthographicSize(), 18.0f);

    // Forgotten, the area's start applies again; a destroyed provider's entry is gone.
    camera().ResetLastPositionToDefault(scene.Provider);
    EXPECT_EQ(camera().GetLastOrStartPosition().Position(), scene.Provider->AreaSettings().StartPosition);
    camera().SaveLastPosition(box, {1, 2, 3}, 7.0f);
    camera().SetData(box);
    EXPECT_EQ(camera().GetLastOrStartPosition().Position(), glm::vec3(1, 2, 3));
    // The box is the current provider when it is destroyed, so a living one is set before the
    // position is asked for. The answer must be the level's start, not the (1, 2, 3) saved for the
    // box.
    platform::GameObject::Destroy(&box->gameObject());
    camera().SetData(scene.Provider);
    EXPECT_EQ(camera().GetLastOrStartPosition().Position(), scene.Provider->AreaSettings().StartPosition);
}

TEST_F(CameraScriptedMovesTest, TheTransitionLiftsSwapsAndLandsInTheNewArea) {
    auto* other = platform::GameObject::Create("Other")->AddComponent<LootBoxOpeningCameraSettingsProvider>();
    // The copy keeps the level's rectangles and zoom range, so only the start place and size tell
    // the two areas apart.
    other->AreaSettings() = scene.Provider->AreaSettings();
    other->AreaSettings().StartPosition = {10, 40, 10};
    other->AreaSettings().StartOrthographicSize = 12;
    camera().SetData(other);
    int outs = 0;
    auto run = scene.Coroutines->StartCoroutine(&scene, camera().ProcessTransitionToCurrent([&] { outs++; }));
    scene.Frame(30);
    EXPECT_TRUE(camera().IsLocked);
    // Height 50 belongs to the largest zoom, so the lift rises above the range that normal
    // movement uses.
    EXPECT_GT(camera().CurrentCameraPosition().y, 50.0f) << "lifted";
    scene.Frame(200);
    EXPECT_TRUE(run->IsCompleted());
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(camera().IsLocked);
    EXPECT_NEAR(glm::length(camera().CurrentCameraPosition() - glm::vec3(10, 40, 10)), 0.0f, 0.01f);
    EXPECT_NEAR(scene.Cam->orthographicSize(), 12.0f, 0.01f);

    // Its tweens carry the controller as id: stopping the scroll kills the lift mid-way and
    // the manual step glides down to the target instead.
    camera().SetData(scene.Provider);
    scene.Coroutines->StartCoroutine(&scene, camera().ProcessTransitionToCurrent(nullptr));
    scene.Frame(20);
    camera().StopScrollToMovement();
    const float stopped = camera().CurrentCameraPosition().y;
    // The camera left from height 40, so more than 41 shows that the lift had begun when it was
    // stopped.
    EXPECT_GT(stopped, 41.0f);
    scene.Frame(10);
    EXPECT_FALSE(camera().IsLocked);
    EXPECT_LT(camera().CurrentCameraPosition().y, stopped);
}

} // namespace
} // namespace Game::Testing
