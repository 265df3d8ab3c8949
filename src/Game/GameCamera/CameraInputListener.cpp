/*
 * Subscribes to the finger gestures and raises them again as camera pointer events, dropping those
 * that belong to the interface. Each handler first refreshes the finger's record, then consults
 * state shared between the handlers: landing sets the interface lock and the scene widget bit,
 * dragging clears the drag-free flag, and the tap reads both the flag and the bit to pick its
 * event. The wheel does not pass through these handlers; the camera polls WheelPinch, which keeps
 * two records of its own. Nothing arrives before Initialize or after Dispose.
 */
#include "Game/GameCamera/CameraInputListener.h"

#include <algorithm>

#include "App/Input.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"

namespace Game {

using platform::input::Finger;
using platform::input::Gestures;
using platform::ui::PointerEventData;

CameraInputListener::CameraInputListener() = default;

CameraInputListener::~CameraInputListener() { Dispose(); }

// The callbacks capture this, so the destructor runs Dispose to unsubscribe them. Without the
// guard a second call would subscribe again, overwrite the first handles and handle every finger
// twice.
void CameraInputListener::Initialize() {
    if (_listening) return;
    _listening = true;
    _onUpdate = Gestures::OnFingerUpdate().Subscribe([this](const Finger& f) { OnDrag(f); });
    _onDown = Gestures::OnFingerDown().Subscribe([this](const Finger& f) { OnPointerDown(f); });
    _onUp = Gestures::OnFingerUp().Subscribe([this](const Finger& f) { OnPointerUp(f); });
    _onTap = Gestures::OnFingerTap().Subscribe([this](const Finger& f) { OnPointerClick(f); });
}

void CameraInputListener::Dispose() {
    if (_listening) {
        Gestures::OnFingerUpdate().Unsubscribe(_onUpdate);
        Gestures::OnFingerDown().Unsubscribe(_onDown);
        Gestures::OnFingerUp().Unsubscribe(_onUp);
        Gestures::OnFingerTap().Unsubscribe(_onTap);
        _listening = false;
    }
    // This destroys the records, so pointers received through the events must not be used after
    // Dispose.
    _events.clear();
    _draggingPointers = 0;
}

PointerEventData& CameraInputListener::GetPointerEventData(const Finger& finger) {
    const int id = PointerIdOf(finger);
    PointerEventData* record = nullptr;
    for (auto& e : _events)
        if (e->pointerId == id) record = e.get();
    if (!record) {
        // Records are held by unique_ptr, so their addresses stay the same when the vector grows
        // for another finger.
        _events.push_back(std::make_unique<PointerEventData>(platform::ui::EventSystem::current()));
        record = _events.back().get();
        record->pointerId = id;
    }
    record->delta = finger.screenDelta();
    record->position = finger.screenPosition;
    return *record;
}

bool CameraInputListener::CheckRaycastOnSceneWidget(const PointerEventData& record) {
    _raycastResults.clear();
    auto* system = platform::ui::EventSystem::current();
    if (!system) return false;
    system->RaycastAll(record, _raycastResults);
    bool found = false;
    for (const auto& hit : _raycastResults)
        if (hit.gameObject && hit.gameObject->GetComponent<OnSceneWidgetTag>()) found = true;
    // Emptied again so that no hit objects are held between touches.
    _raycastResults.clear();
    return found;
}

void CameraInputListener::OnPointerDown(const Finger& finger) {
    PointerEventData& record = GetPointerEventData(finger);
    const std::uint32_t bit = PointerBit(record.pointerId);
    // Pointer ids are reused, so the bit left by an earlier finger with this id is cleared before
    // the new landing is judged.
    _sceneWidgetPointers &= ~bit;
    if (finger.startedOverGui) {
        if (!CheckRaycastOnSceneWidget(record)) {
            _lockEventsOnUi = true;
            return;
        }
        _sceneWidgetPointers |= bit;
    }
    _lockEventsOnUi = false;
    // A finger landing while another drags the camera is part of that gesture, not a tap.
    _noDragClickAvailable = _noDragClickAllowedExternal && (_draggingPointers & ~bit) == 0;
    _pointerDown.Invoke(&record);
}

void CameraInputListener::OnDrag(const Finger& finger) {
    PointerEventData& record = GetPointerEventData(finger);
    if (finger.startedOverGui && _lockEventsOnUi) return;
    const glm::vec2 swipe = finger.swipeScaledDelta();
    // Squared lengths are compared, so no root is needed: a swipe of (15, 20) gives 625 and is
    // still within the limit, (15, 21) gives 666 and is a drag. The flag cleared here can become
    // true again only at the next OnPointerDown.
    if (glm::dot(swipe, swipe) > NoDragSwipeLimit * NoDragSwipeLimit || finger.old) {
        _noDragClickAvailable = false;
        _draggingPointers |= PointerBit(record.pointerId);
        _drag.Invoke(&record);
    }
}

void CameraInputListener::OnPointerUp(const Finger& finger) {
    PointerEventData& record = GetPointerEventData(finger);
    // Cleared before the interface check: a bit left behind would make later landings of other
    // fingers count as part of a drag.
    _draggingPointers &= ~PointerBit(record.pointerId);
    if (finger.startedOverGui && _lockEventsOnUi) return;
    _pointerUp.Invoke(&record);
}

void CameraInputListener::OnPointerClick(const Finger& finger) {
    PointerEventData& record = GetPointerEventData(finger);
    // A finger that landed on a scene widget is a world touch: the widget it is over does
    // not make its tap an interface one.
    const bool onSceneWidget = (_sceneWidgetPointers & PointerBit(record.pointerId)) != 0;
    if (!_noDragClickAvailable || (!onSceneWidget && (finger.isOverGui() || finger.startedOverGui)))
        _click.Invoke(&record);
    else
        _noDragClick.Invoke(&record);
}

bool CameraInputListener::WheelPinch(PointerEventData*& first, PointerEventData*& second) {
    using platform::Input;
    if (!_listening || !Input::mousePresent() || Input::touchCount() > 0 || Input::GetMouseButton(0)) return false;
    const glm::vec2 step = Input::mouseScrollDelta();
    if (step.y == 0.0f) return false;
    const glm::vec2 at = Input::mousePosition();
    if (Gestures::PointOverGui(at)) return false;
    // The two records straddle the mouse horizontally; their spread grew (wheel up) or
    // shrank by the step this frame, exactly as two fingers would report it.
    const float before = WheelPinchPixels * 2.0f;
    // A step of 1 takes the spread from 120 to 180, so the records sit 90 pixels either side of
    // the mouse with deltas of 30 outwards. A step of -2 would give 0; the floor of 1 keeps the
    // two records from meeting or swapping sides.
    const float after = std::max(before + WheelPinchPixels * step.y, 1.0f);
    for (int i = 0; i < 2; ++i) {
        // Created once and then overwritten, so the pointers handed out stay the same from step to
        // step but their contents last only until the next one.
        if (!_wheel[i]) _wheel[i] = std::make_unique<PointerEventData>(platform::ui::EventSystem::current());
        const float side = i == 0 ? -0.5f : 0.5f;
        _wheel[i]->pointerId = i;
        _wheel[i]->position = at + glm::vec2(side * after, 0.0f);
        _wheel[i]->delta = glm::vec2(side * (after - before), 0.0f);
    }
    first = _wheel[0].get();
    second = _wheel[1].get();
    return true;
}

} // namespace Game
