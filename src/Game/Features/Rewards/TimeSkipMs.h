#pragma once
// A skipped time in seconds as the whole milliseconds the timestamps move by: the
// product in single precision, truncated to 32 bits (clamped, so a huge or broken
// value cannot overflow the conversion).
#include <cmath>
#include <cstdint>
#include <limits>

namespace Game {

inline std::int32_t SecondsToWholeMs(float seconds) {
    const float ms = seconds * 1000.0f;
    if (std::isnan(ms)) return 0;
    if (ms >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (ms <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

} // namespace Game
