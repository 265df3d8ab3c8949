#pragma once
// What a player does, for whole-client tests: the screen point of something on screen (an
// interface object's rectangle, or a world point through the main camera), and taps, drags,
// pinches, mouse drags and wheel steps queued there through the platform's input source, a
// frame at a time. Nothing calls a handler: the events go the way a window's would.
//   TestSupport::PlayerInput player(backend);
//   player.Tap(TestSupport::PlayerInput::CentreOf(closeButton->transform()));
//   player.Drag(player.WorldPoint({0, 0, 0}), {270, 300});
#include <cmath>
#include <functional>
#include <stdexcept>

#include <glm/glm.hpp>

#include "Backend/HeadlessBackend.h"
#include "Backend/SdlBackend.h"
#include "Input/ScriptedInput.h"
#include "Scene/Camera.h"
#include "Scene/GameObject.h"
#include "Gui/RectTransform.h"

namespace TestSupport {

class PlayerInput {
public:
    explicit PlayerInput(platform::HeadlessBackend& backend, double frameSeconds = 1.0 / 60)
        : _step([&backend](double dt) { backend.Step(dt); }), _frameSeconds(frameSeconds) {}
    // The window on the offscreen driver, stepped as the headless backend is.
    explicit PlayerInput(platform::SdlBackend& backend, double frameSeconds = 1.0 / 60)
        : _step([&backend](double dt) { backend.Step(dt); }), _frameSeconds(frameSeconds) {}

    // The centre of an interface object's rectangle on the screen (pixels, origin bottom-left).
    static glm::vec2 CentreOf(const platform::Transform& uiObject) {
        const auto* rect = platform::ui::RectTransform::Of(uiObject);
        if (!rect) throw std::invalid_argument("PlayerInput::CentreOf: " + uiObject.gameObject().name() + " has no rectangle");
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // Where a world point shows through the camera (the main camera when none is given).
    static glm::vec2 WorldPoint(const glm::vec3& world, const platform::Camera* camera = nullptr) {
        if (!camera) camera = platform::Camera::main();
        if (!camera) throw std::logic_error("PlayerInput::WorldPoint: no main camera");
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) _step(_frameSeconds);
    }

    // A finger down in one frame and up in the next: a tap.
    void Tap(glm::vec2 at, int finger = 0) {
        platform::input::ScriptedInput::TouchDown(finger, at);
        Frames();
        platform::input::ScriptedInput::TouchUp(finger, at);
        Frames();
    }
    // One finger from `from` to `to` in even steps, then held still for `holdFrames` (so the
    // camera keeps no fling) and lifted.
    void Drag(glm::vec2 from, glm::vec2 to, int moveFrames = 20, int holdFrames = 10, int finger = 0) {
        platform::input::ScriptedInput::TouchDown(finger, from);
        Frames();
        for (int i = 1; i <= moveFrames; ++i) {
            platform::input::ScriptedInput::TouchMove(finger, glm::mix(from, to, static_cast<float>(i) / moveFrames));
            Frames();
        }
        Frames(holdFrames);
        platform::input::ScriptedInput::TouchUp(finger);
        Frames();
    }
    // Two fingers level about `centre`, `fromSpread` pixels apart, moving to `toSpread` apart.
    void Pinch(glm::vec2 centre, float fromSpread, float toSpread, int moveFrames = 20) {
        const auto at = [centre](float spread, int side) { return centre + glm::vec2(side * spread * 0.5f, 0.0f); };
        platform::input::ScriptedInput::TouchDown(0, at(fromSpread, -1));
        platform::input::ScriptedInput::TouchDown(1, at(fromSpread, 1));
        Frames();
        for (int i = 1; i <= moveFrames; ++i) {
            const float spread = fromSpread + (toSpread - fromSpread) * static_cast<float>(i) / moveFrames;
            platform::input::ScriptedInput::TouchMove(0, at(spread, -1));
            platform::input::ScriptedInput::TouchMove(1, at(spread, 1));
            Frames();
        }
        platform::input::ScriptedInput::TouchUp(0);
        platform::input::ScriptedInput::TouchUp(1);
        Frames();
    }
    // The desktop's left button from `from` to `to`, held still, then released.
    void MouseDrag(glm::vec2 from, glm::vec2 to, int moveFrames = 20, int holdFrames = 10) {
        platform::input::ScriptedInput::MouseMove(from);
        platform::input::ScriptedInput::MouseDown(0);
        Frames();
        for (int i = 1; i <= moveFrames; ++i) {
            platform::input::ScriptedInput::MouseMove(glm::mix(from, to, static_cast<float>(i) / moveFrames));
            Frames();
        }
        Frames(holdFrames);
        platform::input::ScriptedInput::MouseUp(0);
        Frames();
    }
    // Wheel steps at a point, one a frame (up: positive).
    void Wheel(glm::vec2 at, int steps) {
        platform::input::ScriptedInput::MouseMove(at);
        for (int i = 0; i < std::abs(steps); ++i) {
            platform::input::ScriptedInput::Scroll({0.0f, steps > 0 ? 1.0f : -1.0f});
            Frames();
        }
    }

private:
    std::function<void(double)> _step;
    double _frameSeconds;
};

} // namespace TestSupport
