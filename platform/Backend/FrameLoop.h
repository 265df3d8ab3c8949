#pragma once
// One frame of the application, the same for every backend:
//   clock -> queued scene load -> fixed steps -> Start -> Update.
// The backend feeds input (Input::NewFrame, then events) before calling RunFrame.
namespace platform {

class FrameLoop {
public:
    // Most fixed steps one frame may run, so a long stall does not spiral.
    static constexpr int MaxFixedStepsPerFrame = 8;

    static void RunFrame(double unscaledDelta);
    // Destroys every object, forgets scenes, clocks, input and application state (tests).
    static void Reset();

private:
    static inline double _fixedAccumulator = 0.0;
};

} // namespace platform
