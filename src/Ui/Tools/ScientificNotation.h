#pragma once
// Short amount texts of at most three significant digits with a thousands suffix:
//   ScientificNotation::ShowPossession(12345)  -> "12.3 K" (held amounts round down)
//   ScientificNotation::ShowPrice(12345)       -> "12.4 K" (prices round up, never into the next suffix)
//   ScientificNotation::ShowResourcePossession(37.8) -> "37" (whole below 1000)
// Suffixes: K, M, B, T, then AA..ZZ, AAA..ZZZ and so on. Numbers are written in the
// invariant culture, general form ("2.5", never "2,5").
#include <string>

namespace Ui::Tools {

enum class RoundType { Possession = 0, Math = 1, Price = 2, WholeUnder1000 = 3 };

class ScientificNotation {
public:
    static constexpr const char* Zero = "0";

    static std::string ToShortString(double value, RoundType roundType);
    static std::string ShowPossession(double value) { return ToShortString(value, RoundType::Possession); }
    static std::string ShowPrice(double value) { return ToShortString(value, RoundType::Price); }
    static std::string ShowResourcePossession(double value) { return ToShortString(value, RoundType::WholeUnder1000); }

    // The suffix of 1000^kilocount; kilocount below 1 raises ArgumentOutOfRangeException.
    static std::string GenerateSymbol(int kilocount);
};

} // namespace Ui::Tools
