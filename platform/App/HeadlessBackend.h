#pragma once
// The backend without window or GL: the caller steps the clock. Used by tests,
// benchmarks and simulations.
#include <vector>

#include "App/Input.h"

namespace platform {

class HeadlessBackend {
public:
    // Runs one frame of `unscaledDelta` seconds; queued input arrives in that frame.
    void Step(double unscaledDelta);
    // Runs `count` frames of `unscaledDelta` seconds each.
    void Run(int count, double unscaledDelta);
    // A key press (down and up) seen by the next frame.
    void PressKey(KeyCode key);

    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

private:
    std::vector<KeyCode> _pressed;
};

} // namespace platform
