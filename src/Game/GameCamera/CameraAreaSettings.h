#pragma once
// A camera area: where the camera may go, how it starts and how it projects. The limit
// rectangles' centres are offsets from AreaZeroPoint; their y is the camera height at
// which each applies (bottom: the smallest view, top: the widest).
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
class Camera;
}

namespace Game {

struct CameraMovementRect {
    glm::vec3 Center{0.0f};
    glm::vec2 Size{0.0f};  // x spans world x, y spans world z

    CameraMovementRect() = default;
    CameraMovementRect(const glm::vec3& center, const glm::vec2& size) : Center(center), Size(size) {}
    glm::vec2 Min() const { return {Center.x - Size.x / 2.0f, Center.z - Size.y / 2.0f}; }
    glm::vec2 Max() const { return {Center.x + Size.x / 2.0f, Center.z + Size.y / 2.0f}; }
};

struct CameraAreaSettings {
    glm::vec3 AreaZeroPoint{0.0f};
    CameraMovementRect BottomRect;
    CameraMovementRect TopRect;
    glm::quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 StartPosition{0.0f};
    std::uint32_t LayerMask = 0;
    bool OverrideLayerMask = false;
    bool IsFixedState = false;
    bool IsOrthographic = false;
    float StartOrthographicSize = 0.0f;
    float MinOrthographicSize = 0.0f;
    float MaxOrthographicSize = 0.0f;
    float FieldOfView = 0.0f;
    glm::vec3 AreaRotation{0.0f};  // Euler degrees: the limit rectangles' turn about the area
};

class CameraPositionData {
public:
    CameraPositionData(const glm::vec3& position, float orthographicSize)
        : _position(position), _orthographicSize(orthographicSize) {}
    const glm::vec3& Position() const { return _position; }
    float OrthographicSize() const { return _orthographicSize; }

private:
    glm::vec3 _position;
    float _orthographicSize;
};

// The world camera and the interface camera, bound once in the application scope.
class CamerasHolder {
public:
    CamerasHolder(platform::Camera* mainCamera, platform::Camera* uiCamera) : _main(mainCamera), _ui(uiCamera) {}
    platform::Camera* MainCamera() const { return _main; }
    platform::Camera* UiCamera() const { return _ui; }

private:
    platform::Camera* _main;
    platform::Camera* _ui;
};

// The rotation of Euler angles in degrees in the engine's order: z, then x, then y.
glm::quat EulerRotation(const glm::vec3& degrees);

} // namespace Game
