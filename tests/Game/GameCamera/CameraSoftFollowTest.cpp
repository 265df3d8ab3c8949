#include <gtest/gtest.h>

#include "Game/GameCamera/CameraSoftFollowController.h"
#include "Game/GameCamera/CameraTestScene.h"

namespace Game::Testing {
namespace {

using platform::input::ScriptedInput;

class CameraSoftFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::shared_ptr<CameraController> camera(std::shared_ptr<void>(), scene.Controller);
        AppSystems::DependencyScope::AddGameChildScope(
            [camera](AppSystems::ContainerBuilder& b) { b.RegisterInstance(camera); });
        follow.Init();
    }
    Definitions::Camera::CameraZoomAndFollowProcessDef Script(float delay, bool preventInterruption) {
        Definitions::Camera::CameraZoomAndFollowProcessDef def;
        def.StartDelay = delay;
        def.TargetId = "Building_Stock";
        def.ZoomValue = 15;
        def.ZoomTime = 0.5f;
        def.FollowTime = 1.0f;
        def.PreventInterruption = preventInterruption;
        return def;
    }
    glm::vec3 Look() { return scene.Controller->GetRaycastPointPosition(); }

    CameraTestScene scene;
    CameraSoftFollowController follow;
};

// The target is bound only later: the move starts in the first frame the binding exists and
// follows the object as it moves.
TEST_F(CameraSoftFollowTest, ATargetBoundLaterIsFollowedFromThatFrame) {
    follow.StartFollow(Script(0.0f, true));
    scene.Frame(20);
    EXPECT_FALSE(scene.Controller->IsFollowing());
    auto building = platform::GameObject::Create("Building");
    building->transform().SetPosition({12, 0, -8});
    scene.Tutorial->Bind(this, &building->transform(), "Building_Stock");
    scene.Frame();
    EXPECT_TRUE(scene.Controller->IsFollowing());
    scene.Frame(40);
    building->transform().SetPosition({-6, 0, 14});
    scene.Frame(50);
    EXPECT_NEAR(Look().x, -6.0f, 0.3f);
    EXPECT_NEAR(Look().z, 14.0f, 0.3f);
    EXPECT_NEAR(scene.Cam->orthographicSize(), 15.0f, 0.3f);
    scene.Frame(10);
    EXPECT_FALSE(scene.Controller->IsFollowing());
    scene.Tutorial->Unbind(this);
}

// A fixed point, no delay: the move takes its first step in the frame the script starts;
// a touch after a touch-free moment stops it where it is.
TEST_F(CameraSoftFollowTest, ASoftScriptStartsAtOnceAndATouchStopsIt) {
    auto def = Script(0.0f, false);
    def.UsePosition = true;
    def.Position = {20, 0, 20};
    Core::Client::ProcessAggregator tutorialStep(scene.Coroutines.get());
    tutorialStep.FireOnNextFrame([&] { follow.StartFollow(def); }, 0);
    scene.Frame();
    EXPECT_TRUE(scene.Controller->IsLocked) << "no delay: moving in the same frame";
    scene.Frame(5);
    ScriptedInput::TouchDown(0, {100, 100});
    scene.Frame();
    EXPECT_FALSE(scene.Controller->IsFollowing());
    ScriptedInput::TouchUp(0);
    scene.Frame();
    const glm::vec3 stopped = Look();
    scene.Frame(120);
    EXPECT_GT(glm::length(Look() - glm::vec3(20, 0, 20)), 1.0f);
    EXPECT_NEAR(glm::length(Look() - stopped), 0.0f, 0.5f);
}

} // namespace
} // namespace Game::Testing
