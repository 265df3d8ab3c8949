// The game camera in the whole client: made at start-up, joined at the game load.
#include <gtest/gtest.h>

#include "Backend/HeadlessBackend.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameCamera/CameraSoftFollowController.h"
#include "Support/HeadlessClientFixture.h"

namespace {

using AppSystems::DependencyScope;

// The fixture brings up the whole client, while Backend drives it frame by frame from the test
// body.
class CameraSessionTest : public TestSupport::HeadlessClientFixture {
protected:
    CameraSessionTest() : HeadlessClientFixture("dravolt_camera_") {}
    platform::HeadlessBackend Backend;
};

TEST_F(CameraSessionTest, TheGameLoadHandsTheCameraTheLevelAndAllowsTapsFiveFramesLater) {
    Start();
    bool loaded = false;
    // At most 600 steps of 1/60 s, ten simulated seconds, so a load that never finishes ends in
    // the ASSERT below and not in an endless loop.
    for (int i = 0; i < 600 && !loaded; ++i) {
        Backend.Step(1.0 / 60);
        // The game scope may not be there in the first frames, or may already be disposed; such a
        // frame still counts towards the 600.
        if (!DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
        auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
        loaded = scenes && scenes->LoadingDone();
    }
    ASSERT_TRUE(loaded);
    auto camera = DependencyScope::Game()->Resolve<Game::CameraController>();
    // The service interface and the concrete type must lead to one object, or their users would
    // steer different cameras.
    EXPECT_EQ(DependencyScope::Game()->Resolve<AppSystems::ICameraService>().get(), camera.get());
    auto holder = DependencyScope::Game()->Resolve<Game::CamerasHolder>();
    EXPECT_EQ(holder->MainCamera(), camera->Camera());
    ASSERT_NE(holder->UiCamera(), nullptr);
    // Compares the whole mask, so a further layer beside UI fails too.
    EXPECT_EQ(holder->UiCamera()->cullingMask(), platform::LayerMask::Bit(platform::Layers::UI));
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_NE(dynamic_cast<Game::LevelCameraSettingsProvider*>(camera->SettingsProvider()), nullptr);
    EXPECT_FALSE(camera->IsLocked);
    EXPECT_NE(DependencyScope::Game()->TryResolve<Game::CameraSoftFollowController>(), nullptr);
    // Six frames leave one to spare over the five in the test's name.
    for (int i = 0; i < 6; ++i) Backend.Step(1.0 / 60);
    EXPECT_TRUE(camera->InputListener().NoDragClickAllowed());
}

} // namespace
