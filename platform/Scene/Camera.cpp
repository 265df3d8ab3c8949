#include "Scene/Camera.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Display/RenderTexture.h"

namespace platform {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    float across = -glm::dot(ray.origin, normal) - distance;
    // Only a ray that runs exactly parallel (within a few of the smallest floats) misses.
    if (std::fabs(along) < 8.0f * FLT_TRUE_MIN) {
        enter = 0.0f;
        return false;
    }
    enter = across / along;
    return enter > 0.0f;
}

float Plane::GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

void Camera::Awake() { Registry().push_back(this); }

void Camera::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    for (Camera* camera : Registry())
        if (camera->isActiveAndEnabled() && camera->gameObject().name() == "MainCamera") return camera;
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    // A minimised window reports 0; keep the aspect finite.
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
    if (!_targetTexture) {
        _pixelWidth = _screenWidth;
        _pixelHeight = _screenHeight;
    }
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    _targetTexture = std::move(texture);
    _pixelWidth = _targetTexture ? _targetTexture->width() : _screenWidth;
    _pixelHeight = _targetTexture ? _targetTexture->height() : _screenHeight;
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

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Rotation and position only: the camera's scale never distorts the picture.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // Camera space looks along +z, so the projections are the left-handed ones.
    if (_orthographic) {
        float h = _orthographicSize;
        float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect(), _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // clip.w is the depth for a perspective camera and 1 for an orthographic one; a
    // point on the camera plane has no place in the picture, report its centre.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(_pixelWidth), v.y * static_cast<float>(_pixelHeight), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    Ray ray = ViewportPointToRay(viewportPoint);
    if (_orthographic) return ray.origin + ray.direction * (viewportPoint.z - _near);
    // Perspective: z is the distance along the view axis, not along the ray.
    glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    float along = glm::dot(ray.direction, forward);
    glm::vec3 eye = transform().position();
    return eye + ray.direction * (viewportPoint.z / along);
}

} // namespace platform
