/*
 * Turns a byte count into short text: both overloads reduce it to an unsigned magnitude and a
 * sign, which one shared formatter scales and rounds.
 */
#include "Helpers/NumberExtensions.h"

#include <cmath>

#include "Helpers/Format.h"

namespace Helpers {

namespace {
const char* const Suffixes[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};

std::string Text(uint64_t magnitude, bool negative) {
    if (magnitude == 0) return "0B";
    int k = 0;
    uint64_t scale = 1;
    while (k < 6 && magnitude / scale >= 1024) {
        scale *= 1024;
        ++k;
    }
    // The unit is chosen before rounding, so 1048575 stays in KB and rounds up to 1024 there.
    double value = std::nearbyint(static_cast<double>(magnitude) / static_cast<double>(scale) * 10.0) / 10.0;
    return Format("{0}{1}", negative ? -value : value, Suffixes[k]);
}
} // namespace

std::string LongExtenstions::BytesToString(uint64_t count) { return Text(count, false); }

std::string LongExtenstions::BytesToString(int64_t count) {
    // Unsigned subtraction gives INT64_MIN its magnitude of 2^63, where negating the signed value
    // would overflow.
    uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    return Text(magnitude, count < 0);
}

} // namespace Helpers
