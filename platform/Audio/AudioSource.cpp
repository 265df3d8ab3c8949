/*
 * Moves one clip between stopped, playing and paused, keeping the elapsed seconds on AudioSystem's
 * clock and apart from the mixer channel, which may be missing (-1). Play takes a channel at once
 * or, while the clip is loading, leaves that to OnClipLoaded. Each channel call carries the
 * source's id, so a channel since handed to another source is left alone.
 */
#include "Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Audio/AudioSystem.h"

namespace platform {
namespace {
// Ids start at 1, since AudioSystem keeps 0 for a channel without an owner.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

AudioSource::AudioSource() : _id(NextId()) { AudioSystem::Register(this); }

AudioSource::~AudioSource() {
    AudioSystem::HaltChannel(_channel, _id);
    AudioSystem::Unregister(this);
}

void AudioSource::Start() {
    if (_playOnAwake && _clip && _state == State::Stopped) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    _group = std::move(group);
    ApplyGain();
}

void AudioSource::SetVolume(float volume) {
    // NaN would pass through the clamp, so a volume that isn't finite becomes silence.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyGain();
}

void AudioSource::Play() {
    AudioSystem::HaltChannel(_channel, _id);
    _channel = -1;
    if (!_clip) {
        _state = State::Stopped;
        return;
    }
    _state = State::Playing;
    _playedBefore = 0.0;
    _resumedAt = AudioSystem::Now();
    _waitingForClip = _clip->loadState() == AudioDataLoadState::Loading;
    if (!_waitingForClip) _channel = AudioSystem::PlayChannel(_clip->NativeChunk(), _loop, _id);
    ApplyGain();
}

void AudioSource::OnClipLoaded() {
    if (!_waitingForClip || !_clip || _clip->loadState() == AudioDataLoadState::Loading) return;
    _waitingForClip = false;
    // A clip asked for at clock 10 and loaded at 12 is at 0 seconds at 12.
    _resumedAt = AudioSystem::Now();
    _channel = AudioSystem::PlayChannel(_clip->NativeChunk(), _loop, _id);
    if (_state == State::Paused) AudioSystem::PauseChannel(_channel, _id, true);
    ApplyGain();
}

void AudioSource::Stop() {
    AudioSystem::HaltChannel(_channel, _id);
    _channel = -1;
    _state = State::Stopped;
    _waitingForClip = false;
    _playedBefore = 0.0;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Read while still playing: once paused, Position returns _playedBefore as it stands.
    _playedBefore = Position();
    _state = State::Paused;
    AudioSystem::PauseChannel(_channel, _id, true);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    _resumedAt = AudioSystem::Now();
    AudioSystem::PauseChannel(_channel, _id, false);
}

double AudioSource::Position() const {
    if (_state == State::Stopped) return 0.0;
    if (_state == State::Paused || _waitingForClip) return _playedBefore;
    // Started at 10 and paused at 13, a source keeps 3; resumed at 20, it stands at 3 + 2 = 5 at
    // 22.
    return _playedBefore + std::max(0.0, AudioSystem::Now() - _resumedAt);
}

bool AudioSource::isPlaying() const {
    if (_state != State::Playing || !_clip) return false;
    return _loop || Position() < _clip->length();
}

float AudioSource::time() const {
    if (!_clip || _clip->length() <= 0.0f) return 0.0f;
    double p = Position();
    // 7.5 seconds of a looping 3-second clip give 1.5.
    if (_loop) p = std::fmod(p, static_cast<double>(_clip->length()));
    return static_cast<float>(std::min(p, static_cast<double>(_clip->length())));
}

float AudioSource::EffectiveGain() const { return _volume * (_group ? _group->Gain() : 1.0f); }

void AudioSource::ApplyGain() { AudioSystem::SetChannelVolume(_channel, _id, EffectiveGain()); }

} // namespace platform
