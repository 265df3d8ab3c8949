#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Helpers/Format.h"

using Helpers::Format;

TEST(Format, ItemsFormatsAndAlignment) {
    struct Case {
        std::string Got;
        const char* Want;
    };
    const Case cases[] = {
        {Format("{0} of {1}", 3, 10), "3 of 10"},
        {Format("{1:00}:{0:00}", 5, 7), "07:05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:F0}", 12.5), "13"},
        {Format("{0:F0}", -12.5), "-13"},
        {Format("{0:F0}", 0.4), "0"},
        {Format("{0:F0}", -0.4), "0"},
        {Format("{0:F2}", 1.005), "1.00"},  // 1.005 is just below in binary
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
        {Format("{0} {1}", true, "text"), "True text"},
        {Format("{0:F2}", "text"), "text"},
        {Format("{{0}} {0}", 1), "{0} 1"},
        {Format("no items"), "no items"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want);
}

TEST(Format, BadItemsStayAsWrittenAndNeverThrow) {
    struct Case {
        std::string Got;
        const char* Want;
    };
    const Case cases[] = {
        {Format("a {1} b", 5), "a {1} b"},        // past the arguments
        {Format("a {0} b"), "a {0} b"},
        {Format("{x} {0}", 1), "{x} 1"},
        {Format("{-1}", 1), "{-1}"},
        {Format("{0", 1), "{0"},
        {Format("50} {0}", 1), "50} 1"},
        {Format("{0:D2}", 1.5), "{0:D2}"},        // D takes integers only
        {Format("{0:Q}", 1), "{0:Q}"},
        {Format("{0,x}", 1), "{0,x}"},
        {Format("{99999999999999999999}", 1), "{99999999999999999999}"},
        {Format("{}", 1), "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want);
}
