#include "Game/GameView/WorldAnimations.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "App/Time.h"
#include "Ui/Canvas.h"
#include "Ui/RectTransform.h"

namespace Game {

float ButtonVibration::PunchAngle(float t) {
    if (t <= 0.0f || t >= PunchDuration) return 0.0f;
    float p = t / PunchDuration;
    // `Vibrato` swings that die out; elasticity sets how far each swing goes back past rest.
    float swing = std::sin(p * glm::pi<float>() * static_cast<float>(Vibrato));
    float back = swing < 0.0f ? Elasticity : 1.0f;
    return PunchDegrees * swing * back * (1.0f - p);
}

void ButtonVibration::Start() { _rest = transform().localRotation(); }

void ButtonVibration::Update() {
    _elapsed += static_cast<float>(platform::Time::deltaTime());
    float t = _elapsed - StartDelay;
    float angle = 0.0f;
    if (t > 0.0f) angle = PunchAngle(std::fmod(t, PunchDuration * 2.0f) >= PunchDuration
                                         ? std::fmod(t, PunchDuration * 2.0f) - PunchDuration
                                         : std::fmod(t, PunchDuration * 2.0f));
    transform().SetLocalRotation(_rest * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

void SimpleRotation::Start() { _start = transform().localRotation(); }

void SimpleRotation::Update() {
    if (_cycleTime <= 0.0f) return;
    _elapsed += static_cast<float>(platform::Time::deltaTime());
    float p = std::fmod(_elapsed, _cycleTime) / _cycleTime;
    glm::quat end = _start * glm::quat(glm::radians(_rotationVector));
    // The shortest way between the two rotations, at an even rate.
    transform().SetLocalRotation(glm::slerp(_start, end, p));
}

void RenderedSceneProcessor::SetData(platform::ui::RawImage& rawImage) {
    Uninit();
    glm::vec2 size = rawImage.rectTransform().size();
    float scale = 1.0f;
    if (platform::ui::Canvas* canvas = rawImage.canvas())
        if (platform::ui::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    platform::RenderTextureDescriptor descriptor;
    descriptor.width = static_cast<int>(size.x * scale);
    descriptor.height = static_cast<int>(size.y * scale);
    descriptor.colorFormat = platform::RenderTextureFormat::ARGB32;
    descriptor.depthBufferBits = 0;
    _renderTexture = std::make_shared<platform::RenderTexture>(descriptor, "RenderedScene");
    rawImage.SetTexture(platform::ui::TextureHandle{_renderTexture->handle()});
    if (_camera) {
        _cameraObject = _camera->gameObjectRef();
        _camera->SetTargetTexture(_renderTexture);
        _camera->SetCameraType(platform::CameraType::SceneView);
    }
}

platform::Camera* RenderedSceneProcessor::LiveCamera() const {
    auto object = _cameraObject.lock();
    return object && !object->IsDestroyed() ? _camera : nullptr;
}

void RenderedSceneProcessor::SetRenderingActive(bool active) {
    if (_camera) _camera->SetEnabled(active);
}

void RenderedSceneProcessor::Uninit() {
    if (!_renderTexture) return;
    // The camera may have gone with its scene before this processor.
    if (platform::Camera* camera = LiveCamera(); camera && camera->targetTexture() == _renderTexture)
        camera->SetTargetTexture(nullptr);
    _renderTexture->Release();
    _renderTexture.reset();
}

} // namespace Game
