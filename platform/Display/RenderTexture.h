#pragma once
// A texture the GPU draws into: colour (and optionally depth) of a fixed size and
// format. The renderer makes its GPU objects on first use and frees them on Release
// or when the texture goes; the object itself stays valid (it can be drawn again).
//   auto rt = std::make_shared<platform::RenderTexture>(
//       platform::RenderTextureDescriptor{150, 75, platform::RenderTextureFormat::ARGB32, 0});
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class RenderTextureFormat { ARGB32, RGB565, ARGBHalf };
enum class FilterMode { Point, Bilinear };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int depthBufferBits = 0;  // 0: no depth buffer
    int msaaSamples = 1;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture {
public:
    // Sizes below one pixel become one pixel.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor, std::string name = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return _descriptor.width; }
    int height() const { return _descriptor.height; }
    const RenderTextureDescriptor& descriptor() const { return _descriptor; }
    const std::string& name() const { return _name; }
    FilterMode filterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode) { _filter = mode; }

    // Frees the GPU objects (if any); the next draw makes them again.
    void Release() { gpu.reset(); }
    bool IsCreated() const { return gpu != nullptr; }
    // The renderer's objects for this texture (it decides what they are).
    std::shared_ptr<void> gpu;

    // How many textures exist now (tests check that releases happen).
    static int LiveCount();

    // The texture's number for interface images (RawImage's TextureHandle): render
    // textures take numbers with the top bit set, so they never meet the 2D renderer's.
    std::uint64_t handle() const { return _handle; }
    static constexpr std::uint64_t HandleBit = 1ull << 63;
    // The live texture of a number, or null.
    static RenderTexture* FromHandle(std::uint64_t handle);

private:
    RenderTextureDescriptor _descriptor;
    std::string _name;
    FilterMode _filter = FilterMode::Bilinear;
    std::uint64_t _handle = 0;
};

} // namespace platform
