/*
 * Builds the music, interface and effects players under one persistent object and drives them from
 * the coroutine manager's time provider. Init loads the mixer first, since each player needs its
 * group, and subscribes to ticks only once the players exist. Volume changes pass through
 * ApplyToMixer, which combines the layer's volume with its mute flag. Uninit detaches the tick and
 * configuration handlers, and the destructor does so if Uninit has not.
 */
#include "Core/Client/SoundSystem/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "Audio/AudioSystem.h"
#include "Base/Exceptions.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Storage/DevicePreferences.h"

namespace Core::Client {
namespace {

// Takes the first match and raises when there is none, so a mixer lacking an expected group fails
// in Init and not at the first sound.
platform::AudioMixerGroupPtr FirstGroup(platform::AudioMixer& mixer, const std::string& name) {
    auto groups = mixer.FindMatchingGroups(name);
    if (groups.empty())
        throw platform::ArgumentOutOfRangeException("Index was outside the bounds of the array. (group " + name + ")");
    return groups.front();
}

// InitDefaultVolume walks this list; a new layer must be added here and to Tag.
constexpr SoundManager::Layers AllLayers[] = {SoundManager::Layers::Master, SoundManager::Layers::Music,
                                              SoundManager::Layers::Sounds, SoundManager::Layers::Ui,
                                              SoundManager::Layers::Fxs};

} // namespace

// A store passed in is kept as a raw pointer and must outlive the manager.
SoundManager::SoundManager(ResourceManager& resources, CoroutineManager& coroutines, platform::IPreferencesStore* prefs)
    : _resources(resources), _coroutines(coroutines), _prefs(prefs ? prefs : &platform::DevicePreferences::Store()) {}

SoundManager::~SoundManager() {
    if (_tickProvider) _tickProvider->OnUpdate().Unsubscribe(this, &SoundManager::Tick);
    if (_configHandler) platform::AudioSystem::RemoveConfigurationChangedHandler(_configHandler);
}

std::string SoundManager::Tag(Layers layer) {
    switch (layer) {
    case Layers::Master: return "Master";
    case Layers::Music: return "Music";
    case Layers::Sounds: return "Sounds";
    case Layers::Ui: return "Ui";
    case Layers::Fxs: return "Fxs";
    }
    return "";
}

float SoundManager::ToDecibels(float volume, bool muted) {
    // The negated comparison also catches NaN. Zero needs its own case because its logarithm is
    // minus infinity; 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    if (muted || !(volume > 0.0f)) return -80.0f;
    return 20.0f * std::log10(volume);
}

float SoundManager::GetVolume(Layers layer) const { return _prefs->GetFloat(PrefsKey(layer), 1.0f); }

void SoundManager::SetVolume(Layers layer, float volume, bool saveToPrefs) {
    // 1.7 becomes 1 and -0.2 becomes 0, while NaN and either infinity become 0, as clamp cannot
    // repair NaN.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // An unsaved volume lasts only until the layer is next written from the store, by SetMuted or
    // InitDefaultVolume.
    if (saveToPrefs) _prefs->SetFloat(PrefsKey(layer), volume);
    ApplyToMixer(layer, volume);
}

bool SoundManager::GetMuted(Layers layer) const {
    auto it = _muted.find(layer);
    return it != _muted.end() && it->second;
}

void SoundManager::SetMuted(Layers layer, bool muted) {
    // Set before ApplyToMixer, which reads the flag back. Mute is held in memory only and leaves
    // the stored volume alone, so unmuting restores it.
    _muted[layer] = muted;
    ApplyToMixer(layer, GetVolume(layer));
}

void SoundManager::InitDefaultVolume() {
    for (Layers layer : AllLayers) ApplyToMixer(layer, GetVolume(layer));
}

void SoundManager::ApplyToMixer(Layers layer, float volume) {
    // Before the mixer is loaded this does nothing, yet SetVolume has already saved its value for
    // a later InitDefaultVolume.
    if (_mixerMaster) _mixerMaster->SetFloat(MixerParameter(layer), ToDecibels(volume, GetMuted(layer)));
}

void SoundManager::Init() {
    auto container = platform::GameObject::Create(ContainerName);
    // Keeps the container, and the players below it, across scene loads.
    platform::GameObject::DontDestroyOnLoad(container.get());
    _container = container;

    _mixerMaster = platform::AudioMixer::LoadBuiltin(MixerName);
    if (!_mixerMaster) throw platform::NullReferenceException("The built-in audio mixer " + std::string(MixerName) + " is missing");
    _mixerMusic = FirstGroup(*_mixerMaster, "Music");
    _mixerUi = FirstGroup(*_mixerMaster, "Ui");
    _mixerFxs = FirstGroup(*_mixerMaster, "Fxs");

    auto music = platform::GameObject::Create("Music", &container->transform());
    auto* musicController = music->AddComponent<MusicController>();
    musicController->Init(&_resources, _mixerMusic);
    _music = music->ComponentRef(musicController);

    auto ui = platform::GameObject::Create("Ui", &container->transform());
    auto* uiController = ui->AddComponent<AudioController>();
    uiController->Init(&_resources, _mixerUi, true, false, ProcessingSameSoundRules::UseMinTimeInterval);
    _ui = ui->ComponentRef(uiController);

    auto fxs = platform::GameObject::Create("Fxs", &container->transform());
    auto* fxsController = fxs->AddComponent<AudioController>();
    // Differs from the Ui player, apart from its group, only in passing true for
    // useFadeOutWithScaledTime.
    fxsController->Init(&_resources, _mixerFxs, true, true, ProcessingSameSoundRules::UseMinTimeInterval);
    _fxs = fxs->ComponentRef(fxsController);

    _tickProvider = _coroutines.TimeProvider();
    if (!_tickProvider) throw platform::NullReferenceException("_timeProvider");
    _tickProvider->OnUpdate().Subscribe(this, &SoundManager::Tick);
    // Writes the stored volumes to the mixer again after the audio configuration changes.
    _configHandler = platform::AudioSystem::AddConfigurationChangedHandler([this](bool) { InitDefaultVolume(); });
}

void SoundManager::Tick() {
    if (!IsInited()) return;
    if (auto container = _container.lock(); container && !container->IsDestroyed()) {
        // Pins the container to the origin with no rotation (glm takes w first), undoing any move
        // since the last tick.
        container->transform().SetPosition(glm::vec3(0.0f));
        container->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    float deltaTime = _tickProvider ? _tickProvider->deltaTime() : 0.0f;
    // Each player is looked up just before its call, so one destroyed in the meantime is skipped.
    if (auto* music = Music()) music->CustomUpdate(deltaTime);
    if (auto* ui = Ui()) ui->CustomUpdate(deltaTime);
    if (auto* fxs = Fxs()) fxs->CustomUpdate(deltaTime);
}

void SoundManager::Uninit() {
    // The stored provider is touched only while the coroutine manager still has one.
    if (_tickProvider && _coroutines.TimeProvider()) _tickProvider->OnUpdate().Unsubscribe(this, &SoundManager::Tick);
    _tickProvider = nullptr;
    if (auto* music = Music()) music->Uninit();
    if (auto* ui = Ui()) ui->Uninit();
    if (auto* fxs = Fxs()) fxs->Uninit();
    if (_configHandler) platform::AudioSystem::RemoveConfigurationChangedHandler(_configHandler);
    // Zero marks the handler as removed, so the destructor does not remove it again.
    _configHandler = 0;
}

} // namespace Core::Client
