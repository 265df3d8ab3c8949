/*
 * Pins down the exact text Format gives for numbered items with an optional width and format. Most
 * tests are tables of calls and expected texts that go through ExpectAll, grouped by item syntax,
 * rounding of doubles, integer digits, custom masks and malformed items. One test builds its long
 * expected text in code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Helpers/Format.h"

using Helpers::Format;

namespace {
// Got is filled while the table is built, so the Format calls of a table have all run before the
// first comparison.
struct Case {
    std::string Got;
    const char* Want;
};

// Rows count from 0 within each table, and a mismatch does not stop the rows after it.
void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.Got, c.Want) << "row " << row;
        ++row;
    }
}
} // namespace

TEST(Format, ItemsFormatsAndAlignment) {
    // The index picks the argument, so "{1:00}:{0:00}" with 5 and 7 writes 7 first. A positive
    // width pads on the left and a negative one on the right, after formatting: 3.14159 as F2 is
    // 3.14, then four spaces bring it to 8. Hex of a negative number shows the bits of its own
    // type, so an int of -1 is eight Fs. A number format on text is ignored.
    ExpectAll({
        {Format("{0} of {1}", 3, 10), "3 of 10"},
        {Format("{1:00}:{0:00}", 5, 7), "07:05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:F0}", 12.5), "13"},
        {Format("{0:F0}", -12.5), "-13"},
        {Format("{0:F0}", 0.4), "0"},
        {Format("{0:F0}", -0.4), "0"},
        {Format("{0:F2}", 7), "7.00"},
        {Format("{0:F}", 2.0 / 3), "0.67"},
        {Format("{0:N2}", 1234.5), "1,234.50"},
        {Format("{0:N0}", -1234567), "-1,234,567"},
        {Format("{0:D3}", 7), "007"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:P1}", 0.125), "12.5 %"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:G3}", 12345.0), "1.23E+04"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", 1e14), "100000000000000"},
        {Format("{0}", 1e-5), "1E-05"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", INFINITY), "Infinity"},
        {Format("{0:F2}", NAN), "NaN"},
        {Format("{0:0.##}", 1.5), "1.5"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:#,0}", 1234567), "1,234,567"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:+0;-0}", -3), "-3"},
        {Format("{0:#' pts'}", 3), "3 pts"},
        {Format("[{0,4}][{1,-3}]", 7, "a"), "[   7][a  ]"},
        {Format("[{0,8:F2}][{1,-6:0.#}]", 3.14159, 1.25), "[    3.14][1.3   ]"},
        {Format("{0} {1}", true, "text"), "True text"},
        {Format("{0:F2}", "text"), "text"},
        {Format("{0} {1}", std::string("owned"), std::string_view("viewed")), "owned viewed"},
        {Format("{{0}} {0}", 1), "{0} 1"},
        {Format("no items"), "no items"},
    });
}

// A double is taken to 15 significant digits, rounded half away from zero, before any format.
TEST(Format, DoublesRoundToFifteenDigitsFirst) {
    // The double nearest 1.005 lies just below it, so rounding it directly to two places would
    // give 1.00. Taken to 15 digits it is 1.00500000000000, a tie, which goes up to 1.01. Two
    // rounding steps can also lift a value: 59.49999999999999 has 16 digits, becomes 59.5 and then
    // 60. A minus sign disappears when the rounded digits are all zero, so -0.004 as F2 is 0.00,
    // while -0.05 as N1 keeps it as -0.1.
    ExpectAll({
        {Format("x{0:0.##}", 1.005), "x1.01"},
        {Format("x{0:0.##}", 2.675), "x2.68"},
        {Format("{0:0.0}", 4.35), "4.4"},
        {Format("{0:0.0}", 0.35), "0.4"},
        {Format("{0:0.0}", 0.25), "0.3"},  // an exact tie goes away from zero
        {Format("{0:00}", 59.49999999999999), "60"},
        {Format("{0:00}", 59.4999999999999), "59"},  // 15 digits already: below the tie
        {Format("{0}", 0.1 + 0.2), "0.3"},
        {Format("{0}", 1234567890123456.8), "1.23456789012346E+15"},
        {Format("{0}", 123456789012345.6), "123456789012346"},
        {Format("{0}", 100000000000000.5), "100000000000001"},  // exact tie at the 16th digit
        {Format("{0}", 100000000000002.5), "100000000000003"},
        {Format("{0}", 100000000000000.49), "100000000000000"},
        {Format("{0}", 0.99999999999999994), "1"},
        {Format("{0}", -0.0), "0"},
        {Format("{0}", 1.7976931348623157e308), "1.79769313486232E+308"},
        {Format("{0}", 4.9406564584124654e-324), "4.94065645841247E-324"},
        {Format("{0:F2}", 1.005), "1.01"},
        {Format("{0:F2}", 2.675), "2.68"},
        {Format("{0:F2}", -0.0), "0.00"},
        {Format("{0:F2}", -0.004), "0.00"},
        {Format("{0:F0}", 0.5), "1"},
        {Format("{0:F0}", -1.5), "-2"},
        {Format("{0:F0}", 1234567890123456.8), "1234567890123460"},
        {Format("{0:F2}", 1e20), "100000000000000000000.00"},
        {Format("{0:F3}", 1e-7), "0.000"},
        {Format("{0:N2}", 999.995), "1,000.00"},
        {Format("{0:N}", 1234567.891), "1,234,567.89"},
        {Format("{0:N1}", -0.05), "-0.1"},
        {Format("{0:P0}", -0.5), "-50 %"},
        {Format("{0:P2}", 0.00005), "0.01 %"},
        {Format("{0:E}", 0.0), "0.000000E+000"},
        {Format("{0:e3}", -1.5e-10), "-1.500e-010"},
        {Format("{0:E14}", 1234567890123456.8), "1.23456789012346E+015"},
        {Format("{0:E16}", 1234567890123456.8), "1.2345678901234568E+015"},  // E15 and up carry 17 digits
        {Format("{0:G2}", 12.5), "13"},
        {Format("{0:G15}", 0.1 + 0.2), "0.3"},
        {Format("{0:G17}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0:G}", 1e15), "1E+15"},
        {Format("{0:g}", 1e-5), "1e-05"},
        {Format("{0:G4}", 0.00012345), "0.0001235"},
        {Format("{0:G3}", -999.5), "-1E+03"},
        {Format("{0}", 1.0f / 3), "0.3333333"},  // a float carries 7 digits
        {Format("{0}", 1e10f), "1E+10"},
        {Format("{0:G9}", 3.4028235e38f), "3.40282347E+38"},
        {Format("{0:F2}", 2.675f), "2.68"},
        {Format("{0}", -INFINITY), "-Infinity"},
        {Format("{0:0.00}", NAN), "NaN"},
    });
}

// Integers keep every digit; nothing goes through a double.
TEST(Format, IntegersUseTheirOwnDigits) {
    // This value has 19 digits, more than a double can hold exactly, so a detour through double
    // would change the last ones.
    constexpr int64_t longMax = std::numeric_limits<int64_t>::max();
    // Percent on the largest value appends two zeros to the digits, a result too big for 64 bits.
    // G3 turns 1225 into 1.225E+03 and rounds the tie up to 1.23E+03, while G5 has room for all
    // four digits. D3 counts digits without the sign, giving -005. The smallest int64_t has no
    // positive counterpart in its type, so plain negation would overflow.
    ExpectAll({
        {Format("{0:G3}", 1225), "1.23E+03"},
        {Format("{0:G3}", 1224), "1.22E+03"},
        {Format("{0:G5}", 1225), "1225"},
        {Format("{0:P0}", longMax), "922,337,203,685,477,580,700 %"},
        {Format("{0:F0}", longMax), "9223372036854775807"},
        {Format("{0:0.00}", longMax), "9223372036854775807.00"},
        {Format("{0:E2}", longMax), "9.22E+018"},
        {Format("{0:E0}", 25), "3E+001"},
        {Format("{0:N0}", std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615"},
        {Format("{0:#,0}", std::numeric_limits<int32_t>::min()), "-2,147,483,648"},
        {Format("{0:D3}", -5), "-005"},
        {Format("{0:D}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Format("{0:X}", int16_t{-1}), "FFFF"},
        {Format("{0:X}", std::numeric_limits<int64_t>::min()), "8000000000000000"},
        {Format("{0:P1}", 0), "0.0 %"},
        {Format("{0:0.0;-0.0;zero}", 0), "zero"},
    });
}

// Custom masks as the runtime reads them, cases from its documented examples.
TEST(Format, CustomMasks) {
    // Each comma at the end of the integer part divides by 1000: "#,##0,," turns 1234567890 into
    // 1234.56789, written as 1,235. The digit places before the point set the exponent: two of
    // them make 0.00012345 into 12.345e-5, rounded to 12.35e-5. E+ writes the sign of a positive
    // exponent and E- leaves it out. Sections go positive, negative, zero, and a negative section
    // supplies its own sign, so -1234 in (##) is (1234).
    ExpectAll({
        {Format("{0:00000}", 123), "00123"},
        {Format("{0:00.00}", 1.2), "01.20"},
        {Format("{0:#,#}", 1234567890), "1,234,567,890"},
        {Format("{0:#,##0,,}", 1234567890), "1,235"},
        {Format("{0:#,,,}", 1234567890), "1"},
        {Format("{0:0,}", 1234.5678), "1"},
        {Format("{0:0,.0}", 1234.5678), "1.2"},
        {Format("{0:#0.##%}", 0.086), "8.6%"},
        {Format("{0:#0.## \xE2\x80\xB0}", 0.00354), "3.54 \xE2\x80\xB0"},
        {Format("{0:0.###E+0}", 86000), "8.6E+4"},
        {Format("{0:0.###E+000}", 86000), "8.6E+004"},
        {Format("{0:0.###E-000}", 86000), "8.6E004"},
        {Format("{0:00.00e-0}", 0.00012345), "12.35e-5"},
        {Format("{0:0E0}", 0.0), "0E0"},
        {Format("{0:0E}", 5), "5E"},  // no exponent digits: a literal letter
        {Format("{0:[##-##-##]}", 123456), "[12-34-56]"},
        {Format("{0:(###) ###-####}", 1234567890LL), "(123) 456-7890"},
        {Format("{0:#}", 0), ""},
        {Format("{0:##;(##)}", -1234), "(1234)"},
        {Format("{0:##;(##);**Zero**}", 0), "**Zero**"},
        {Format("{0:0.0;-0.0;zero}", 0.0), "zero"},
        {Format("{0:0.0;-0.0;zero}", -0.0), "zero"},
        {Format("{0:0.0;-0.0;zero}", -0.04), "zero"},  // rounds to zero: the zero section
        {Format("{0:0.0;(0.0)}", -0.04), "0.0"},       // no zero section: the first one
        {Format("{0:0.0}", -0.04), "0.0"},
        {Format("{0:0;;zero}", -3), "-3"},              // an empty section falls back to the first
        {Format("{0:'$'0}", -5), "-$5"},                // the sign goes before a literal prefix
        {Format("{0:\\#\\#\\# ##0 dollars and \\0\\0 cents \\#\\#\\#}", 123), "### 123 dollars and 00 cents ###"},
        {Format("{0:0' ;x'}", -2), "-2 ;x"},            // a quoted ";" separates nothing
        {Format("{0:\"#\"0}", 7), "#7"},
        {Format("{0:#.0}", 2.46), "2.5"},
        {Format("{0:#.0}", 0.5), ".5"},
        {Format("{0:0.0.0}", 1.25), "1.25"},            // a second point is not echoed
        {Format("{0:0,0.00}", -1234.567), "-1,234.57"},
        {Format("{0:00,000}", 5), "00,005"},
        {Format("{0:0}", 1e20), "100000000000000000000"},
        {Format("{0:#.##}", 1.7976931348623157e-308), ""},
    });
}

// The largest double has 309 integer digits, and percent adds two more, which gives 311.
TEST(Format, LongResultsKeepEveryDigit) {
    // 15 significant digits, then zeros, grouped: more than fits on the stack.
    std::string digits = "179769313486232" + std::string(311 - 15, '0');
    std::string want;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. With 311 digits the first comma comes after two: 17,976.
        if (i > 0 && (digits.size() - i) % 3 == 0) want += ',';
        want += digits[i];
    }
    want += " %";
    EXPECT_EQ(Format("{0:P0}", 1.7976931348623157e308), want);
    // The long filler puts the second item far into the result, where 2.25 still becomes 2.3 with
    // three spaces in front.
    const std::string filler(500, 'a');
    EXPECT_EQ(Format("{0}{1,6:F1}", filler, 2.25), filler + "   2.3");
}

TEST(Format, BadItemsStayAsWrittenAndNeverThrow) {
    // An item that can't be formatted is copied with its braces, and the text after it is still
    // processed: "{x} {0}" gives "{x} 1". Its width is not applied either, so "[{0,5:Q}]" gets no
    // padding. The twenty-digit index is too big for a 64-bit integer and must not wrap round to a
    // valid argument.
    ExpectAll({
        {Format("a {1} b", 5), "a {1} b"},  // past the arguments
        {Format("a {0} b"), "a {0} b"},
        {Format("{x} {0}", 1), "{x} 1"},
        {Format("{-1}", 1), "{-1}"},
        {Format("{0", 1), "{0"},
        {Format("50} {0}", 1), "50} 1"},
        {Format("{0:D2}", 1.5), "{0:D2}"},  // D takes integers only
        {Format("{0:X}", 1.5), "{0:X}"},
        {Format("{0:Q}", 1), "{0:Q}"},
        {Format("{0:Q}", 1.5), "{0:Q}"},
        {Format("[{0,5:Q}]", 1), "[{0,5:Q}]"},
        {Format("{0,x}", 1), "{0,x}"},
        {Format("{99999999999999999999}", 1), "{99999999999999999999}"},
        {Format("{}", 1), "{}"},
    });
}
