#pragma once
// Music and sounds on their mixer layers. Owns the object "-SoundsManager" with the
// players "Music", "Ui" and "Fxs"; keeps one volume per layer in the preferences
// store ("Volume" + layer tag, 0..1, default 1) and writes it to the mixer's
// parameter (layer tag + "Volume") in decibels.
#include <map>
#include <memory>
#include <string>

#include "Audio/AudioMixer.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/SoundSystem/AudioController.h"
#include "Core/Client/SoundSystem/MusicController.h"
#include "Scene/GameObject.h"
#include "Storage/IPreferencesStore.h"

namespace Core::Client {

class CoroutineManager;
class ITimeProvider;
class ResourceManager;

class SoundManager : public BaseManager {
public:
    enum class Layers { Master = 0, Music = 1, Sounds = 2, Ui = 3, Fxs = 4 };

    static constexpr const char* ContainerName = "-SoundsManager";
    static constexpr const char* MixerName = "AudioMixer";

    // The device's preferences store unless one is given (tests).
    SoundManager(ResourceManager& resources, CoroutineManager& coroutines, platform::IPreferencesStore* prefs = nullptr);
    ~SoundManager() override;

    // "Master".."Fxs"; "" for a value outside the enumeration.
    static std::string Tag(Layers layer);
    static std::string PrefsKey(Layers layer) { return "Volume" + Tag(layer); }
    static std::string MixerParameter(Layers layer) { return Tag(layer) + "Volume"; }
    // -80 for silence or muted, else 20 log10(volume).
    static float ToDecibels(float volume, bool muted);

    float GetVolume(Layers layer) const;
    void SetVolume(Layers layer, float volume, bool saveToPrefs = true);
    bool GetMuted(Layers layer) const;
    void SetMuted(Layers layer, bool muted);
    void InitDefaultVolume();

    MusicController* Music() const { return Lock(_music); }
    AudioController* Ui() const { return Lock(_ui); }
    AudioController* Fxs() const { return Lock(_fxs); }
    const std::shared_ptr<platform::AudioMixer>& Mixer() const { return _mixerMaster; }

protected:
    void Init() override;
    void Uninit() override;

private:
    template <class T>
    static T* Lock(const std::weak_ptr<T>& ref) {
        auto p = ref.lock();
        return p && !p->gameObject().IsDestroyed() ? p.get() : nullptr;
    }
    void ApplyToMixer(Layers layer, float volume);
    void Tick();

    ResourceManager& _resources;
    CoroutineManager& _coroutines;
    platform::IPreferencesStore* _prefs;
    platform::GameObjectRef _container;
    std::shared_ptr<platform::AudioMixer> _mixerMaster;
    platform::AudioMixerGroupPtr _mixerMusic, _mixerUi, _mixerFxs;
    std::map<Layers, bool> _muted;
    std::weak_ptr<MusicController> _music;
    std::weak_ptr<AudioController> _ui, _fxs;
    ITimeProvider* _tickProvider = nullptr;
    int _configHandler = 0;
};

} // namespace Core::Client
