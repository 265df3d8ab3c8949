#include "App/FrameLoop.h"

#include "App/Application.h"
#include "App/Input.h"
#include "App/Time.h"
#include "Display/Screen.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Ui/Canvas.h"

namespace platform {

void FrameLoop::RunFrame(double unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    SceneManager::ProcessPendingLoad();
    auto& registry = SceneRegistry::Get();
    _fixedAccumulator += Time::deltaTime();
    for (int steps = 0; _fixedAccumulator >= Time::fixedDeltaTime(); ++steps) {
        if (steps == MaxFixedStepsPerFrame) {
            _fixedAccumulator = 0.0;
            break;
        }
        _fixedAccumulator -= Time::fixedDeltaTime();
        registry.FixedUpdate();
    }
    registry.Update();
    // Layouts and draw lists after every component had its say, before drawing.
    ui::CanvasSystem::Update();
}

void FrameLoop::Reset() {
    SceneRegistry::Get().DestroyAll();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    _fixedAccumulator = 0.0;
}

} // namespace platform
