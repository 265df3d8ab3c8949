#pragma once
// Plays a playlist of preloaded tracks in random order, one at a time; the next
// track starts in the update in which the current one ends.
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioMixer.h"
#include "Core/Client/SoundSystem/AudioPlayerWrapper.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class ResourceManager;

class MusicController : public platform::Component {
public:
    void Init(ResourceManager* resources, platform::AudioMixerGroupPtr mixer);
    void SetPlaylist(std::vector<std::string> trackNames);
    void CustomUpdate(float deltaTime);
    void Uninit();

    // The playing track, or null.
    AudioPlayerWrapper* Current() const;

private:
    void ChangeCommonTrack();
    void OnTrackCompleted(AudioPlayerWrapper* sender);

    ResourceManager* _resources = nullptr;
    platform::AudioMixerGroupPtr _mixer;
    std::vector<std::string> _playlist;
    std::weak_ptr<AudioPlayerWrapper> _currentWrapper;
    bool _initialized = false;
};

} // namespace Core::Client
