/*
 * Holds the SDL_mixer device, the table of channel owners, the registered sources and the clips
 * still converting in one process-wide State. Conversions run on a single worker thread or an
 * injected runner; Update later asks each listed clip whether it is finished and then tells the
 * sources, which start themselves if they were waiting. Halting, pausing and volume calls do
 * nothing unless the device is open and the caller still owns the channel. Without a device
 * PlayChannel returns -1 and the sources go by the clock alone.
 */
#include "Audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Log/Log.h"

namespace platform {
namespace {

// One thread for the clips' conversions, started by the first one. Work still queued
// when the process ends is dropped; the one running is waited for.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        {
            // Set under the lock, so Loop can't miss it between testing its condition and going to
            // sleep.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _queued.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(_mutex);
            // The thread starts with the lock held, so Loop waits until the first job is queued. A
            // failed start is remembered, and later jobs then run on their callers too.
            if (!_thread.joinable() && !_failed) {
                try {
                    _thread = std::thread([this] { Loop(); });
                } catch (const std::system_error&) {
                    _failed = true;
                }
            }
            if (!_failed) {
                _queue.push_back(std::move(work));
                _queued.notify_one();
                return;
            }
        }
        work(); // no thread to be had: the caller converts
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        while (true) {
            _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            auto work = std::move(_queue.front());
            _queue.pop_front();
            // Unlocked during the job, so Post can queue more without waiting for this conversion.
            lock.unlock();
            work();
            work = nullptr; // its share of the clip's samples goes now, outside the lock
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _queued;
    std::deque<std::function<void()>> _queue;
    std::thread _thread;
    bool _stopping = false;
    bool _failed = false;
};

struct State {
    bool tried = false;
    bool open = false;
    int frequency = 44100;
    std::vector<std::uint64_t> owners; // channel -> source that started it
    std::function<double()> clock;
    std::map<int, std::function<void(bool)>> configHandlers;
    int nextHandler = 1;
    std::vector<AudioSource*> sources;
    std::vector<std::weak_ptr<AudioClip>> loadingClips;
    std::function<void(std::function<void()>)> conversionRunner;
    Worker worker; // last: joined before the rest goes
};

State& S() {
    static State state;
    return state;
}

// Channel numbers are reused, so a number alone doesn't show that a source still holds it; the id
// must match too.
bool Owns(int channel, std::uint64_t owner) {
    auto& s = S();
    return s.open && channel >= 0 && channel < static_cast<int>(s.owners.size()) && s.owners[channel] == owner;
}

} // namespace

