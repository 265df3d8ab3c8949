/*
 * Keeps one process-wide picture of keys, mouse, text and touches, which the event methods change
 * and the queries read. NewFrame has to run before a frame's events: it clears edges, wheel and
 * text but keeps what is held, so an event delivered ahead of it loses its edge. Key and button
 * edges come from comparing an event with the held state, while touches carry their own phase.
 * Nothing here locks, so events and queries belong on one thread.
 */
#include "App/Input.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Tab has to stay the last enumerator: keys index the arrays without a range check, so one added
// after it would fall outside them.
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Tab) + 1;
constexpr size_t ButtonCount = 3;

struct State {
    std::array<bool, KeyCount> held{}, down{}, up{};
    std::array<bool, ButtonCount> mHeld{}, mDown{}, mUp{};
    glm::vec2 mouse{0.0f};
    glm::vec2 wheel{0.0f};
    bool mousePresent = false;
    bool textInput = false;
    std::string typed;
    std::vector<Touch> touches;
};

State& S() {
    static State state;
    return state;
}

size_t Index(KeyCode key) { return static_cast<size_t>(key); }
// Buttons are checked, unlike keys: for -1 or 3 the queries answer false and events are dropped.
bool ValidButton(int b) { return b >= 0 && static_cast<size_t>(b) < ButtonCount; }

} // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down[Index(key)]; }
bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Index(key)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mUp[static_cast<size_t>(b)]; }
glm::vec2 Input::mousePosition() { return S().mouse; }
glm::vec2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::mousePresent() { return S().mousePresent; }
const std::string& Input::inputString() { return S().typed; }
bool Input::textInputActive() { return S().textInput; }
void Input::SetTextInputActive(bool active) { S().textInput = active; }
void Input::MouseWheelEvent(glm::vec2 delta) {
    S().wheel += delta;
    S().mousePresent = true;
}
void Input::TextEvent(const std::string& utf8) { S().typed += utf8; }
void Input::SetMousePresent(bool present) { S().mousePresent = present; }
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::NewFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mDown.fill(false);
    s.mUp.fill(false);
    s.wheel = glm::vec2(0.0f);
    s.typed.clear();
    auto& t = s.touches;
    // Finished touches go before the loop below sets every phase to Stationary; after it they
    // could no longer be told apart and would stay listed.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [](const Touch& x) { return x.phase == TouchPhase::Ended || x.phase == TouchPhase::Canceled; }),
            t.end());
    for (auto& x : t) {
        x.phase = TouchPhase::Stationary;
        x.deltaPosition = glm::vec2(0.0f);
    }
}

void Input::KeyEvent(KeyCode key, bool down) {
    auto& s = S();
    size_t i = Index(key);
    // An edge needs a change of the held state, so a repeated down while the key is held gives no
    // second press. A press and release within one frame leave both edges set and held false.
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::MouseButtonEvent(int b, bool down) {
    if (!ValidButton(b)) return;
    auto& s = S();
    s.mousePresent = true;
    auto i = static_cast<size_t>(b);
    if (down && !s.mHeld[i]) s.mDown[i] = true;
    if (!down && s.mHeld[i]) s.mUp[i] = true;
    s.mHeld[i] = down;
}

void Input::MouseMoveEvent(glm::vec2 position) {
    S().mouse = position;
    S().mousePresent = true;
}

void Input::TouchEvent(int fingerId, glm::vec2 position, TouchPhase phase, TouchType type) {
    auto& t = S().touches;
    auto it = std::find_if(t.begin(), t.end(), [&](const Touch& x) { return x.fingerId == fingerId; });
    if (it == t.end()) {
        if (phase != TouchPhase::Began) return; // a finger we never saw go down
        Touch touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        // The type is taken only when the touch begins; later events for the same finger don't
        // change it.
        touch.type = type;
        t.push_back(touch);
        return;
    }
    // Adds up over the frame's events and needs the old position, so it comes before the
    // assignment: moves from x 10 to 14 to 20 give 4 + 6 = 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame stays Began until the frame sees it.
    // An end always counts, even in the frame the touch began.
    if (!(it->phase == TouchPhase::Began && (phase == TouchPhase::Moved || phase == TouchPhase::Stationary))) it->phase = phase;
}

void Input::Reset() { S() = State{}; }

} // namespace platform
