#pragma once
// A camera component: its projection and the rays through points of its view.
// The camera looks along its transform's forward axis (local +z) with local +y up
// and local +x to the right of the picture. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right; screen points are pixels of the same area.
//   auto* cam = platform::GameObject::Create("MainCamera")->AddComponent<platform::Camera>();
//   platform::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
#include <glm/vec3.hpp>

#include "Scene/GameObject.h"

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    // Half the height of the view in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        _near = nearPlane;
        _far = farPlane;
    }

    // Size of the picture in pixels (the window's by default); the aspect follows it.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // The ray from the near plane through the point (z is not used). A perspective
    // camera's rays fan out from its position; an orthographic camera's run parallel
    // to its forward axis.
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;

private:
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _pixelWidth = 540;
    int _pixelHeight = 960;
};

} // namespace platform
