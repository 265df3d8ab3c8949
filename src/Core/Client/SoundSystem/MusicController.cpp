/*
 * Keeps one track going by replacing the playing instance whenever it completes. SetPlaylist and
 * the completion event both lead to ChangeCommonTrack, which drops the old track object and
 * builds, starts and subscribes to a new one. Init must precede SetPlaylist, because loading the
 * clip dereferences the resource manager.
 */
#include "Core/Client/SoundSystem/MusicController.h"

#include <random>

#include "Core/Client/ResourceStorage/ResourceManager.h"

namespace Core::Client {

void MusicController::Init(ResourceManager* resources, platform::AudioMixerGroupPtr mixer) {
    _resources = resources;
    _mixer = std::move(mixer);
    _initialized = true;
}

AudioPlayerWrapper* MusicController::Current() const {
    auto current = _currentWrapper.lock();
    // The lock can succeed on a destroyed track that is still held by its running update, hence
    // the second test.
    return current && !current->gameObject().IsDestroyed() ? current.get() : nullptr;
}

void MusicController::SetPlaylist(std::vector<std::string> trackNames) {
    _playlist = std::move(trackNames);
    ChangeCommonTrack();
}

void MusicController::ChangeCommonTrack() {
    if (auto current = _currentWrapper.lock()) {
        current->Stop();
        // Destroyed now but freed only when its own update (which may be the caller) returns.
        platform::GameObject::Destroy(&current->gameObject());
    }
    _currentWrapper.reset();

    std::string track;
    if (!_playlist.empty()) {
        std::mt19937 random{std::random_device{}()};
        // Both bounds are inclusive: three tracks give indices 0 to 2. Each draw is independent,
        // so a track may follow itself.
        std::uniform_int_distribution<size_t> pick(0, _playlist.size() - 1);
        track = _playlist[pick(random)];
    }
    auto clip = _resources->LoadResourcePreloaded<platform::AudioClip>(track);
    auto go = platform::GameObject::Create(track, &transform());
    auto* wrapper = go->AddComponent<AudioPlayerWrapper>();
    wrapper->Init(clip, _mixer, nullptr);
    wrapper->SetSpatialSettings(SpatialSettings::None());
    wrapper->SetVolume(1.0f);
    wrapper->Play(0.0f, 0.0f);
    // Stop clears subscribers, so this subscription serves one run of one track.
    wrapper->OnSourceCompleted.Subscribe(this, &MusicController::OnTrackCompleted);
    _currentWrapper = go->ComponentRef(wrapper);
}

void MusicController::OnTrackCompleted(AudioPlayerWrapper*) { ChangeCommonTrack(); }

void MusicController::CustomUpdate(float deltaTime) {
    if (!_initialized) return;
    // The lock keeps the track alive through its update even when it ends and is replaced there.
    if (auto current = _currentWrapper.lock()) current->CustomUpdate(deltaTime);
}

void MusicController::Uninit() {
    // Stop also drops the completion subscription, so no next track is started.
    if (auto current = _currentWrapper.lock()) current->Stop();
    _initialized = false;
}

} // namespace Core::Client
