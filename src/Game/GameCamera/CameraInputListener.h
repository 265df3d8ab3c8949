#pragma once
// Turns the gesture platform's fingers into pointer records and five events for the
// camera: PointerDown, PointerUp, Drag, Click and NoDragClick. A finger that lands on the
// interface belongs to the interface (nothing is raised for it) unless it lands on a
// widget tagged "OnSceneWidget"; a tap counts as drag-free while the finger moved at most
// 25 scaled units and was not held long, and only once drag-free taps are allowed.
// One record per finger index lives until Dispose; the camera holds the same records.
// On the desktop the mouse (the platform's finger -1) is pointer 0, so a mouse drag pans
// like one finger, and a wheel step is handed out as a two-pointer pinch (WheelPinch).
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Client/Events/GameEvent.h"
#include "Input/Gestures.h"
#include "Gui/EventSystem.h"

namespace Game {

class CameraInputListener {
public:
    using PointerEvent = Core::Client::GameEvent<platform::ui::PointerEventData*>;
    static constexpr const char* TagOnSceneWidgets = "OnSceneWidget";
    // Swipe in scaled units past which a tap is no longer drag-free.
    static constexpr float NoDragSwipeLimit = 25.0f;
    // Screen pixels of pinch spread per wheel step.
    static constexpr float WheelPinchPixels = 60.0f;

    CameraInputListener();
    ~CameraInputListener();
    CameraInputListener(const CameraInputListener&) = delete;
    CameraInputListener& operator=(const CameraInputListener&) = delete;

    void Initialize();
    void Dispose();
    bool IsListening() const { return _listening; }
    void SetNoDragClickAllowed(bool allowed) { _noDragClickAllowedExternal = allowed; }
    bool NoDragClickAllowed() const { return _noDragClickAllowedExternal; }

    PointerEvent& Drag() { return _drag; }
    PointerEvent& NoDragClick() { return _noDragClick; }
    PointerEvent& Click() { return _click; }
    PointerEvent& PointerDown() { return _pointerDown; }
    PointerEvent& PointerUp() { return _pointerUp; }

    // This frame's wheel step as two pointer records (ids 0 and 1) spread apart (wheel up)
    // or together around the mouse; false without a mouse, a step, or with a touch or
    // button down, or over the interface.
    bool WheelPinch(platform::ui::PointerEventData*& first, platform::ui::PointerEventData*& second);

    static int PointerIdOf(const platform::input::Finger& finger) { return finger.index < 0 ? 0 : finger.index; }

private:
    platform::ui::PointerEventData& GetPointerEventData(const platform::input::Finger& finger);
    bool CheckRaycastOnSceneWidget(const platform::ui::PointerEventData& record);
    void OnPointerDown(const platform::input::Finger& finger);
    void OnDrag(const platform::input::Finger& finger);
    void OnPointerUp(const platform::input::Finger& finger);
    void OnPointerClick(const platform::input::Finger& finger);

    static std::uint32_t PointerBit(int pointerId) {
        return pointerId >= 0 && pointerId < 32 ? 1u << pointerId : 0u;
    }

    bool _noDragClickAvailable = false;
    std::uint32_t _sceneWidgetPointers = 0;  // pointers that landed on a scene widget
    bool _noDragClickAllowedExternal = false;
    bool _lockEventsOnUi = false;
    bool _listening = false;
    std::vector<std::unique_ptr<platform::ui::PointerEventData>> _events;
    std::unique_ptr<platform::ui::PointerEventData> _wheel[2];
    std::vector<platform::ui::RaycastResult> _raycastResults;
    PointerEvent _drag, _noDragClick, _click, _pointerDown, _pointerUp;
    using Listener = platform::ui::UiEvent<const platform::input::Finger&>::Listener;
    Listener _onUpdate, _onDown, _onUp, _onTap;
};

} // namespace Game
