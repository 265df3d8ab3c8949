/*
 * Records scripted input as closures and later plays them into Input in the order they were
 * queued. The public calls only append to one static queue; Input is untouched until Apply drains
 * it, and Clear discards what is waiting.
 */
#include "Input/ScriptedInput.h"

#include <functional>
#include <vector>

namespace platform::input {
namespace {

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

// Gives the origin when no current touch has this id.
glm::vec2 PositionOf(int finger) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == finger) return t.position;
    return glm::vec2(0.0f);
}

} // namespace

void ScriptedInput::TouchDown(int finger, glm::vec2 screen, TouchType type) {
    Queue().push_back([=] { Input::TouchEvent(finger, screen, TouchPhase::Began, type); });
}

void ScriptedInput::TouchMove(int finger, glm::vec2 screen) {
    Queue().push_back([=] { Input::TouchEvent(finger, screen, TouchPhase::Moved); });
}

void ScriptedInput::TouchUp(int finger) {
    // PositionOf runs when Apply reaches this closure, not when TouchUp is called, so it reads the
    // touches as they stand then.
    Queue().push_back([=] { Input::TouchEvent(finger, PositionOf(finger), TouchPhase::Ended); });
}

void ScriptedInput::TouchUp(int finger, glm::vec2 screen) {
    Queue().push_back([=] { Input::TouchEvent(finger, screen, TouchPhase::Ended); });
}

void ScriptedInput::TouchCancel(int finger) {
    Queue().push_back([=] { Input::TouchEvent(finger, PositionOf(finger), TouchPhase::Canceled); });
}

void ScriptedInput::MouseMove(glm::vec2 screen) {
    Queue().push_back([=] { Input::MouseMoveEvent(screen); });
}

void ScriptedInput::MouseDown(int button) {
    Queue().push_back([=] { Input::MouseButtonEvent(button, true); });
}

void ScriptedInput::MouseUp(int button) {
    Queue().push_back([=] { Input::MouseButtonEvent(button, false); });
}

void ScriptedInput::Scroll(glm::vec2 delta) {
    Queue().push_back([=] { Input::MouseWheelEvent(delta); });
}

void ScriptedInput::Type(const std::string& utf8) {
    // The capture copies the string, so the caller's text may be gone by the time it is played.
    Queue().push_back([=] { Input::TextEvent(utf8); });
}

void ScriptedInput::Key(KeyCode key, bool down) {
    Queue().push_back([=] { Input::KeyEvent(key, down); });
}

void ScriptedInput::Apply() {
    // The two lists trade places, so both keep their storage and a steady frame allocates nothing.
    static std::vector<std::function<void()>> running;
    // Drops anything left over if an action threw during the previous call. After the swap, an
    // action that queues more input appends to the other list, so the loop stays valid and the new
    // input waits for the next Apply.
    running.clear();
    running.swap(Queue());
    for (auto& action : running) action();
    running.clear();
}

void ScriptedInput::Clear() { Queue().clear(); }

} // namespace platform::input
