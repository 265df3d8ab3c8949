#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes `width` x `height` RGBA pixels, top row first; false when it fails.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace platform
