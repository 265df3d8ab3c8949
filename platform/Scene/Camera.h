#pragma once
// A camera component: its projection and the rays through points of its view.
// The camera looks along its transform's forward axis (local +z) with local +y up
// and local +x to the right of the picture. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right; screen points are pixels of the same area.
//   auto* cam = platform::GameObject::Create("MainCamera")->AddComponent<platform::Camera>();
//   platform::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
//   glm::vec3 v = cam->WorldToViewportPoint(p);   // v.z < 0: p is behind the camera
// Camera space is the camera's own frame (+z forward, distances in world units); the
// projection maps it to OpenGL clip space.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Scene/GameObject.h"
#include "Scene/Layers.h"

namespace platform {

class RenderTexture;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    float distance = 0.0f;
    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);
    // Signed distance along the ray to the plane: (-(origin . n) - d) / (direction . n),
    // 0 when the ray runs parallel to it. True only when that distance is positive.
    bool Raycast(const Ray& ray, float& enter) const;
    float GetDistanceToPoint(const glm::vec3& point) const;
};

// Whether a camera draws the game or stands in for an editor-style scene view (a
// camera rendering into a texture for the interface); full-screen passes skip the latter.
enum class CameraType { Game = 1, SceneView = 2 };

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
    // The point's place in the picture: x, y in viewport units (pixels for the screen
    // form) and z its distance in front of the camera along the view axis; a negative z
    // reports a point behind the camera (its x and y are then not on the picture).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;

    // World to camera space, the projection to clip space and both together.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Layers drawn (bit n: layer n); 0 draws nothing.
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // Where the camera draws: null for the screen. A texture sets the picture size.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    CameraType cameraType() const { return _cameraType; }
    void SetCameraType(CameraType type) { _cameraType = type; }
    // Cameras draw in ascending depth (creation order among equals).
    float depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }
    glm::vec4 backgroundColor() const { return _background; }
    void SetBackgroundColor(const glm::vec4& rgba) { _background = rgba; }
    // Whether the camera clears to its background colour first (else keeps what is drawn).
    bool clearsColor() const { return _clearsColor; }
    void SetClearsColor(bool value) { _clearsColor = value; }

    // Every camera in the scene, enabled or not, in creation order.
    static const std::vector<Camera*>& allCameras();
    // The enabled camera of the object named "MainCamera", or null.
    static Camera* main();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _pixelWidth = 540;
    int _pixelHeight = 960;
    int _screenWidth = 540;
    int _screenHeight = 960;
    std::uint32_t _cullingMask = LayerMask::Everything;
    std::shared_ptr<RenderTexture> _targetTexture;
    CameraType _cameraType = CameraType::Game;
    float _depth = 0.0f;
    glm::vec4 _background{0.812f, 0.890f, 0.949f, 1.0f};  // sky
    bool _clearsColor = true;
};

} // namespace platform
