// The whole client driven as a player drives it: touches and the mouse queued through the
// platform's input source at screen points reach the camera, the world's tap targets and the
// interface's controls through the client's own event system. No handler is called here.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/HeadlessBackend.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"
#include "Gui/Graphic.h"
#include "Input/ScriptedInput.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Storage/DevicePreferences.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"
#include "Ui/Screens/SystemDialogs.h"

namespace {

using AppSystems::DependencyScope;

class PlayerInputSessionTest : public TestSupport::HeadlessClientFixture {
protected:
    PlayerInputSessionTest() : HeadlessClientFixture("dravolt_input_") {}

    // Frames until a loading pipeline (not `earlier`'s) has ended, then until world taps are allowed.
    void RunUntilLoaded(const AppSystems::ScenesManager* earlier = nullptr) {
        for (int i = 0; i < 900; ++i) {
            Player.Frames();
            if (AppSystems::GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
            auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
            if (scenes && scenes.get() != earlier && scenes->LoadingDone()) {
                Player.Frames(30);
                return;
            }
        }
        FAIL() << "the pipeline did not end";
    }
    Game::CameraController& Camera() { return *DependencyScope::Game()->Resolve<Game::CameraController>(); }
    // The camera's ground point under a screen point.
    glm::vec3 Ground(glm::vec2 screen) { return Camera().GetRaycastPointPosition(screen); }
    // Frames until the camera has caught up with where it is heading.
    void Settle() { Player.Frames(180); }
    static glm::vec2 ScreenCentre() { return {270.0f, 480.0f}; }
    // Graphics below `root` drawn with the grey material.
    static int CountGrey(const platform::Transform& root) {
        int count = 0;
        for (const auto* g : root.gameObject().GetComponents<platform::ui::Graphic>())
            count += g->material() && g->material()->name() == "SaturatedGray";
        for (const platform::Transform* child : root.children()) count += CountGrey(*child);
        return count;
    }

    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
};

TEST_F(PlayerInputSessionTest, AFingerOrTheMouseDragsTheGroundUnderItAndPinchesAndTheWheelZoomWithinTheArea) {
    Start();
    RunUntilLoaded();
    Game::CameraController& camera = Camera();
    ASSERT_NE(camera.Settings(), nullptr);
    Settle();
    // The level's environment values are what the world's shaders read.
    ASSERT_NE(Game::GraphicsToolGame::Instance, nullptr);
    const auto& environment = Game::GraphicsToolGame::Instance->_settings.environmentShaderParams;
    EXPECT_EQ(platform::Shader::GetGlobalVector("_HColor"), environment._HColor);
    EXPECT_EQ(platform::Shader::GetGlobalFloat("_FarDistance"), environment._FarDistance);

    // The ground point under the finger stays under it: the camera moves by the ground
    // distance the finger covered, the opposite way.
    struct Case {
        const char* name;
        bool mouse;
        glm::vec2 from, to;
    };
    const Case cases[] = {{"finger", false, ScreenCentre(), ScreenCentre() + glm::vec2(90.0f, 60.0f)},
                          {"mouse", true, ScreenCentre() + glm::vec2(40.0f, 20.0f), ScreenCentre() - glm::vec2(50.0f, 70.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 before = camera.CurrentCameraPosition();
        const glm::vec3 expected = before - (Ground(c.to) - Ground(c.from));
        ASSERT_EQ(camera.ApplyLimits(expected), expected) << "the drag must stay inside the area";
        if (c.mouse)
            Player.MouseDrag(c.from, c.to);
        else
            Player.Drag(c.from, c.to);
        Settle();
        const glm::vec3 after = camera.CurrentCameraPosition();
        EXPECT_NEAR(after.x, expected.x, 0.02f);
        EXPECT_NEAR(after.y, expected.y, 0.02f);
        EXPECT_NEAR(after.z, expected.z, 0.02f);
        EXPECT_GT(glm::length(after - before), 1.0f);
    }

    // Closing two fingers zooms out up to the area's largest size, spreading them zooms in
    // down to its smallest; never beyond either.
    const float smallest = camera.Settings()->MinOrthographicSize, largest = camera.Settings()->MaxOrthographicSize;
    ASSERT_LT(smallest, largest);
    float start = camera.CameraTargetOrthographicSize();
    Player.Pinch(ScreenCentre(), 160.0f, 100.0f);
    EXPECT_GT(camera.CameraTargetOrthographicSize(), start);
    for (int i = 0; i < 4; ++i) Player.Pinch(ScreenCentre(), 500.0f, 60.0f);
    EXPECT_FLOAT_EQ(camera.CameraTargetOrthographicSize(), largest);
    Settle();
    EXPECT_NEAR(camera.Camera()->orthographicSize(), largest, 0.05f);
    for (int i = 0; i < 4; ++i) Player.Pinch(ScreenCentre(), 60.0f, 500.0f);
    EXPECT_FLOAT_EQ(camera.CameraTargetOrthographicSize(), smallest);

    // The wheel zooms out (down) and in (up), within the same range.
    start = camera.CameraTargetOrthographicSize();
    Player.Wheel(ScreenCentre(), -3);
    EXPECT_GT(camera.CameraTargetOrthographicSize(), start);
    Player.Wheel(ScreenCentre(), 200);
    EXPECT_FLOAT_EQ(camera.CameraTargetOrthographicSize(), smallest);
}

TEST_F(PlayerInputSessionTest, ATapOnABuildingReachesItsViewButATapLandingWhileTheCameraIsDraggedDoesNot) {
    Start();
    RunUntilLoaded();
    auto buildings = DependencyScope::Game()->Resolve<Game::FacilityBuildingsViewController>();
    int clicked = 0;
    auto listener = buildings->OnStockBuildingClicked.Subscribe([&clicked] { ++clicked; });
    Settle();
    const platform::Transform& stock = buildings->StockBuildingView()->transform();
    const auto onScreen = [&stock] { return TestSupport::PlayerInput::WorldPoint(stock.position()); };

    Player.Tap(onScreen());
    ASSERT_EQ(clicked, 1);

    // One finger drags the camera and rests; a second lands on the building; the first lifts,
    // then the second, quickly and without moving: that second finger was part of the drag.
    const glm::vec2 from = onScreen() + glm::vec2(0.0f, 200.0f);
    platform::input::ScriptedInput::TouchDown(0, from);
    Player.Frames();
    for (int i = 1; i <= 10; ++i) {
        platform::input::ScriptedInput::TouchMove(0, from + glm::vec2(6.0f * i, 0.0f));
        Player.Frames();
    }
    Player.Frames(60); // resting, the camera catches up
    platform::input::ScriptedInput::TouchDown(1, onScreen());
    Player.Frames();
    platform::input::ScriptedInput::TouchUp(0);
    Player.Frames();
    platform::input::ScriptedInput::TouchUp(1);
    Player.Frames();
    EXPECT_EQ(clicked, 1);

    // Afterwards a plain tap is a tap again.
    Settle();
    Player.Tap(onScreen());
    EXPECT_EQ(clicked, 2);
    buildings->OnStockBuildingClicked.Unsubscribe(listener);
}

TEST_F(PlayerInputSessionTest, TheSettingsDialogGreysAButtonsContentAndATapOnItsCloseCrossClosesIt) {
    Start();
    RunUntilLoaded();
    Settle();
    auto* dialog = Ui::ShowSettings(*DependencyScope::Game()->Resolve<AppSystems::ViewBuilderManager>());
    ASSERT_NE(dialog, nullptr);
    Player.Frames(30); // past the show animation
    const platform::Transform* cross = dialog->Window()->PivotButtonClose();
    ASSERT_NE(cross, nullptr);
    const auto* button = cross->gameObject().GetComponentInChildren<SystemUi::WidgetButton>();
    ASSERT_NE(button, nullptr);
    const glm::vec3 camera = Camera().CurrentCameraPosition();

    // The loading step took the grey material, so greying a button's content shows.
    SystemUi::WidgetButton* privacy = dialog->ButtonPrivacy();
    ASSERT_NE(privacy, nullptr);
    privacy->SetGrayscaleForChildViews(true);
    EXPECT_GT(CountGrey(privacy->transform()), 0);
    privacy->SetGrayscaleForChildViews(false);

    Player.Tap(TestSupport::PlayerInput::CentreOf(button->transform()));
    Player.Frames(60); // the hide animation
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_EQ(Camera().CurrentCameraPosition(), camera);
}

TEST_F(PlayerInputSessionTest, ATapOnTheErrorDialogsButtonRestartsTheClient) {
    platform::DevicePreferences::Store().SetString("Profile", "{ not a profile");
    Start();
    RunUntilLoaded();
    const auto failed = DependencyScope::Game()->Resolve<AppSystems::ScenesManager>();
    ASSERT_TRUE(failed->LoadingFailed());
    Ui::DialogSystemError* dialog = nullptr;
    for (const auto& object : platform::SceneRegistry::Get().Snapshot())
        if (auto* d = object->IsDestroyed() ? nullptr : object->GetComponent<Ui::DialogSystemError>(); d && d->IsInited()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    const auto& button = dialog->PivotButton()->GetChild(0);

    platform::DevicePreferences::Store().DeleteKey("Profile"); // mended meanwhile
    Player.Tap(TestSupport::PlayerInput::CentreOf(button));
    RunUntilLoaded(failed.get()); // only a restart runs the pipeline again
    EXPECT_FALSE(DependencyScope::Game()->Resolve<AppSystems::ScenesManager>()->LoadingFailed());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
}

} // namespace
