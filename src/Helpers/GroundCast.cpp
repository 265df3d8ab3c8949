/*
 * Casts a camera ray onto the ground plane by dividing the origin's height by the vertical part of
 * the direction.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "Helpers/Geometry.h"
#include "Scene/Camera.h"

namespace Helpers {

namespace {

// The ground: normal up through the origin.
constexpr glm::vec3 GroundNormal{0.0f, 1.0f, 0.0f};
constexpr float GroundDistance = 0.0f;

// The engine's approximate comparison of floats.
bool EngineApproximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // Against 0 the relative part cannot match, so only a virtually zero value passes.
    return std::fabs(b - a) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

glm::vec3 Intersection2d::CastViewportPointToGround(const platform::Camera& camera, glm::vec3 viewportPoint) {
    platform::Ray ray = camera.ViewportPointToRay(viewportPoint);
    float den = glm::dot(ray.direction, GroundNormal);
    float distance = 0.0f;
    // From height 10 with a vertical direction of -0.5 the distance is 20; an upward ray gets a
    // negative one.
    if (!EngineApproximately(den, 0.0f))
        distance = -(glm::dot(GroundNormal, ray.origin) + GroundDistance) / den;
    return ray.GetPoint(distance);
}

} // namespace Helpers
