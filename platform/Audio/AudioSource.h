#pragma once
// Plays one clip at a time on a scene object. Its timeline runs on AudioSystem's
// clock: isPlaying turns false once the clip's length has passed (unless it loops),
// with or without a device.
#include <cstdint>
#include <memory>

#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Scene/GameObject.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Stops what plays and takes the new clip.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Starts the clip when the component is added (the engine's default).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    // From the start of the clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return _state == State::Paused; }
    // Seconds into the clip.
    float time() const;

    // The gain the device gets: volume times the group's levels.
    float EffectiveGain() const;
    void ApplyGain();
    // Used by AudioSystem: a clip finished loading. A source asked to play it meanwhile
    // starts now; its timeline stood still until the clip could be heard.
    void OnClipLoaded();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    double Position() const;

    std::shared_ptr<AudioClip> _clip;
    AudioMixerGroupPtr _group;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    State _state = State::Stopped;
    double _resumedAt = 0.0;  // clock time the current run started
    double _playedBefore = 0.0; // seconds played before the last pause
    int _channel = -1;
    bool _waitingForClip = false;
    std::uint64_t _id;
};

} // namespace platform
