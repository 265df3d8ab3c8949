/*
 * Runs one sound from Play to its end by polling an audio source. Play only marks the instance
 * Prepare; CustomUpdate promotes it to Playing, follows the anchor, computes the faded volume and
 * calls Complete once the source has stopped. SetVolume and StartFadeOut just store values, which
 * reach the source in the next update spent Playing. Complete notifies the subscribers and ends in
 * Stop, which resets the instance for another Play.
 */
#include "Core/Client/SoundSystem/AudioPlayerWrapper.h"

#include <algorithm>

#include "App/Time.h"
#include "Audio/AudioSystem.h"

namespace Core::Client {

void AudioPlayerWrapper::Init(std::shared_ptr<platform::AudioClip> clip, platform::AudioMixerGroupPtr mixer,
                              platform::Transform* anchor) {
    _volume = 1.0f;
    Status = PlayStatus::Idle;
    FadeState = FadeStatus::None;
    _mixer = std::move(mixer);
    // A repeated Init keeps the existing source and swaps its clip and group, so a reused instance
    // does not collect sources.
    if (!_source) _source = gameObject().AddComponent<platform::AudioSource>();
    _source->SetPlayOnAwake(false);
    _source->SetClip(std::move(clip));
    _source->SetOutputAudioMixerGroup(_mixer);
    SetAnchor(anchor);
}

float AudioPlayerWrapper::ClipLength() const { return _source && _source->clip() ? _source->clip()->length() : 0.0f; }

void AudioPlayerWrapper::Play(float fadeinTime, float fadeOutTime) {
    _source->Play();
    Status = PlayStatus::Prepare;
    StartupTime = platform::AudioSystem::Now();
    _fadeOutTime = fadeOutTime;
    FadeInSound(fadeinTime);
}

void AudioPlayerWrapper::SetSpatialSettings(const SpatialSettings& settings) {
    _source->spatialBlend = settings.SpatialBlend;
    _source->minDistance = settings.MinDistance;
    _source->maxDistance = settings.MaxDistance;
    _source->dopplerLevel = settings.Doppler;
    _source->rolloffMode = settings.RolloffMode;
}

void AudioPlayerWrapper::SetVolume(float baseVolume) { _volume = std::clamp(baseVolume, 0.0f, 1.0f); }

void AudioPlayerWrapper::SetAnchor(platform::Transform* anchor) {
    _anchor = anchor;
    // The transform pointer is raw; the reference to its object tells when it may no longer be
    // read.
    _anchorRef = anchor ? anchor->gameObject().Ref() : platform::GameObjectRef();
    UpdateAnchor();
}

void AudioPlayerWrapper::UpdateAnchor() {
    // Without a live anchor the sound sits at its parent's origin.
    auto anchorObject = _anchorRef.lock();
    if (_anchor && anchorObject && !anchorObject->IsDestroyed())
        transform().SetPosition(_anchor->position());
    else
        transform().SetLocalPosition(glm::vec3(0.0f));
}

void AudioPlayerWrapper::Pause() {
    if (Status != PlayStatus::Playing) return;
    _source->Pause();
    Status = PlayStatus::Paused;
}

void AudioPlayerWrapper::Resume(float fadeinTime) {
    if (Status != PlayStatus::Paused) return;
    _source->UnPause();
    Status = PlayStatus::Playing;
    FadeInSound(fadeinTime);
}

void AudioPlayerWrapper::StartFadeOut(float fadeOutTime) {
    _fadeOutTime = fadeOutTime;
    _fadeTimer = 0.0f;
    FadeState = FadeStatus::FadeOut;
}

void AudioPlayerWrapper::Stop() {
    if (_source) _source->Stop();
    OnSourceCompleted.Clear();
    Status = PlayStatus::Idle;
    FadeState = FadeStatus::None;
    _fadeInTime = 0.0f;
    _fadeOutTime = 0.0f;
    _fadeTimer = 0.0f;
}

void AudioPlayerWrapper::FadeInSound(float fadeinTime) {
    _fadeInTime = fadeinTime;
    _fadeTimer = 0.0f;
    // Silent even without a fade: the next update spent Playing raises the source to _volume.
    _source->SetVolume(0.0f);
    if (fadeinTime > 0.0f) FadeState = FadeStatus::FadeIn;
}

void AudioPlayerWrapper::Complete() {
    // Subscribers are called first because Stop clears them.
    if (OnSourceCompleted.HasSubscribers()) OnSourceCompleted.Invoke(this);
    Stop();
}

void AudioPlayerWrapper::CustomUpdate(float deltaTime) {
    // A completion handler may destroy this object (the music player does); it must
    // outlive the call.
    auto keep = gameObjectRef().lock();
    if (!keep || !_source) return;
    // A source that has not begun within the clip's length is given up: a 2 s clip still not
    // playing 2.1 s after Play completes. Without a clip the length counts as 0.
    if (Status == PlayStatus::Prepare) {
        if (_source->isPlaying()) {
            Status = PlayStatus::Playing;
        } else if (platform::AudioSystem::Now() - StartupTime > ClipLength()) {
            Complete();
            return;
        }
    }
    // A paused sound leaves here, so its fade timer stands still and its end is not tested.
    if (Status != PlayStatus::Playing) return;

    UpdateAnchor();
    if (!_source->isPlaying()) {
        Complete();
        return;
    }
    float target = _volume;
    switch (FadeState) {
    case FadeStatus::FadeIn:
        _fadeTimer += deltaTime;
        // With _volume 0.8 and a 2 s fade, 0.5 s in gives 0.8 * 0.5 / 2 = 0.2.
        target = _fadeTimer > _fadeInTime ? _volume : _volume * _fadeTimer / _fadeInTime;
        break;
    case FadeStatus::FadeOut:
        _fadeTimer += deltaTime;
        // With the same numbers 0.8 * (1 - 0.25) = 0.6. Past the fade time the target stays 0, but
        // the source is not stopped here.
        target = _fadeTimer > _fadeOutTime ? 0.0f : _volume * std::max(1.0f - _fadeTimer / _fadeOutTime, 0.0f);
        break;
    case FadeStatus::None:
        target = _volume;
        if (_fadeOutTime > 0.0f && (platform::AudioSystem::Now() - StartupTime) * static_cast<double>(platform::Time::timeScale()) >
                                       static_cast<double>(ClipLength())) {
            _fadeTimer = 0.0f;
            FadeState = FadeStatus::FadeOut;
        }
        break;
    }
    if (_source->volume() != target) _source->SetVolume(target);
}

} // namespace Core::Client
