/*
 * Models a mixer as a tree of groups, each with a level in decibels, and turns a group's place in
 * it into a linear gain. Exposed parameter names map to groups, so setting one changes that
 * group's level and, through Gain, everything below it. Built-in mixers are made on first request
 * and then shared by name.
 */
#include "Audio/AudioMixer.h"

#include <cmath>

#include "Audio/AudioSystem.h"

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<AudioMixer>>& Builtins() {
    static std::map<std::string, std::shared_ptr<AudioMixer>> mixers;
    return mixers;
}

std::shared_ptr<AudioMixer> MakeGameMixer(const std::string& name) {
    auto mixer = std::make_shared<AudioMixer>(name);
    // Parents are added before their children because AddGroup takes the parent's pointer.
    auto master = mixer->AddGroup("Master", nullptr, "MasterVolume");
    mixer->AddGroup("Music", master, "MusicVolume");
    auto sounds = mixer->AddGroup("Sounds", master, "SoundsVolume");
    mixer->AddGroup("Ui", sounds, "UiVolume");
    mixer->AddGroup("Fxs", sounds, "FxsVolume");
    return mixer;
}

} // namespace

std::string AudioMixerGroup::path() const { return _parent ? _parent->path() + "/" + _name : _name; }

float AudioMixerGroup::Gain() const {
    // Decibels to amplitude: 0 gives 1, -20 gives 0.1.
    float gain = std::pow(10.0f, _levelDb / 20.0f);
    if (_levelDb <= -80.0f) gain = 0.0f; // the floor is silence, not -80 dB of hiss
    // Gains multiply up to the root, so -20 dB under a parent at -20 dB gives 0.01, and one silent
    // ancestor silences the whole branch.
    return _parent ? gain * _parent->Gain() : gain;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadBuiltin(const std::string& name) {
    auto& builtins = Builtins();
    if (auto it = builtins.find(name); it != builtins.end()) return it->second;
    if (name != "AudioMixer") return nullptr;
    return builtins[name] = MakeGameMixer(name);
}

// Mixers already handed out live on with their holders; the next load builds a new one.
void AudioMixer::ResetBuiltins() { Builtins().clear(); }

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, const AudioMixerGroupPtr& parent,
                                        const std::string& exposedParameter) {
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, name, parent.get())));
    AudioMixerGroup* group = _groups.back().get();
    if (!exposedParameter.empty()) _exposed[exposedParameter] = group;
    // The returned pointer shares ownership of the mixer, so holding a group keeps the whole tree
    // alive. The mixer itself must already be owned by a shared_ptr.
    return AudioMixerGroupPtr(shared_from_this(), group);
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(const std::string& subPath) {
    std::vector<AudioMixerGroupPtr> found;
    auto self = shared_from_this();
    for (const auto& group : _groups) {
        std::string path = group->path();
        // A tail of the path matches only from a slash on: "Sounds/Ui" finds "Master/Sounds/Ui",
        // but "s/Ui" does not.
        bool match = group->name() == subPath || path == subPath ||
                     (path.size() > subPath.size() && path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                      path[path.size() - subPath.size() - 1] == '/');
        if (match) found.push_back(AudioMixerGroupPtr(self, group.get()));
    }
    return found;
}

bool AudioMixer::SetFloat(const std::string& parameter, float valueDb) {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    it->second->_levelDb = valueDb;
    AudioSystem::RefreshVolumes();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& valueDb) const {
    auto it = _exposed.find(parameter);
    // An unknown parameter leaves valueDb untouched.
    if (it == _exposed.end()) return false;
    valueDb = it->second->_levelDb;
    return true;
}

} // namespace platform
