#include "App/FrameLoop.h"

#include "App/Application.h"
#include "App/Input.h"
#include "App/Time.h"
#include "Audio/AudioSystem.h"
#include "Display/Screen.h"
#include "Input/Gestures.h"
#include "Input/ScriptedInput.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Gui/Canvas.h"
#include "Gui/EventSystem.h"
#include "Tween/Tween.h"

namespace platform {

void FrameLoop::RunFrame(double unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    // Clips converted in the background become playable before anybody plays this frame.
    AudioSystem::Update();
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
    // Input becomes fingers and pointer events before any component reads them.
    input::Gestures::Update();
    ui::EventSystem::Tick();
    registry.Update();
    tween::Tweens::Update();
    // Layouts and draw lists after every component had its say, before drawing.
    ui::CanvasSystem::Update();
}

void FrameLoop::Reset() {
    tween::Tweens::Reset();
    input::Gestures::Reset();
    input::ScriptedInput::Clear();
    SceneRegistry::Get().DestroyAll();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    _fixedAccumulator = 0.0;
}

} // namespace platform
