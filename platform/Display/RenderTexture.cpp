/*
 * Numbers each texture and keeps a table from number to live object; the constructor enters it and
 * the destructor removes it, so a stale number finds null instead of a dead pointer.
 */
#include "Display/RenderTexture.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

std::unordered_map<std::uint64_t, RenderTexture*>& Live() {
    static std::unordered_map<std::uint64_t, RenderTexture*> live;
    return live;
}

std::uint64_t& NextSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

} // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor, std::string name)
    : _descriptor(descriptor), _name(std::move(name)) {
    _descriptor.width = std::max(_descriptor.width, 1);
    _descriptor.height = std::max(_descriptor.height, 1);
    _descriptor.msaaSamples = std::max(_descriptor.msaaSamples, 1);
    // Serials start at 1 and are not reused, so an old handle cannot reach a newer texture.
    _handle = HandleBit | ++NextSerial();
    Live()[_handle] = this;
}

RenderTexture::~RenderTexture() { Live().erase(_handle); }

int RenderTexture::LiveCount() { return static_cast<int>(Live().size()); }

RenderTexture* RenderTexture::FromHandle(std::uint64_t handle) {
    auto it = Live().find(handle);
    return it == Live().end() ? nullptr : it->second;
}

} // namespace platform
