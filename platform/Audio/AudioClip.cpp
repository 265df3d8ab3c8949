/*
 * Builds clips whose samples are in the opened device's format, from floats at once or from WAV
 * files by way of a worker. A file that needs converting yields a Loading clip that shares a
 * Conversion with the worker; TryFinishLoading later polls its done flag and moves the samples
 * into the clip. Without a device, or when conversion fails, the clip has a length but no chunk. A
 * chunk only points into the clip's buffer, so that buffer must stay unchanged while the chunk
 * exists.
 */
#include "Audio/AudioClip.h"

#include <atomic>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Assets/TextResources.h"
#include "Audio/AudioSystem.h"
#include "Log/Log.h"

namespace platform {
namespace {

// Whole frames divided by rate: 176400 bytes of 16-bit stereo are 44100 frames of 4 bytes, one
// second at 44100 Hz. A trailing partial frame is dropped, and an unusable format gives 0.
float BytesToSeconds(Uint32 bytes, int frequency, Uint16 format, int channels) {
    int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes <= 0 || frequency <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / frequency);
}

struct DeviceSpec {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bool operator==(const DeviceSpec&) const = default;
};

// All fields are zero when no device is open.
DeviceSpec QueryDevice() {
    DeviceSpec spec;
    if (!Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels)) return {};
    return spec;
}

// A made chunk reads its samples from `buffer`, which the clip keeps.
void* QuickChunk(std::vector<unsigned char>& buffer) {
    if (buffer.empty()) return nullptr;
    return Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(buffer.size()));
}

} // namespace

// A file's samples on their way to the device's format. Built on the main thread; the
// worker runs only SDL's conversion on memory it alone touches until `done` is set.
struct AudioClip::Conversion {
    SDL_AudioCVT cvt{};
    Uint8* wav = nullptr; // SDL_LoadWAV's samples
    Uint32 wavBytes = 0;
    Uint32 frameBytes = 1;
    DeviceSpec device;
    std::vector<unsigned char> buffer;
    bool ok = false;
    std::atomic<bool> done{false};

    Conversion() = default;
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    ~Conversion() {
        if (wav) SDL_FreeWAV(wav);
    }

    // The steps Mix_LoadWAV takes, so the chunk holds the very bytes it would.
    void Run() {
        // Rounds down to whole frames: with 4-byte frames, 1003 bytes become 1000.
        cvt.len = static_cast<int>(wavBytes & ~(frameBytes - 1));
        // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
        // bytes with a len_mult of 4 take 4000.
        buffer.assign(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
        if (cvt.len > 0) SDL_memcpy(buffer.data(), wav, static_cast<size_t>(cvt.len));
        SDL_FreeWAV(wav);
        // Cleared so that the destructor does not free the samples a second time.
        wav = nullptr;
        cvt.buf = buffer.data();
        ok = SDL_ConvertAudio(&cvt) == 0;
        // len_cvt is the size really produced, often less than the room reserved.
        buffer.resize(ok ? static_cast<size_t>(cvt.len_cvt) : 0);
        // Must come last: the release store pairs with the acquire load in TryFinishLoading, which
        // makes ok and buffer visible to the main thread.
        done.store(true, std::memory_order_release);
    }
};

// Converts on the calling thread, so the clip is never Loading. The length comes from the input,
// 22050 samples at 44100 Hz being 0.5 s, and survives each failure below.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const std::vector<float>& samples, int frequency) {
    if (frequency <= 0) frequency = 44100;
    float length = static_cast<float>(static_cast<double>(samples.size()) / frequency);
    if (!AudioSystem::EnsureOpen() || samples.empty()) return std::make_shared<AudioClip>(name, length, nullptr, std::vector<unsigned char>{});

