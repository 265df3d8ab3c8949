/*
 * Stateless overlap tests in which touching counts as a hit. The circle and rectangle test is
 * built from the point and segment tests.
 */
#include "Game/GameView/Environment/EnvironmentGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Game::EnvironmentGeometry {

bool CirclesTouch(glm::vec2 a, float ra, glm::vec2 b, float rb) { return glm::distance(a, b) <= ra + rb; }

// Projects p on two adjacent sides and compares with their squared lengths, which saves a square
// root. For corners (0,0), (4,0), (4,2) and p (1,1), a is 4 of 16 and b is 2 of 4, so p is inside.
bool PointInRectangle(glm::vec2 p, glm::vec2 q1, glm::vec2 q2, glm::vec2 q3) {
    glm::vec2 e1 = q2 - q1, e2 = q3 - q2;
    float a = glm::dot(p - q1, e1), b = glm::dot(p - q2, e2);
    return a >= 0.0f && a <= glm::dot(e1, e1) && b >= 0.0f && b <= glm::dot(e2, e2);
}

bool SegmentTouchesCircle(glm::vec2 p1, glm::vec2 p2, glm::vec2 p, float r) {
    glm::vec2 d = p2 - p1;
    float length2 = glm::dot(d, d);
    // A segment of zero length would divide by zero, so it is treated as the point p1.
    float t = length2 > 0.0f ? std::clamp(glm::dot(p - p1, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p1 + d * t, p) <= r;
}

bool CircleTouchesRectangle(glm::vec2 p, float r, glm::vec2 q1, glm::vec2 q2, glm::vec2 q3, glm::vec2 q4) {
    return PointInRectangle(p, q1, q2, q3) || SegmentTouchesCircle(q1, q2, p, r) || SegmentTouchesCircle(q2, q3, p, r) ||
           SegmentTouchesCircle(q3, q4, p, r) || SegmentTouchesCircle(q4, q1, p, r);
}

} // namespace Game::EnvironmentGeometry
