#pragma once
// A sound in memory. Clips load from "Sounds/<address>.wav" below the asset roots
// (TextResources) or are made from samples in code. Without a device a clip keeps
// only its length, which is all that playback timing needs.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Asset.h"
#include "Assets/Assets.h"

namespace platform {

class AudioClip : public Asset {
public:
    static constexpr const char* Folder = "Sounds";

    // Mono samples in -1..1 at `frequency` Hz.
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<float>& samples, int frequency);
    // A clip of that many seconds of silence (tests, placeholders).
    static std::shared_ptr<AudioClip> CreateSilent(const std::string& name, float seconds);
    // A WAV file; null when it can't be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& name, const std::string& path);

    ~AudioClip() override;

    float length() const { return _length; }
    // The device's chunk, or null when silent.
    void* NativeChunk() const { return _chunk; }

    AudioClip(std::string name, float length, void* chunk, std::vector<unsigned char> buffer)
        : Asset(std::move(name)), _length(length), _chunk(chunk), _buffer(std::move(buffer)) {}

private:
    float _length;
    void* _chunk;
    std::vector<unsigned char> _buffer; // samples of a chunk made in code
};

template <>
struct AssetProviderTraits<AudioClip> {
    static constexpr bool HasDefault = true;
    static std::shared_ptr<AudioClip> Load(const std::string& address);
};

} // namespace platform
