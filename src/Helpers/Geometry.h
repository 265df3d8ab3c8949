#pragma once
// Smallest enclosing circle of points and 2D segment intersection, single precision.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Camera;
}

namespace Helpers {

struct Circle {
    static constexpr double MULTIPLICATIVE_EPSILON = 1.00000000000001;
    static const Circle INVALID;

    Circle() = default;
    Circle(glm::vec2 center, float radius) : Center(center), Radius(radius) {}

    // A point on the circle counts as inside.
    bool Contains(glm::vec2 p) const;

    glm::vec2 Center{0, 0};
    float Radius = 0;
};

class SmallestEnclosingCircle {
public:
    // Randomised incremental; the caller's list is not changed. No points: INVALID.
    static Circle MakeCircle(const std::vector<glm::vec2>& points);
    static Circle MakeDiameter(glm::vec2 a, glm::vec2 b);
    // INVALID for collinear points.
    static Circle MakeCircumcircle(glm::vec2 a, glm::vec2 b, glm::vec2 c);

private:
    static Circle MakeCircleOnePoint(const std::vector<glm::vec2>& points, size_t count, glm::vec2 p);
    static Circle MakeCircleTwoPoints(const std::vector<glm::vec2>& points, size_t count, glm::vec2 p, glm::vec2 q);
    static float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
};

class Intersection2d {
public:
    // Where the camera's ray through the viewport point meets the ground (y = 0), also
    // behind the camera; the ray's origin when the ray runs parallel to the ground.
    static glm::vec3 CastViewportPointToGround(const platform::Camera& camera, glm::vec3 viewportPoint);
    // Crossing point, or the middle of the overlap of collinear segments; (0, 0) and false otherwise.
    static bool IntersectLineSegments2D(glm::vec2 p1start, glm::vec2 p1end, glm::vec2 p2start, glm::vec2 p2end,
                                        glm::vec2& intersection);
    static float CrossProduct2D(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
    static bool Approximately(float a, float b, float tolerance = 0.00001f);
    template <class T>
    static void Swap(T& lhs, T& rhs) {
        T t = lhs;
        lhs = rhs;
        rhs = t;
    }
};

} // namespace Helpers
