#include "Ui/Tools/ScientificNotation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Base/Exceptions.h"
#include "Helpers/Format.h"
#include "Ui/Tools/Truncation.h"

namespace Ui::Tools {

namespace {

// 'A' to 'Z', filled once on first use.
const std::array<char, 26>& Alphabet() {
    static const std::array<char, 26> letters = [] {
        std::array<char, 26> a{};
        for (int i = 0; i < 26; ++i) a[static_cast<size_t>(i)] = static_cast<char>('A' + i);
        return a;
    }();
    return letters;
}

// Whole-number power of ten for 0..4 decimals.
double Power10(int d) {
    static constexpr double powers[] = {1, 10, 100, 1000, 10000};
    return powers[d];
}

// Rounds to `digits` decimals, ties to even, by scaling with the power of ten.
double RoundHalfEven(double v, int digits) {
    const double p = Power10(digits);
    return std::nearbyint(v * p) / p;
}

// Products like 1.15 x 100 come out as 114.99999999999999 in binary; a value that close to a
// whole number is that number, so a floor or ceiling does not lose a digit the player sees.
double SnapToWhole(double x) {
    const double whole = std::round(x);
    return std::fabs(x - whole) <= 1e-12 * std::fabs(x) ? whole : x;
}

} // namespace

std::string ScientificNotation::GenerateSymbol(int kilocount) {
    switch (kilocount) {
    case 1:
        return "K";
    case 2:
        return "M";
    case 3:
        return "B";
    case 4:
        return "T";
    default:
        break;
    }
    if (kilocount < 1) throw platform::ArgumentOutOfRangeException("kilocount");
    const int n = kilocount - 5;
    return std::string(static_cast<size_t>(n / 26 + 2), Alphabet()[static_cast<size_t>(n % 26)]);
}

std::string ScientificNotation::ToShortString(double value, RoundType roundType) {
    if (value == 0) return Zero;
    if (!std::isfinite(value)) return Helpers::Format("{0}", value);
    if (roundType == RoundType::WholeUnder1000 && value < 1000) return Helpers::Format("{0}", TruncToInt32(std::floor(value)));

    const double magnitude = std::fabs(value);
    const int k = TruncToInt32(std::log10(magnitude));
    if (k < -2) return Zero;
    if (k <= 2) {
        if (value < 0) return Helpers::Format("{0}", value);
        return Helpers::Format("{0}", RoundHalfEven(value, 2 - k));
    }

    int j = k / 3;
    const double v = value / std::pow(1000.0, j);
    const double sign = value < 0 ? -1.0 : 1.0;
    // |v| is in [1, 1000) but for a last-bit difference of the logarithm: keep d in 0..2.
    const int d = std::clamp(2 - TruncToInt32(std::log10(std::fabs(v))), 0, 2);
    const double p = Power10(d);
    double r = 0;
    switch (roundType) {
    case RoundType::Possession:
    case RoundType::WholeUnder1000:
        r = sign * std::floor(SnapToWhole(std::fabs(v) * p)) / p;
        break;
    case RoundType::Price:
        r = RoundHalfEven(sign * std::ceil(SnapToWhole(std::fabs(v) * p)) / p, d);
        break;
    case RoundType::Math:
        r = std::round(v);
        if (static_cast<float>(r) >= 1000.0f) {
            r = 1;
            ++j;
        }
        break;
    }
    return Helpers::Format("{0} {1}", r, GenerateSymbol(j));
}

} // namespace Ui::Tools