    int outFrequency = 0, outChannels = 0;
    Uint16 outFormat = 0;
    Mix_QuerySpec(&outFrequency, &outFormat, &outChannels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, frequency, outFormat, static_cast<Uint8>(outChannels), outFrequency) < 0)
        return std::make_shared<AudioClip>(name, length, nullptr, std::vector<unsigned char>{});
    size_t inBytes = samples.size() * sizeof(float);
    std::vector<unsigned char> buffer(inBytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(buffer.data(), samples.data(), inBytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return std::make_shared<AudioClip>(name, length, nullptr, std::vector<unsigned char>{});
    // When no conversion is needed len_cvt is not filled in, so the input size counts.
    buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    void* chunk = QuickChunk(buffer);
    // Moving a vector hands over its storage, so the chunk's pointer into it stays valid inside
    // the clip.
    return std::make_shared<AudioClip>(name, length, chunk, std::move(buffer));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& name, float seconds) {
    constexpr int rate = 8000;
    // Rounds to the nearest sample, so 0.5 s gives 4000. Zero or negative seconds give an empty
    // clip of length 0.
    size_t count = seconds > 0.0f ? static_cast<size_t>(static_cast<double>(seconds) * rate + 0.5) : 0;
    return Create(name, std::vector<float>(count, 0.0f), rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& name, const std::string& path) {
    auto log = Log::ForContext("AudioClip");
    // The file is read even without a device, because its length is still needed.
    const bool device = AudioSystem::EnsureOpen();
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        log.Warning("Can't read {path}: {error}", path, SDL_GetError());
        return nullptr;
    }
    const float fileLength = BytesToSeconds(bytes, spec.freq, spec.format, spec.channels);
    if (!device) {
        SDL_FreeWAV(data);
        return std::make_shared<AudioClip>(name, fileLength, nullptr, std::vector<unsigned char>{});
    }

    auto conversion = std::make_shared<Conversion>();
    // From here the conversion owns the WAV samples, and its destructor frees them on the early
    // returns below.
    conversion->wav = data;
    conversion->wavBytes = bytes;
    conversion->frameBytes = static_cast<Uint32>((spec.format & 0xFF) / 8) * spec.channels;
    conversion->device = QueryDevice();
    const DeviceSpec& out = conversion->device;
    const int built = SDL_BuildAudioCVT(&conversion->cvt, spec.format, spec.channels, spec.freq, out.format,
                                        static_cast<Uint8>(out.channels), out.frequency);
    if (built < 0) {
        log.Warning("Can't read {path}: {error}", path, SDL_GetError());
        return nullptr;
    }
    if (built == 0) { // already the device's format
        // Copied because the chunk needs memory that the clip owns, while the WAV samples go with
        // the conversion.
        std::vector<unsigned char> buffer(data, data + bytes);
        void* chunk = QuickChunk(buffer);
        return std::make_shared<AudioClip>(name, BytesToSeconds(bytes, out.frequency, out.format, out.channels), chunk,
                                           std::move(buffer));
    }
    auto clip = std::make_shared<AudioClip>(name, fileLength, nullptr, std::vector<unsigned char>{});
    clip->_loadState = AudioDataLoadState::Loading;
    clip->_conversion = conversion;
    AudioSystem::AddLoadingClip(clip);
    // The lambda holds its own share, so the conversion outlives a clip that is dropped while the
    // worker still runs.
    AudioSystem::RunConversion([conversion] { conversion->Run(); });
    return clip;
}

bool AudioClip::TryFinishLoading() {
    // True means there is nothing left to wait for, not that the clip is playable.
    if (_loadState != AudioDataLoadState::Loading) return true;
    if (!_conversion->done.load(std::memory_order_acquire)) return false;
    const auto conversion = std::move(_conversion);
    // Set ahead of the checks so that each early return leaves the clip Failed; only the end of
    // the method makes it Loaded.
    _loadState = AudioDataLoadState::Failed;
    if (!conversion->ok) {
        // SDL's message stayed with the worker thread.
        Log::ForContext("AudioClip").Warning("Can't convert {name} to the device's format", name());
        return true;
    }
    // A device opened again since may take other samples.
    if (!AudioSystem::IsDeviceOpen() || QueryDevice() != conversion->device) return true;
    const DeviceSpec& out = conversion->device;
    // The samples must be in the member before the chunk is made, since the chunk keeps a pointer
    // to them.
    _buffer = std::move(conversion->buffer);
    _chunk = QuickChunk(_buffer);
    // Replaces the length taken from the file with that of the converted samples, which can differ
    // slightly.
    _length = BytesToSeconds(static_cast<Uint32>(_buffer.size()), out.frequency, out.format, out.channels);
    _loadState = AudioDataLoadState::Loaded;
    return true;
}

void AudioClip::AbandonLoading() {
    if (_loadState != AudioDataLoadState::Loading) return;
    _conversion.reset(); // the worker holds its own share until it is done
    _loadState = AudioDataLoadState::Failed;
}

// The body runs before _buffer is destroyed, so the chunk is gone before the samples it points to.
AudioClip::~AudioClip() {
    // After the device closed the chunk's memory is still ours to free.
    if (_chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
}

std::shared_ptr<AudioClip> AssetProviderTraits<AudioClip>::Load(const std::string& address) {
    std::string path = TextResources::Resolve(std::string(AudioClip::Folder) + "/" + address);
    if (path.empty()) return nullptr;
    return AudioClip::LoadFile(address, path);
}

} // namespace platform
