#include "Audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "Assets/TextResources.h"
#include "Audio/AudioSystem.h"
#include "Log/Log.h"

namespace platform {
namespace {

float BytesToSeconds(Uint32 bytes, int frequency, Uint16 format, int channels) {
    int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes <= 0 || frequency <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / frequency);
}

} // namespace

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
    buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(buffer.size()));
    return std::make_shared<AudioClip>(name, length, chunk, std::move(buffer));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& name, float seconds) {
    constexpr int rate = 8000;
    size_t count = seconds > 0.0f ? static_cast<size_t>(static_cast<double>(seconds) * rate + 0.5) : 0;
    return Create(name, std::vector<float>(count, 0.0f), rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& name, const std::string& path) {
    if (AudioSystem::EnsureOpen()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::ForContext("AudioClip").Warning("Can't read {path}: {error}", path, Mix_GetError());
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        return std::make_shared<AudioClip>(name, BytesToSeconds(chunk->alen, frequency, format, channels), chunk,
                                           std::vector<unsigned char>{});
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        Log::ForContext("AudioClip").Warning("Can't read {path}: {error}", path, SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(data);
    return std::make_shared<AudioClip>(name, BytesToSeconds(bytes, spec.freq, spec.format, spec.channels), nullptr,
                                       std::vector<unsigned char>{});
}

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
