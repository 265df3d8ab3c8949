#pragma once
// A keyed sound player: preloaded clips by sound key, idle and started instances
// by instance key (the sound key, or "<key>_<uid>"), reused when pooling.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Core/Client/SoundSystem/AudioPlayerWrapper.h"
#include "Core/Client/SoundSystem/SpatialSettings.h"
#include "Log/Log.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class ResourceManager;

enum class ProcessingSameSoundRules { Play = 0, UseMinTimeInterval = 1, Ignore = 2, UseHalfOfPlayingTimeInterval = 3 };

class AudioController : public platform::Component {
public:
    void Init(ResourceManager* resources, platform::AudioMixerGroupPtr mixer, bool usePooling,
              bool useFadeOutWithScaledTime, ProcessingSameSoundRules processingSameSoundRules);
    // Takes the preloaded clip of every key (a key not preloaded raises).
    void SetSounds(const std::vector<std::string>& soundKeys);
    void PlaySound(const std::string& soundKey, const std::optional<SpatialSettings>& spatial = std::nullopt,
                   const std::optional<std::string>& uid = std::nullopt, platform::Transform* anchor = nullptr,
                   float minInterval = 0.1f, float fadeInTime = 0.0f);
    void StopSound(const std::string& soundKey, const std::optional<std::string>& uid = std::nullopt);
    bool CheckSoundIsPlaying(const std::string& soundKey, const std::optional<std::string>& uid = std::nullopt) const;
    void CustomUpdate(float deltaTime);
    void Uninit();

    bool SoundsLoaded = false;

    // Idle and started instances of an instance key (tests, diagnostics).
    size_t FreeCount(const std::string& instanceKey) const;
    std::vector<AudioPlayerWrapper*> Started(const std::string& instanceKey) const;

private:
    using WrapperRef = std::weak_ptr<AudioPlayerWrapper>;
    AudioPlayerWrapper* CreateWrapper(const std::string& name, const std::shared_ptr<platform::AudioClip>& clip,
                                      platform::Transform* anchor);
    static void DestroyAll(std::map<std::string, std::vector<WrapperRef>>& table);

    ResourceManager* _resources = nullptr;
    platform::AudioMixerGroupPtr _mixer;
    bool _initialized = false;
    bool _usePooling = false;
    bool _useFadeOutWithScaledTime = false;
    ProcessingSameSoundRules _processingSameSoundRules = ProcessingSameSoundRules::Play;
    platform::Logger _logger = platform::Log::ForContext("AudioController");
    std::map<std::string, std::shared_ptr<platform::AudioClip>> _loadedClips;
    std::map<std::string, std::vector<WrapperRef>> _freeSounds;
    std::map<std::string, std::vector<WrapperRef>> _playingSounds;
    std::vector<std::map<std::string, std::vector<WrapperRef>>::iterator> _tickKeys;
    unsigned _generation = 0; // grows when the tables are emptied
};

} // namespace Core::Client
