/*
 * Advances the scaled and real clocks once per frame from a single delta; refused settings leave
 * the old value in force.
 */
#include "App/Time.h"

#include <cmath>

namespace platform {

void Time::SetFixedDeltaTime(float seconds) {
    // Zero is refused too: with such a step the fixed-update loop would run to its step limit
    // every frame.
    if (std::isfinite(seconds) && seconds > 0.0f) _fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) _timeScale = scale;
}

void Time::BeginFrame(double unscaledDelta) {
    // A bad delta counts as a frame of no length, since one NaN would spoil both running totals
    // for good.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) unscaledDelta = 0.0;
    _unscaledDeltaTime = static_cast<float>(unscaledDelta);
    _deltaTime = static_cast<float>(unscaledDelta * _timeScale);
    _unscaledTime += unscaledDelta;
    _time += unscaledDelta * _timeScale;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1.0f;
    _time = _unscaledTime = 0.0;
    _frameCount = 0;
}

} // namespace platform
