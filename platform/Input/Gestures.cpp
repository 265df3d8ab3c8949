/*
 * Turns touches, or the left mouse button when there are none, into a persistent list of fingers
 * and raises events as they change. Update drives it: it drops fingers already lifted, saves the
 * previous state, takes in current input through Seen, then ages the fingers and notifies
 * listeners. The fingers, the events and the raycast scratch objects share one static state, which
 * Reset empties.
 */
#include "Input/Gestures.h"

#include <algorithm>

#include "App/Input.h"
#include "App/Time.h"
#include "Display/Screen.h"
#include "Gui/EventSystem.h"

namespace platform::input {
namespace {

struct State {
    std::vector<std::unique_ptr<Finger>> fingers;
    ui::UiEvent<const Finger&> down, update, up, tap;
    std::vector<ui::RaycastResult> hits;
    std::unique_ptr<ui::PointerEventData> probe;
};

State& S() {
    static State state;
    return state;
}

// The list owns fingers through unique_ptr, so a returned reference survives growth of the vector
// and dies only when the finger is erased.
Finger& FingerFor(int index, glm::vec2 position, bool& created) {
    auto& list = S().fingers;
    for (auto& f : list)
        if (f->index == index) {
            created = false;
            return *f;
        }
    auto f = std::make_unique<Finger>();
    f->index = index;
    // All three positions start equal, so a new finger reports zero movement and zero swipe.
    f->screenPosition = f->lastScreenPosition = f->startScreenPosition = position;
    created = true;
    list.push_back(std::move(f));
    return *list.back();
}

void Seen(int index, glm::vec2 position, bool held, std::vector<int>& seen) {
    bool created = false;
    Finger& f = FingerFor(index, position, created);
    // Tested only on creation, so dragging onto or off the interface later does not change it.
    if (created) f.startedOverGui = Gestures::PointOverGui(position);
    f.screenPosition = position;
    f.set = held;
    seen.push_back(index);
}

} // namespace

bool Gestures::simulateMouse = true;

float Gestures::ScalingFactor() {
    float dpi = Screen::dpi();
    // At 400 dpi the factor is 0.5, so a 60 pixel swipe counts as 30 units. A density of zero or
    // less gives 1, leaving pixels unscaled.
    return dpi > 0.0f ? ReferenceDpi / dpi : 1.0f;
}

glm::vec2 Finger::swipeScaledDelta() const { return swipeScreenDelta() * Gestures::ScalingFactor(); }
glm::vec2 Finger::scaledDelta() const { return screenDelta() * Gestures::ScalingFactor(); }
bool Finger::isOverGui() const { return Gestures::PointOverGui(screenPosition); }

const std::vector<std::unique_ptr<Finger>>& Gestures::fingers() { return S().fingers; }
ui::UiEvent<const Finger&>& Gestures::OnFingerDown() { return S().down; }
ui::UiEvent<const Finger&>& Gestures::OnFingerUpdate() { return S().update; }
ui::UiEvent<const Finger&>& Gestures::OnFingerUp() { return S().up; }
ui::UiEvent<const Finger&>& Gestures::OnFingerTap() { return S().tap; }

bool Gestures::PointOverGui(glm::vec2 screen) {
    auto* es = ui::EventSystem::current();
    if (!es) return false;
    auto& s = S();
    if (!s.probe) s.probe = std::make_unique<ui::PointerEventData>(es);
    s.probe->position = screen;
    es->RaycastAll(*s.probe, s.hits);
    bool over = !s.hits.empty();
    s.hits.clear();
    return over;
}

void Gestures::Update() {
    auto& s = S();
    // Fingers that went up last frame are gone now.
    std::erase_if(s.fingers, [](const std::unique_ptr<Finger>& f) { return !f->set; });
    // The snapshot must come before Seen, which overwrites the position. Clearing set means a
    // finger that no input mentions this frame counts as released, even without an Ended phase.
    for (auto& f : s.fingers) {
        f->lastSet = f->set;
        f->lastScreenPosition = f->screenPosition;
        f->tap = false;
        f->set = false;
    }
    static thread_local std::vector<int> seen;
    seen.clear();
    for (const Touch& t : Input::touches())
        Seen(t.fingerId, t.position, t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled, seen);
    // Testing the button-up edge as well lets the release frame through, so the finger gets its
    // final position before it goes up.
    if (Input::touches().empty() && simulateMouse && Input::mousePresent() &&
        (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)))
        Seen(-1, Input::mousePosition(), Input::GetMouseButton(0), seen);
    float dt = Time::unscaledDeltaTime();
    for (auto& f : s.fingers) {
        // The landing frame adds no time, and neither does the release frame, since set is false
        // by then.
        if (f->set && !f->down()) f->age += dt;
        f->old = f->age >= TapThreshold;
    }
    // Notifications, fingers in the order they landed.
    for (size_t i = 0; i < s.fingers.size(); ++i) {
        Finger& f = *s.fingers[i];
        bool instant = !f.set && !f.lastSet; // landed and lifted within one frame
        if (f.down() || instant) s.down.Invoke(f);
        if (f.set) s.update.Invoke(f);
        if (f.up() || instant) {
            glm::vec2 swipe = f.swipeScaledDelta();
            // Compares squared lengths and excludes the limit itself: a swipe of (30, 40) gives
            // 2500, which is not below 50 * 50, so it is no tap. Only the distance from the start
            // counts, not the path travelled.
            if (!f.old && glm::dot(swipe, swipe) < SwipeThreshold * SwipeThreshold) {
                f.tap = true;
                s.tap.Invoke(f);
            }
            s.up.Invoke(f);
        }
    }
}

void Gestures::Reset() {
    auto& s = S();
    s.fingers.clear();
    s.down.RemoveAllListeners();
    s.update.RemoveAllListeners();
    s.up.RemoveAllListeners();
    s.tap.RemoveAllListeners();
    s.probe.reset();
}

} // namespace platform::input
