#pragma once
// Ground-plane tests of the scene environment: footprints (circles) against discs,
// road strips (rectangles) and their edges. Points are (x, z) of the world.
#include <glm/vec2.hpp>

namespace Game::EnvironmentGeometry {

// Whether two circles touch (the distance of the centres is at most the sum of the radii).
bool CirclesTouch(glm::vec2 a, float ra, glm::vec2 b, float rb);
// Whether p lies in the rectangle with consecutive corners q1, q2, q3.
bool PointInRectangle(glm::vec2 p, glm::vec2 q1, glm::vec2 q2, glm::vec2 q3);
// Whether the segment p1-p2 comes within r of p: the true distance to the segment, so a
// circle over the middle of an axis-parallel segment counts as well.
bool SegmentTouchesCircle(glm::vec2 p1, glm::vec2 p2, glm::vec2 p, float r);
// Whether the circle (p, r) touches the rectangle q1 q2 q3 q4 (inside, or an edge in reach).
bool CircleTouchesRectangle(glm::vec2 p, float r, glm::vec2 q1, glm::vec2 q2, glm::vec2 q3, glm::vec2 q4);

} // namespace Game::EnvironmentGeometry
