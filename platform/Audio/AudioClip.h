#pragma once
// A sound in memory. Clips load from "Sounds/<address>.wav" below the asset roots
// (TextResources) or are made from samples in code. Without a device a clip keeps
// only its length, which is all that playback timing needs.
// A file's samples are read at once, but turning them into the device's format
// (resampling a long track takes tens of milliseconds) runs on the audio worker: the
// clip is `Loading` until AudioSystem::Update takes the result up on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Asset.h"
#include "Assets/Assets.h"

namespace platform {

// Failed: the samples could not be made playable (the device closed meanwhile); the
// clip keeps its length and plays silently.
enum class AudioDataLoadState { Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Asset {
public:
    static constexpr const char* Folder = "Sounds";

    // Mono samples in -1..1 at `frequency` Hz.
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<float>& samples, int frequency);
    // A clip of that many seconds of silence (tests, placeholders).
    static std::shared_ptr<AudioClip> CreateSilent(const std::string& name, float seconds);
    // A WAV file; null when it can't be read. With a device it may still be Loading.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& name, const std::string& path);

    ~AudioClip() override;

    float length() const { return _length; }
    // The device's chunk, or null when silent or still loading.
    void* NativeChunk() const { return _chunk; }
    AudioDataLoadState loadState() const { return _loadState; }

    AudioClip(std::string name, float length, void* chunk, std::vector<unsigned char> buffer)
        : Asset(std::move(name)), _length(length), _chunk(chunk), _buffer(std::move(buffer)) {}

    struct Conversion;
    // Main thread (AudioSystem): takes up a finished conversion; false while it runs.
    bool TryFinishLoading();
    // Main thread (AudioSystem): the device goes away, the conversion is not waited for.
    void AbandonLoading();

private:
    float _length;
    void* _chunk;
    std::vector<unsigned char> _buffer; // samples of a chunk made here (in code or converted)
    AudioDataLoadState _loadState = AudioDataLoadState::Loaded;
    std::shared_ptr<Conversion> _conversion; // shared with the worker while Loading
};

template <>
struct AssetProviderTraits<AudioClip> {
    static constexpr bool HasDefault = true;
    static std::shared_ptr<AudioClip> Load(const std::string& address);
};

} // namespace platform
