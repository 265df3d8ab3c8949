#pragma once
// Input that tests and simulations script, frame by frame, in headless runs: what is
// queued before a frame reaches platform::Input at the start of that frame (the
// headless backend applies it), exactly as a window's events would.
//   ScriptedInput::TouchDown(0, {540, 960}); backend.Step(dt);   // began
//   ScriptedInput::TouchMove(0, {540, 1000}); backend.Step(dt);  // moved
//   ScriptedInput::TouchUp(0);                backend.Step(dt);  // ended
#include <string>

#include <glm/glm.hpp>

#include "App/Input.h"

namespace platform::input {

class ScriptedInput {
public:
    static void TouchDown(int finger, glm::vec2 screen, TouchType type = TouchType::Direct);
    static void TouchMove(int finger, glm::vec2 screen);
    // Ends the touch where it is, or at `screen` when given.
    static void TouchUp(int finger);
    static void TouchUp(int finger, glm::vec2 screen);
    static void TouchCancel(int finger);
    static void MouseMove(glm::vec2 screen);
    static void MouseDown(int button);
    static void MouseUp(int button);
    static void Scroll(glm::vec2 delta);
    static void Type(const std::string& utf8);
    static void Key(KeyCode key, bool down);

    // Backend: feeds what is queued into Input for the coming frame.
    static void Apply();
    static void Clear();
};

} // namespace platform::input
