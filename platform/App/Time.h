#pragma once
// The frame's clock, set by the frame loop before any component runs.
namespace platform {

class Time {
public:
    static float deltaTime() { return _deltaTime; }                 // scaled, seconds
    static float unscaledDeltaTime() { return _unscaledDeltaTime; } // real, seconds
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return _timeScale; }
    // Negative or non-finite scales are refused (kept as before).
    static void SetTimeScale(float scale);
    static double time() { return _time; }                 // scaled seconds since start
    static double unscaledTime() { return _unscaledTime; } // real seconds since start
    static long long frameCount() { return _frameCount; }

    // Frame loop.
    static void BeginFrame(double unscaledDelta);
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline long long _frameCount = 0;
};

} // namespace platform
