#pragma once
// Touch gestures: one Finger per touch (and, with no touch, the mouse's left button as
// finger -1 when a mouse is there), updated once a frame before the event system runs.
// Notifications per finger: down (the frame it lands), update (every frame while it is
// down), tap (a short press that did not swipe; raised before that finger's up), up.
//   auto l = Gestures::OnFingerTap().Subscribe([](const Finger& f) { ... });
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Gui/UiEvent.h"

namespace platform::input {

struct Finger {
    int index = 0;                      // the touch's finger id (-1: the mouse)
    glm::vec2 screenPosition{0.0f};     // pixels, origin bottom-left
    glm::vec2 lastScreenPosition{0.0f}; // last frame's
    glm::vec2 startScreenPosition{0.0f};
    double age = 0.0;                   // unscaled seconds since it went down
    bool set = false, lastSet = false;  // down now, down last frame
    bool tap = false;                   // this frame's release was a tap
    bool old = false;                   // held longer than the tap threshold
    bool startedOverGui = false;        // landed on a raycast target of the interface

    bool down() const { return set && !lastSet; }
    bool up() const { return !set && lastSet; }
    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
    glm::vec2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
    // Resolution-independent units: pixels times the scaling factor.
    glm::vec2 swipeScaledDelta() const;
    glm::vec2 scaledDelta() const;
    // Over a raycast target of the interface now.
    bool isOverGui() const;
};

class Gestures {
public:
    static constexpr float TapThreshold = 0.2f;   // seconds: held longer, the finger is old
    static constexpr float SwipeThreshold = 50.0f; // scaled units: moved further, no tap
    static constexpr float ReferenceDpi = 200.0f;

    // Scaled units per pixel: ReferenceDpi over the screen's density.
    static float ScalingFactor();
    static const std::vector<std::unique_ptr<Finger>>& fingers();
    static ui::UiEvent<const Finger&>& OnFingerDown();
    static ui::UiEvent<const Finger&>& OnFingerUpdate();
    static ui::UiEvent<const Finger&>& OnFingerUp();
    static ui::UiEvent<const Finger&>& OnFingerTap();
    // Whether a screen point is over a raycast target of the interface.
    static bool PointOverGui(glm::vec2 screen);
    static bool simulateMouse;

    // Frame loop.
    static void Update();
    static void Reset();
};

} // namespace platform::input
