#pragma once
// The ease of scripted camera moves: keys (time share, progress), evaluated piecewise
// linearly and held flat outside the first and the last key.
#include <vector>

#include <glm/glm.hpp>

namespace Game {

class CameraScrollCurve {
public:
    // A gentle ease in and out from (0, 0) to (1, 1).
    CameraScrollCurve();
    // Keys by ascending time; fewer than one key reads as the line from (0, 0) to (1, 1).
    explicit CameraScrollCurve(std::vector<glm::vec2> keys);
    float Evaluate(float time) const;
    const std::vector<glm::vec2>& Keys() const { return _keys; }

private:
    std::vector<glm::vec2> _keys;
};

} // namespace Game