bool AudioSystem::EnsureOpen() {
    auto& s = S();
    // A failed attempt counts until Close clears the flag, so a silent run warns once and not at
    // each call.
    if (s.tried) return s.open;
    s.tried = true;
    auto log = Log::ForContext("AudioSystem");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("No audio: {error}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning("No audio device: {error}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate than the one asked for.
    Mix_QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency > 0 ? frequency : 44100;
    s.owners.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
    s.open = true;
    log.Information("Audio open on {driver} at {frequency} Hz", SDL_GetCurrentAudioDriver(), s.frequency);
    return true;
}

bool AudioSystem::IsDeviceOpen() { return S().open; }
int AudioSystem::OutputFrequency() { return S().frequency; }

namespace {
// Every source is told; one that isn't waiting, or whose clip still loads, returns at once.
void StartWaitingSources() {
    for (AudioSource* source : S().sources) source->OnClipLoaded();
}
} // namespace

void AudioSystem::Close() {
    auto& s = S();
    auto loading = std::move(s.loadingClips);
    s.loadingClips.clear();
    for (const auto& ref : loading)
        if (auto clip = ref.lock()) clip->AbandonLoading();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.tried = false;
    s.owners.clear();
    // Told last, with the device already marked closed: PlayChannel gives them -1 and their
    // timelines start without sound.
    if (!loading.empty()) StartWaitingSources();
}

void AudioSystem::Update() {
    auto& s = S();
    if (s.loadingClips.empty()) return;
    bool finished = false;
    // Takes out clips that are gone and clips that just finished. The sources are told once after
    // the pass, however many clips it finished.
    std::erase_if(s.loadingClips, [&finished](const std::weak_ptr<AudioClip>& ref) {
        auto clip = ref.lock();
        if (!clip) return true;
        if (!clip->TryFinishLoading()) return false;
        finished = true;
        return true;
    });
    if (finished) StartWaitingSources();
}

void AudioSystem::RunConversion(std::function<void()> work) {
    if (S().conversionRunner)
        S().conversionRunner(std::move(work));
    else
        S().worker.Post(std::move(work));
}

void AudioSystem::AddLoadingClip(std::weak_ptr<AudioClip> clip) { S().loadingClips.push_back(std::move(clip)); }

void AudioSystem::SetConversionRunner(std::function<void(std::function<void()>)> runner) {
    S().conversionRunner = std::move(runner);
}

double AudioSystem::Now() {
    if (S().clock) return S().clock();
    using namespace std::chrono;
    // The steady clock's zero is arbitrary, so only differences between two readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AudioSystem::SetClock(std::function<double()> clock) { S().clock = std::move(clock); }

int AudioSystem::AddConfigurationChangedHandler(std::function<void(bool)> handler) {
    int id = S().nextHandler++;
    S().configHandlers[id] = std::move(handler);
    return id;
}

void AudioSystem::RemoveConfigurationChangedHandler(int id) { S().configHandlers.erase(id); }

void AudioSystem::NotifyConfigurationChanged(bool deviceWasChanged) {
    auto handlers = S().configHandlers; // a handler may remove itself
    // The copy may still hold a handler that an earlier one removed, which the count check skips;
    // one added during the pass waits for the next change.
    for (auto& [id, handler] : handlers)
        if (S().configHandlers.count(id)) handler(deviceWasChanged);
}

int AudioSystem::PlayChannel(void* chunk, bool loop, std::uint64_t owner) {
    auto& s = S();
    if (!s.open || !chunk) return -1;
    auto* native = static_cast<Mix_Chunk*>(chunk);
    // -1 picks the first free channel; the last argument is the number of repeats, -1 for no end.
    int channel = Mix_PlayChannel(-1, native, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        int count = Mix_AllocateChannels(-1);
        // 32 busy channels become 64, and the new entries start without an owner.
        s.owners.resize(static_cast<size_t>(Mix_AllocateChannels(count * 2)), 0);
        channel = Mix_PlayChannel(-1, native, loop ? -1 : 0);
    }
    if (channel < 0) return -1;
    if (channel >= static_cast<int>(s.owners.size())) s.owners.resize(static_cast<size_t>(channel) + 1, 0);
    s.owners[static_cast<size_t>(channel)] = owner;
    return channel;
}

void AudioSystem::HaltChannel(int channel, std::uint64_t owner) {
    if (!Owns(channel, owner)) return;
    Mix_HaltChannel(channel);
    S().owners[static_cast<size_t>(channel)] = 0;
}

void AudioSystem::PauseChannel(int channel, std::uint64_t owner, bool paused) {
    if (!Owns(channel, owner)) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void AudioSystem::SetChannelVolume(int channel, std::uint64_t owner, float gain) {
    if (!Owns(channel, owner)) return;
    float g = std::clamp(gain, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a gain of 0.7 gives 89.6 and
    // so 90.
    Mix_Volume(channel, static_cast<int>(g * MIX_MAX_VOLUME + 0.5f));
}

void AudioSystem::Register(AudioSource* source) { S().sources.push_back(source); }

// The list holds plain pointers, so a source must leave it before it is destroyed.
void AudioSystem::Unregister(AudioSource* source) {
    auto& list = S().sources;
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

void AudioSystem::RefreshVolumes() {
    for (AudioSource* source : S().sources) source->ApplyGain();
}

} // namespace platform
