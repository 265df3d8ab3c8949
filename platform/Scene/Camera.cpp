#include "Scene/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

void Camera::SetPixelSize(int width, int height) {
    // A minimised window reports 0; keep the aspect finite.
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
    const Transform& t = transform();
    glm::quat rotation = t.rotation();
    glm::vec3 position = t.position();
    // -1..1 across the picture.
    float x = viewportPoint.x * 2.0f - 1.0f;
    float y = viewportPoint.y * 2.0f - 1.0f;
    Ray ray;
    if (_orthographic) {
        glm::vec3 local(x * _orthographicSize * aspect(), y * _orthographicSize, _near);
        ray.origin = position + rotation * local;
        ray.direction = glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    } else {
        float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
        glm::vec3 local(x * tanHalf * aspect(), y * tanHalf, 1.0f);
        ray.origin = position + rotation * (local * _near);
        ray.direction = glm::normalize(rotation * local);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ViewportPointToRay({screenPoint.x / static_cast<float>(_pixelWidth),
                               screenPoint.y / static_cast<float>(_pixelHeight), screenPoint.z});
}

} // namespace platform
