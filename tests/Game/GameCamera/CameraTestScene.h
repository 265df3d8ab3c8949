#pragma once
// A headless world for the game camera: the frame loop with the routine scheduler, an
// event system with the game's input module and a canvas, the world camera with its
// controller over a fixed orthographic area (a loot-box-style provider at the origin),
// and helpers to touch the screen through the scripted input source frame by frame.
#include <memory>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Ui/SmartMultitouchInputModule.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Display/Screen.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Input/ScriptedInput.h"
#include "Physics/Physics.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"

namespace Game::Testing {

class CameraTestScene {
public:
    static constexpr int Width = 540, Height = 960;

    CameraTestScene() {
        platform::FrameLoop::Reset();
        platform::Screen::SetSize(Width, Height);
        Coroutines = std::make_shared<Core::Client::CoroutineManager>();
        Coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        Tutorial = std::make_shared<AppSystems::HardTutorialAggregator>();
        AppSystems::ContainerBuilder b;
        b.RegisterInstance(Coroutines);
        b.RegisterInstance(Tutorial);
        b.RegisterType<Core::Client::ProcessAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<AppSystems::GameSubscribeAggregator>();
        AppSystems::DependencyScope::SetApplicationBuilder(std::move(b));
        Coroutines->InitManager();

        auto es = platform::GameObject::Create("EventSystem");
        es->AddComponent<platform::ui::EventSystem>();
        es->AddComponent<AppSystems::SmartMultitouchInputModule>();
        Canvas = platform::GameObject::Create("Canvas").get();
        Canvas->AddComponent<platform::ui::Canvas>();
        Canvas->AddComponent<platform::ui::GraphicRaycaster>();

        auto camObject = platform::GameObject::Create("MainCamera");
        Cam = camObject->AddComponent<platform::Camera>();
        Cam->SetPixelSize(Width, Height);
        Cam->SetOrthographic(true);
        Controller = camObject->AddComponent<CameraController>();
        Controller->Init(Cam);
        Controller->Inject();
        Controller->OnEnable();
        Controller->_useSpring = false;

        auto areaObject = platform::GameObject::Create("Area");
        Provider = areaObject->AddComponent<LootBoxOpeningCameraSettingsProvider>();
        CameraAreaSettings& a = Provider->AreaSettings();
        a.BottomRect = CameraMovementRect({0, 40, 0}, {200, 200});
        a.TopRect = CameraMovementRect({0, 50, 0}, {200, 200});
        a.StartRotation = EulerRotation({50, 45, 0});
        a.StartPosition = {-23.7f, 40.0f, -23.7f};
        a.IsOrthographic = true;
        a.StartOrthographicSize = 10;
        a.MinOrthographicSize = 10;
        a.MaxOrthographicSize = 30;
        Apply();
        Frame();
    }
    ~CameraTestScene() {
        Controller->OnDisable();
        Coroutines->UninitManager();
        AppSystems::DependencyScope::Dispose();
        AppSystems::DependencyScope::Reset();
        platform::FrameLoop::Reset();
    }
    CameraTestScene(const CameraTestScene&) = delete;
    CameraTestScene& operator=(const CameraTestScene&) = delete;

    // Makes the provider's area current and puts the camera at its start.
    void Apply() {
        Controller->SetData(Provider);
        Controller->SetToCurrentSettingsImmediate(true);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) Backend.Step(1.0 / 60.0);
    }
    // A finger pressed at `from`, moved to `to` in `steps` frames (it stays down).
    void Drag(int finger, glm::vec2 from, glm::vec2 to, int steps) {
        platform::input::ScriptedInput::TouchDown(finger, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            platform::input::ScriptedInput::TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }
    void Tap(glm::vec2 at) {
        platform::input::ScriptedInput::TouchDown(0, at);
        Frame();
        platform::input::ScriptedInput::TouchUp(0);
        Frame();
    }
    glm::vec3 GroundUnder(glm::vec2 screen) const { return Controller->GetRaycastPointPosition(screen); }
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = Cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A tap target: a box collider and a WorldSpaceInteractive with the given priority.
    WorldSpaceInteractive* Target(const char* name, glm::vec3 at, glm::vec3 size, int priority) {
        auto go = platform::GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<platform::BoxCollider>()->SetSize(size);
        return go->AddComponent<WorldSpaceInteractive>(priority);
    }
    // An interface image over a screen point (a button), tagged as a scene widget if asked.
    platform::GameObject* Widget(const char* name, glm::vec2 at, bool onSceneWidget) {
        auto go = platform::GameObject::Create(name, &Canvas->transform());
        platform::ui::RectTransform::Require(*go)->SetSizeDelta({120, 120});
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<platform::ui::Image>();
        if (onSceneWidget) go->AddComponent<OnSceneWidgetTag>();
        return go.get();
    }

    platform::HeadlessBackend Backend;
    std::shared_ptr<Core::Client::CoroutineManager> Coroutines;
    std::shared_ptr<AppSystems::HardTutorialAggregator> Tutorial;
    platform::GameObject* Canvas = nullptr;
    platform::Camera* Cam = nullptr;
    CameraController* Controller = nullptr;
    LootBoxOpeningCameraSettingsProvider* Provider = nullptr;
};

} // namespace Game::Testing
