#pragma once
// A tree of mixer groups, each with a level in decibels that can be exposed under a
// parameter name. A sound's gain is its own volume times the levels of its group
// and every group above it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Asset.h"

namespace platform {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return _name; }
    // "Master/Sounds/Ui".
    std::string path() const;
    AudioMixerGroup* parent() const { return _parent; }
    AudioMixer& audioMixer() const { return *_mixer; }
    // Linear gain of this group and its parents.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(mixer), _name(std::move(name)), _parent(parent) {}
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _levelDb = 0.0f;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>; // keeps its mixer alive

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    // The mixer of the built-in resources of that name, or null. "AudioMixer" is the
    // game's: Master > Music, Master > Sounds > Ui, Master > Sounds > Fxs, exposing
    // "MasterVolume", "MusicVolume", "SoundsVolume", "UiVolume" and "FxsVolume".
    static std::shared_ptr<AudioMixer> LoadBuiltin(const std::string& name);
    // Forgets the built-in mixers, so the next load starts from the default levels (tests).
    static void ResetBuiltins();

    explicit AudioMixer(std::string name) : Asset(std::move(name)) {}

    // Adds a group under `parent` (null: a top group); a non-empty parameter name
    // exposes its level.
    AudioMixerGroupPtr AddGroup(const std::string& name, const AudioMixerGroupPtr& parent,
                                const std::string& exposedParameter = "");
    // Groups whose name or path ends with `subPath`, in creation order.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(const std::string& subPath);

    // False for a name that is not exposed.
    bool SetFloat(const std::string& parameter, float valueDb);
    bool GetFloat(const std::string& parameter, float& valueDb) const;

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, AudioMixerGroup*> _exposed;
};

} // namespace platform
