#pragma once
// A double converted toward zero to a 32-bit int, as the interface's counts and clock parts
// are; past the int's range it saturates (NaN gives 0) rather than being undefined.
#include <limits>

namespace Ui::Tools {

inline int TruncToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace Ui::Tools
