/*
 * Converts a colour to eight hexadecimal digits and parses such text back, going through one
 * 32-bit value with red in the top byte and alpha in the lowest.
 */
#include "Helpers/ColorHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Base/Exceptions.h"

namespace Helpers {

std::string ColorHelper::ToHex(const glm::vec4& color) {
    auto channel = [](float v) {
        // NaN is replaced first, because clamp would let it through and converting NaN to an
        // integer is undefined.
        float c = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
        return static_cast<unsigned>(std::nearbyint(c * 255.0f));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return buf;
}

glm::vec4 ColorHelper::ToColor(const std::string& hex) {
    if (hex.empty()) return {1, 1, 1, 1};
    size_t start = hex.find_first_not_of(" \t\r\n");
    size_t end = hex.find_last_not_of(" \t\r\n");
    if (start == std::string::npos) throw platform::FormatException("Input string was not in a correct format.");
    std::string digits = hex.substr(start, end - start + 1);
    uint64_t value = 0;
    for (char c : digits) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) throw platform::FormatException("Input string was not in a correct format.");
        value = value * 16 + static_cast<uint64_t>(d);
        // Tested after every digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull) throw platform::FormatException("Value was either too large or too small for a UInt32.");
    }
    // Six digits are RGB: read them as opaque rather than shifting red into nothing.
    if (digits.size() == 6) value = (value << 8) | 0xFF;
    // "FF8000" has become FF8000FF by now, which gives red 1, green 128/255, blue 0 and alpha 1.
    auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

} // namespace Helpers
