/*
 * Drives an audio source through Idle, Prepare, Playing and Paused and works out its volume on the
 * way. Init comes first, since it creates the source that Play and the spatial settings
 * dereference. The owner must then keep calling CustomUpdate, which applies the volume, advances
 * the fades and detects the end. Stop drops the completion subscribers, so they must subscribe
 * again for the next run.
 */
#pragma once
// One playing instance: a scene object with one audio source, its fades and its
// completion. Timed by AudioSystem's monotonic clock.
#include <memory>

#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/SoundSystem/SpatialSettings.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class AudioPlayerWrapper : public platform::Component {
public:
    // Prepare covers the gap between Play and the first update that finds the source playing.
    enum class PlayStatus { Idle = 0, Prepare = 1, Playing = 2, Paused = 3 };
    enum class FadeStatus { None = 0, FadeIn = 1, FadeOut = 2 };

    void Init(std::shared_ptr<platform::AudioClip> clip, platform::AudioMixerGroupPtr mixer, platform::Transform* anchor);
    void Play(float fadeinTime = 0.0f, float fadeOutTime = 0.0f);
    void SetSpatialSettings(const SpatialSettings& settings);
    void SetVolume(float baseVolume);
    void SetAnchor(platform::Transform* anchor);
    void Pause();
    void Resume(float fadeinTime = 0.0f);
    void StartFadeOut(float fadeOutTime);
    void Stop();
    void CustomUpdate(float deltaTime);

    PlayStatus Status = PlayStatus::Idle;
    FadeStatus FadeState = FadeStatus::None;
    // AudioSystem clock seconds of the last Play.
    double StartupTime = 0.0;
    // Sender: this wrapper.
    GameEvent<AudioPlayerWrapper*> OnSourceCompleted;

    float ClipLength() const;
    float Volume() const { return _volume; }
    platform::AudioSource* Source() const { return _source; }

private:
    void UpdateAnchor();
    void FadeInSound(float fadeinTime);
    void Complete();

    platform::AudioSource* _source = nullptr;
    float _volume = 1.0f;
    platform::AudioMixerGroupPtr _mixer;
    // Read only while _anchorRef still locks to an object that is not destroyed.
    platform::Transform* _anchor = nullptr;
    platform::GameObjectRef _anchorRef;
    float _fadeTimer = 0.0f;
    float _fadeInTime = 0.0f;
    float _fadeOutTime = 0.0f;
};

} // namespace Core::Client
