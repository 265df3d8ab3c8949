#include "Render/World/RenderTexture.h"

#include <algorithm>

namespace platform {
namespace {

RenderTexture::Releaser& CurrentReleaser() {
    static RenderTexture::Releaser releaser;
    return releaser;
}

int& Live() {
    static int live = 0;
    return live;
}

} // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor, std::string name)
    : _descriptor(descriptor), _name(std::move(name)) {
    _descriptor.width = std::max(_descriptor.width, 1);
    _descriptor.height = std::max(_descriptor.height, 1);
    _descriptor.msaaSamples = std::max(_descriptor.msaaSamples, 1);
    ++Live();
}

RenderTexture::~RenderTexture() {
    Release();
    --Live();
}

void RenderTexture::Release() {
    if (_native == 0 && _framebuffer == 0 && _depth == 0) return;
    if (CurrentReleaser()) CurrentReleaser()(_native, _framebuffer, _depth);
    _native = _framebuffer = _depth = 0;
}

void RenderTexture::SetNative(std::uint32_t texture, std::uint32_t framebuffer, std::uint32_t depth) {
    _native = texture;
    _framebuffer = framebuffer;
    _depth = depth;
}

void RenderTexture::SetReleaser(Releaser releaser) { CurrentReleaser() = std::move(releaser); }

int RenderTexture::LiveCount() { return Live(); }

} // namespace platform
