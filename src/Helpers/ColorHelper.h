#pragma once
// Colours as hexadecimal text RRGGBBAA (design data, colour tags).
#include <string>

#include <glm/vec4.hpp>

namespace Helpers {

class ColorHelper {
public:
    // Channels clamped to 0..1, two uppercase digits each, red, green, blue, alpha.
    static std::string ToHex(const glm::vec4& color);
    // Empty text: opaque white. Eight digits RRGGBBAA; six digits RRGGBB are opaque.
    // Blanks around the digits are allowed; anything else raises FormatException.
    static glm::vec4 ToColor(const std::string& hex);
};

} // namespace Helpers
