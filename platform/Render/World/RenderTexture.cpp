/*
 * Clamps each texture's size and sample count to at least one, so a descriptor of 0 by 0 becomes 1
 * by 1, and counts the textures now alive.
 */
#include "Render/World/RenderTexture.h"

#include <algorithm>

namespace platform {
namespace {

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

RenderTexture::~RenderTexture() { --Live(); }

int RenderTexture::LiveCount() { return Live(); }

} // namespace platform
