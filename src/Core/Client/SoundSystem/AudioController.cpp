/*
 * Plays preloaded clips through wrapper objects that are reused per instance key. SetSounds loads
 * the clips and makes one idle wrapper for each, PlaySound moves a wrapper to the playing table,
 * and CustomUpdate moves it back, or destroys it, once it is idle. Init must come first, then
 * SetSounds, and CustomUpdate has to be called regularly or finished sounds stay listed as
 * playing. Both tables hold weak references, so a wrapper destroyed elsewhere is simply dropped.
 */
#include "Core/Client/SoundSystem/AudioController.h"

#include "Audio/AudioSystem.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"

namespace Core::Client {
namespace {

// "Click" with uid "7" gives "Click_7", and without a uid "Click"; each key has its own idle and
// playing lists.
std::string InstanceKey(const std::string& soundKey, const std::optional<std::string>& uid) {
    return uid ? soundKey + "_" + *uid : soundKey;
}

} // namespace

void AudioController::Init(ResourceManager* resources, platform::AudioMixerGroupPtr mixer, bool usePooling,
                           bool useFadeOutWithScaledTime, ProcessingSameSoundRules processingSameSoundRules) {
    _resources = resources;
    _mixer = std::move(mixer);
    _usePooling = usePooling;
    _useFadeOutWithScaledTime = useFadeOutWithScaledTime;
    _processingSameSoundRules = processingSameSoundRules;
    _loadedClips.clear();
    _freeSounds.clear();
    _playingSounds.clear();
    // Tells a CustomUpdate still on the stack that the iterators it holds belong to the old table.
    ++_generation;
    _initialized = true;
}

AudioPlayerWrapper* AudioController::CreateWrapper(const std::string& name,
                                                   const std::shared_ptr<platform::AudioClip>& clip,
                                                   platform::Transform* anchor) {
    auto go = platform::GameObject::Create(name, &transform());
    auto* wrapper = go->AddComponent<AudioPlayerWrapper>();
    wrapper->Init(clip, _mixer, anchor);
    return wrapper;
}

// The clips must already be preloaded. A missing one throws part-way: the keys before it stay set
// up and SoundsLoaded is not changed.
void AudioController::SetSounds(const std::vector<std::string>& soundKeys) {
    for (const auto& key : soundKeys) {
        auto clip = _resources->LoadResourcePreloaded<platform::AudioClip>(key);
        AudioPlayerWrapper* wrapper = CreateWrapper(key, clip, nullptr);
        // The idle instances of an earlier list are not reachable any more.
        auto previous = std::move(_freeSounds[key]);
        for (auto& old : previous)
            if (auto w = old.lock()) platform::GameObject::Destroy(&w->gameObject());
        _freeSounds[key] = {wrapper->gameObject().ComponentRef(wrapper)};
        _loadedClips[key] = clip;
    }
    SoundsLoaded = true;
}

// Drops the request if the rule for repeated sounds refuses it; otherwise starts an idle wrapper
// of the same key, or a new one if none is left.
void AudioController::PlaySound(const std::string& soundKey, const std::optional<SpatialSettings>& spatial,
                                const std::optional<std::string>& uid, platform::Transform* anchor, float minInterval,
                                float fadeInTime) {
    auto clipIt = _loadedClips.find(soundKey);
    if (clipIt == _loadedClips.end()) {
        _logger.Error("AudioClip {soundKey} not found in res", soundKey);
        return;
    }
    const auto& clip = clipIt->second;
    // An interval under 0.1 means the whole clip: 0 with a clip of 2.5 seconds becomes 2.5, while
    // 0.5 is kept.
    if (minInterval < 0.1f) minInterval = clip->length();

    std::string key = InstanceKey(soundKey, uid);
    auto& freeList = _freeSounds[key];
    // Creates the entry if needed, which is how CustomUpdate comes to see a new key. References
    // into a std::map stay valid when other keys are added.
    auto& started = _playingSounds[key];
    std::shared_ptr<AudioPlayerWrapper> newest;
    // New starts are appended, so the search from the back finds the latest one still alive.
    for (size_t i = started.size(); i-- > 0 && !newest;) newest = started[i].lock();
    if (newest) {
        double elapsed = platform::AudioSystem::Now() - newest->StartupTime;
        switch (_processingSameSoundRules) {
        case ProcessingSameSoundRules::UseMinTimeInterval:
            if (elapsed < minInterval) return;
            break;
        case ProcessingSameSoundRules::UseHalfOfPlayingTimeInterval:
            // For a clip of 4 seconds, a repeat after 1.5 seconds is dropped and one after 2
            // seconds plays.
            if (elapsed < newest->ClipLength() / 2.0) return;
            break;
        case ProcessingSameSoundRules::Ignore:
            // Refuses as long as an earlier instance is listed, that is, until CustomUpdate has
            // removed it as idle.
            return;
        case ProcessingSameSoundRules::Play:
            break;
        }
    }

    std::shared_ptr<AudioPlayerWrapper> wrapper;
    // Takes the wrapper that has been idle longest and discards expired references on the way.
    while (!freeList.empty() && !wrapper) {
        wrapper = freeList.front().lock();
        freeList.erase(freeList.begin());
    }
    // SetSounds prepares wrappers for plain keys only, so the first play with a new uid creates
    // one here.
    AudioPlayerWrapper* player = wrapper ? wrapper.get() : CreateWrapper(key, clip, anchor);
    started.push_back(player->gameObject().ComponentRef(player));
    if (spatial) player->SetSpatialSettings(*spatial);
    // Needed for a reused wrapper, which may still have the anchor of its previous play.
    player->SetAnchor(anchor);
    player->Play(fadeInTime, _useFadeOutWithScaledTime ? 0.5f : 0.0f);
}

// Stops each live instance of this exact key; stopping "Click" leaves "Click_7" playing. The lists
// are not changed here, as CustomUpdate collects the wrappers once they are idle.
void AudioController::StopSound(const std::string& soundKey, const std::optional<std::string>& uid) {
    auto it = _playingSounds.find(InstanceKey(soundKey, uid));
    if (it == _playingSounds.end()) return;
    for (auto& ref : it->second)
        if (auto w = ref.lock()) w->Stop();
}

bool AudioController::CheckSoundIsPlaying(const std::string& soundKey, const std::optional<std::string>& uid) const {
    auto it = _playingSounds.find(InstanceKey(soundKey, uid));
    if (it == _playingSounds.end()) return false;
    // Only the latest live instance counts, and it is judged by the time since its start against
    // the clip length, not by its status.
    for (size_t i = it->second.size(); i-- > 0;)
        if (auto w = it->second[i].lock()) return platform::AudioSystem::Now() - w->StartupTime < w->ClipLength();
    return false;
}

void AudioController::CustomUpdate(float deltaTime) {
    if (!_initialized) return;
    // The instance keys as the tick begins (a handler may start sounds under new keys, which
    // wait for the next tick), kept between ticks so that a tick allocates nothing.
    _tickKeys.clear();
    // Stored iterators survive the insertion of new keys, and keys are not erased one by one. Only
    // a reset of the whole table invalidates them, which the generation check below catches.
    for (auto it = _playingSounds.begin(); it != _playingSounds.end(); ++it) _tickKeys.push_back(it);
    const unsigned generation = _generation;
    for (size_t k = 0; k < _tickKeys.size(); ++k) {
        auto& list = _tickKeys[k]->second;
        // Walks backwards so that erasing an entry does not shift those still to be visited;
        // sounds a handler appends wait for the next tick.
        for (size_t i = list.size(); i-- > 0;) {
            // A completion handler may have shortened the list since the index was set.
            if (i >= list.size()) continue;
            auto wrapper = list[i].lock();
            if (!wrapper) { // destroyed by someone else
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            wrapper->CustomUpdate(deltaTime);
            // A completion handler shut the player down (or set it up again: the table is new).
            if (!_initialized || generation != _generation) return;
            if (wrapper->Status != AudioPlayerWrapper::PlayStatus::Idle) continue;
            // The wrapper is looked up again because a handler may have changed the list, so index
            // i need not point to it any more.
            for (size_t j = 0; j < list.size(); ++j) {
                if (list[j].lock() == wrapper) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                    break;
                }
            }
            if (_usePooling)
                _freeSounds[_tickKeys[k]->first].push_back(wrapper->gameObject().ComponentRef(wrapper.get()));
            else
                platform::GameObject::Destroy(&wrapper->gameObject());
        }
    }
}

void AudioController::DestroyAll(std::map<std::string, std::vector<WrapperRef>>& table) {
    // Emptying the member first means that code run by Destroy finds no half-destroyed table.
    auto all = std::move(table);
    table.clear();
    for (auto& [key, list] : all)
        for (auto& ref : list)
            if (auto w = ref.lock()) platform::GameObject::Destroy(&w->gameObject());
}

void AudioController::Uninit() {
    // The flag and the generation change before anything is destroyed, so an interrupted
    // CustomUpdate returns without touching the old lists.
    _initialized = false;
    ++_generation;
    _loadedClips.clear();
    DestroyAll(_freeSounds);
    DestroyAll(_playingSounds);
}

size_t AudioController::FreeCount(const std::string& instanceKey) const {
    auto it = _freeSounds.find(instanceKey);
    if (it == _freeSounds.end()) return 0;
    size_t n = 0;
    // References to destroyed wrappers stay in the list until PlaySound reaches them, so they are
    // left out of the count.
    for (const auto& ref : it->second) n += ref.expired() ? 0 : 1;
    return n;
}

// Live instances in the order they were started; the raw pointers do not keep the wrappers alive.
std::vector<AudioPlayerWrapper*> AudioController::Started(const std::string& instanceKey) const {
    std::vector<AudioPlayerWrapper*> out;
    auto it = _playingSounds.find(instanceKey);
    if (it == _playingSounds.end()) return out;
    for (const auto& ref : it->second)
        if (auto w = ref.lock()) out.push_back(w.get());
    return out;
}

} // namespace Core::Client
