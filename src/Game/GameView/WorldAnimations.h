#pragma once
// Endless decorative motions that templates carry, and the processor that renders a
// separate camera into a texture shown by an interface image.
//   obj->AddComponent<Game::SimpleRotation>(2.0f, glm::vec3(0, 90, 0));
//   processor->SetData(*rawImage);   // the camera now draws into the image
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Render/World/RenderTexture.h"
#include "Scene/Camera.h"
#include "Scene/GameObject.h"
#include "Gui/Graphic.h"

namespace Game {

// An attention wobble: one tween sequence (id: the component) of two punches of 10
// degrees about z, 0.25 s each, vibrato 5, elasticity 0.15, relative to the present
// rotation, starting 5 s after creation and looping forever; killed with the object.
class ButtonVibration : public platform::Component {
public:
    static constexpr float StartDelay = 5.0f;
    static constexpr float PunchDuration = 0.25f;
    static constexpr float PunchDegrees = 10.0f;
    static constexpr int Vibrato = 5;
    static constexpr float Elasticity = 0.15f;

protected:
    void Start() override;
    void OnDestroy() override;
};

// One rotation tween (id: the component) by `_rotationVector` (Euler degrees) over
// `_cycleTime`, linear, looping forever from the rotation it began with.
class SimpleRotation : public platform::Component {
public:
    SimpleRotation() = default;
    SimpleRotation(float cycleTime, glm::vec3 rotationVector) : _cycleTime(cycleTime), _rotationVector(rotationVector) {}
    float _cycleTime = 1.0f;
    glm::vec3 _rotationVector{0.0f};

protected:
    void Start() override;
    void OnDestroy() override;
};

class RenderedSceneProcessor : public platform::Component {
public:
    platform::Camera* _camera = nullptr;

    // A texture of the image's size times the main canvas scale (RGBA 8 bit, no depth),
    // shown in the image and drawn into by the camera, which becomes a scene-view camera
    // (the full-screen passes leave it alone). A texture from an earlier call is released.
    void SetData(platform::ui::RawImage& rawImage);
    void SetRenderingActive(bool active);
    void Uninit();
    const std::shared_ptr<platform::RenderTexture>& renderTexture() const { return _renderTexture; }

protected:
    void OnDestroy() override { Uninit(); }

private:
    platform::Camera* LiveCamera() const;
    std::shared_ptr<platform::RenderTexture> _renderTexture;
    platform::GameObjectRef _cameraObject;
};

} // namespace Game
