/*
 * Turns a time share into progress by finding the first key at or after the time and interpolating
 * from the key before it. Evaluate reads the first and last key unchecked, which relies on the
 * constructors leaving at least one key, in ascending order.
 */
#include "Game/GameCamera/CameraScrollCurve.h"

#include <algorithm>

namespace Game {

CameraScrollCurve::CameraScrollCurve()
    : _keys{{0.0f, 0.0f}, {0.2f, 0.08f}, {0.5f, 0.5f}, {0.8f, 0.92f}, {1.0f, 1.0f}} {}

CameraScrollCurve::CameraScrollCurve(std::vector<glm::vec2> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) _keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // Stable, so two keys at one time keep their given order and form a step: that exact time
    // reads the earlier key, later times start from the later one.
    std::stable_sort(_keys.begin(), _keys.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
}

float CameraScrollCurve::Evaluate(float time) const {
    if (time <= _keys.front().x) return _keys.front().y;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const glm::vec2& a = _keys[i - 1];
        const glm::vec2& b = _keys[i];
        if (time <= b.x) {
            const float span = b.x - a.x;
            // With the default keys, 0.35 falls between 0.2 and 0.5 and gives 0.08 + 0.42 * 0.15 /
            // 0.3 = 0.29.
            return span > 0.0f ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return _keys.back().y;
}

} // namespace Game
