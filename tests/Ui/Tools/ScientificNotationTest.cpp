/*
 * Feeds doubles to the ScientificNotation formatters and compares the exact text that comes back.
 * One table runs every value through the possession, price and resource forms side by side, so
 * that their different rounding shows in one row. Smaller tests cover the rounding type that
 * carries into the next suffix, non-finite input, and the sequence of suffixes itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Base/Exceptions.h"
#include "Ui/Tools/ScientificNotation.h"

using Ui::Tools::RoundType;
using Ui::Tools::ScientificNotation;

TEST(ScientificNotation, PossessionPriceAndResourceForms) {
    struct Case {
        double Value;
        const char* Possession;
        const char* Price;
        const char* Resource;
    };
    // From 1000 up, possession drops digits past the third and price rounds them away from zero:
    // 12345 gives 12.3 K and 12.4 K, so a price is not shown lower than it is. Below 1000 the two
    // agree, and resource goes down to a whole number, which turns -2.5 into -3.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {0.0005, "0", "0", "0"},
        {0.5, "0.5", "0.5", "0"},
        {0.7, "0.7", "0.7", "0"},
        {5.678, "5.68", "5.68", "5"},
        {56.78, "56.8", "56.8", "56"},
        {567.8, "568", "568", "567"},
        {999.6, "1000", "1000", "999"},
        {999.9, "1000", "1000", "999"},
        {0.123456, "0.12", "0.12", "0"},
        {0.0123, "0.012", "0.012", "0"},
        {0.00123, "0.0012", "0.0012", "0"},
        {1000, "1 K", "1 K", "1 K"},
        {1001, "1 K", "1.01 K", "1 K"},
        {1150, "1.15 K", "1.15 K", "1.15 K"},  // 1.15 x 100 is 114.99999999999999 in binary
        {1100, "1.1 K", "1.1 K", "1.1 K"},     // 1.1 x 100 is 110.00000000000001
        {12345, "12.3 K", "12.4 K", "12.3 K"},
        {100000, "100 K", "100 K", "100 K"},
        {999999, "999 K", "1000 K", "999 K"},  // a price never carries into the next suffix
        {2500000, "2.5 M", "2.5 M", "2.5 M"},
        {1230000000, "1.23 B", "1.23 B", "1.23 B"},
        {1e12, "1 T", "1 T", "1 T"},
        {1e15, "1 AA", "1 AA", "1 AA"},
        {1e18, "1 BB", "1 BB", "1 BB"},
        {4.56e21, "4.56 CC", "4.56 CC", "4.56 CC"},
        {1e90, "1 ZZ", "1 ZZ", "1 ZZ"},
        {1e93, "1 AAA", "1 AAA", "1 AAA"},
        {1.7976931348623157e308, "179 TTTTT", "180 TTTTT", "179 TTTTT"},
        {-12345, "-12.3 K", "-12.4 K", "-12345"},  // below 1000: whole, negative ones too
        {-2.5, "-2.5", "-2.5", "-3"},
        {-5.678, "-5.678", "-5.678", "-6"},        // negative small numbers are not rounded
        {-0.0001, "0", "0", "-1"},
        {1e-300, "0", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScientificNotation::ShowPossession(c.Value), c.Possession) << c.Value;
        EXPECT_EQ(ScientificNotation::ShowPrice(c.Value), c.Price) << c.Value;
        EXPECT_EQ(ScientificNotation::ShowResourcePossession(c.Value), c.Resource) << c.Value;
    }
}

TEST(ScientificNotation, MathRoundingCarriesIntoTheNextSuffix) {
    // 999600 is 999.6 K, which rounds to 1000 K and so moves on to 1 M, unlike the price form. The
    // halves go away from zero: 12.5 becomes 13 and -12.5 becomes -13.
    EXPECT_EQ(ScientificNotation::ToShortString(999600, RoundType::Math), "1 M");
    EXPECT_EQ(ScientificNotation::ToShortString(12500, RoundType::Math), "13 K");
    EXPECT_EQ(ScientificNotation::ToShortString(-12500, RoundType::Math), "-13 K");
}

TEST(ScientificNotation, NonFiniteValuesAreWrittenNotComputed) {
    EXPECT_EQ(ScientificNotation::ShowPossession(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(ScientificNotation::ShowPrice(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(ScientificNotation::ShowResourcePossession(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(ScientificNotation, Suffixes) {
    // The number is the power of 1000. Double letters run from 5 (AA) to 30 (ZZ), 26 in all,
    // triple ones from 31 to 56, and 57 starts four letters.
    const std::pair<int, const char*> cases[] = {{1, "K"},  {2, "M"},   {3, "B"},    {4, "T"},   {5, "AA"},
                                                 {6, "BB"}, {30, "ZZ"}, {31, "AAA"}, {56, "ZZZ"}, {57, "AAAA"}};
    for (const auto& [kilocount, want] : cases) EXPECT_EQ(ScientificNotation::GenerateSymbol(kilocount), want) << kilocount;
    // Power 0 is a value below 1000, which has no suffix, so asking for one throws.
    EXPECT_THROW(ScientificNotation::GenerateSymbol(0), platform::ArgumentOutOfRangeException);
}
