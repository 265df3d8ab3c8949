/*
 * Starts looping transform tweens and routes a camera's picture through a render texture into an
 * interface image. The tweens carry their component as id, so OnDestroy can kill exactly those and
 * none outlives its transform. SetData builds the texture and joins the image and the camera to
 * it; Uninit lets the camera go and releases the texture, and also runs on destruction.
 */
#include "Game/GameView/WorldAnimations.h"

#include "Tween/Tween.h"
#include "Gui/Canvas.h"
#include "Gui/RectTransform.h"

namespace Game {

void ButtonVibration::Start() {
    namespace tween = platform::tween;
    glm::vec3 punch(0.0f, 0.0f, PunchDegrees);
    auto sequence = tween::Sequence();
    sequence->Append(tween::DOPunchRotation(transform(), punch, PunchDuration, Vibrato, Elasticity));
    sequence->Append(tween::DOPunchRotation(transform(), punch, PunchDuration, Vibrato, Elasticity));
    sequence->SetRelative()->SetDelay(StartDelay)->SetLoops(-1)->SetId(this);
}

void ButtonVibration::OnDestroy() { platform::tween::Tweens::Kill(this); }

void SimpleRotation::Start() {
    platform::tween::DOLocalRotate(transform(), _rotationVector, _cycleTime)
        ->SetRelative()
        ->SetEase(platform::tween::Ease::Linear)
        ->SetLoops(-1, platform::tween::LoopType::Restart)
        ->SetId(this);
}

void SimpleRotation::OnDestroy() { platform::tween::Tweens::Kill(this); }

void RenderedSceneProcessor::SetData(platform::ui::RawImage& rawImage) {
    // Lets go of an earlier call's texture while _renderTexture still refers to it; the assignment
    // below would lose the chance to detach the camera and release it.
    Uninit();
    glm::vec2 size = rawImage.rectTransform().size();
    float scale = 1.0f;
    if (platform::ui::Canvas* canvas = rawImage.canvas())
        if (platform::ui::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    platform::RenderTextureDescriptor descriptor;
    // The product is cut to whole pixels: an image of 200.5 by 100 units under a root scale of 1.5
    // gets 300 by 150. Without a canvas the scale stays 1.
    descriptor.width = static_cast<int>(size.x * scale);
    descriptor.height = static_cast<int>(size.y * scale);
    descriptor.colorFormat = platform::RenderTextureFormat::ARGB32;
    descriptor.depthBufferBits = 0;
    _renderTexture = std::make_shared<platform::RenderTexture>(descriptor, "RenderedScene");
    rawImage.SetTexture(platform::ui::TextureHandle{_renderTexture->handle()});
    if (_camera) {
        // Kept so that LiveCamera can tell whether the raw _camera pointer may still be followed
        // at teardown.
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
    // Makes a second call do nothing, as when OnDestroy follows an explicit Uninit.
    if (!_renderTexture) return;
    // The camera may have gone with its scene before this processor.
    if (platform::Camera* camera = LiveCamera(); camera && camera->targetTexture() == _renderTexture)
        camera->SetTargetTexture(nullptr);
    _renderTexture->Release();
    _renderTexture.reset();
}

} // namespace Game
