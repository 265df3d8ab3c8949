/*
 * Checks a set of small helpers: time conversion and hour slots, colour and hex text, SHA-256,
 * byte counts, clamping, flags and scroll positions. The tests share no state and can run in any
 * order. Most feed a table of inputs and expected results straight to the helper, with the edges
 * (negative values, type limits, empty input, nothing to scroll) placed beside the ordinary cases.
 */
#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/CryptoHelper.h"
#include "Helpers/NumberExtensions.h"
#include "Helpers/ScrollViewExtensions.h"
#include "Helpers/TimeHelper.h"

using namespace Helpers;

namespace {
// Seconds since the Unix origin for a zero-based day and a time of day. The day is widened before
// the multiplication, so large days do not overflow int. At(3, 10, 30, 15) is 259200 + 37815 =
// 297015.
int64_t At(int day, int h, int m, int s = 0) { return int64_t{day} * 86400 + h * 3600 + m * 60 + s; }
} // namespace

TEST(TimeHelpers, UnixConversionsTruncateTowardZero) {
    using namespace std::chrono;
    // The round trip must be exact to the millisecond on both sides of the origin.
    for (int64_t x : {int64_t{0}, int64_t{-1}, int64_t{1700000000123}, int64_t{-62135596800000}, int64_t{253402300799999}})
        EXPECT_EQ(DateTimeExtensions::ToUnixMilliseconds(DateTimeExtensions::FromUnixMilliseconds(x)), x);
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(DateTimeExtensions::Origin + milliseconds(999)), 0);
    // Rounding down would give -1 here; truncation gives 0, so the second 0 collects nearly two
    // seconds of moments around the origin.
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(DateTimeExtensions::Origin - milliseconds(999)), 0);
    DateTime t = DateTimeExtensions::FromUnixTimestamp(At(3, 10, 30, 15)) + microseconds(5);
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(DateTimeExtensions::StartOfDay(t)), At(3, 0, 0));
    // The end of the day is its last whole second; the five extra microseconds of t must not
    // survive.
    EXPECT_EQ(DateTimeExtensions::EndOfDay(t), DateTimeExtensions::FromUnixTimestamp(At(3, 23, 59, 59)));
}

TEST(TimeHelpers, HourSlots) {
    const std::vector<int> hours{9, 12, 18};
    struct Case {
        int64_t Now;
        int Minutes;
        int64_t Next;
    };
    // The next slot is strictly later than the moment. Past the last hour it wraps to the first
    // hour of the next day, so day 5 at 19:00 gives day 6 at 9:00. The minutes shift the slots:
    // with 30, the 12:00 slot becomes 12:30 and is still ahead at 12:10.
    const Case next[] = {
        {At(5, 10, 30), 0, At(5, 12, 0)},
        {At(5, 19, 0), 0, At(6, 9, 0)},
        {At(5, 12, 0), 0, At(5, 18, 0)},   // 12:00 is not later than the moment
        {At(5, 12, 10), 30, At(5, 12, 30)},
        {At(5, 8, 59, 59), 0, At(5, 9, 0)},
    };
    for (const Case& c : next) EXPECT_EQ(TimeHelper::GetNextTimeIndex(c.Now, hours, c.Minutes), c.Next) << c.Now;
    EXPECT_EQ(TimeHelper::GetPreviousTimeIndex(At(5, 10, 30), hours), At(5, 9, 0));
    // Before the first hour of the day the search goes back to the last hour of the day before.
    EXPECT_EQ(TimeHelper::GetPreviousTimeIndex(At(5, 8, 0), hours), At(4, 18, 0));
    // Here an exact hit counts, the opposite of the next-slot rule, so at 18:00 sharp the previous
    // slot is 18:00 itself.
    EXPECT_EQ(TimeHelper::GetPreviousTimeIndex(At(5, 18, 0), hours), At(5, 18, 0));
    // Caught by hand because the message is checked as well as the type. One bad hour, 24, spoils
    // the list even though 9 is valid.
    try {
        TimeHelper::GetNextTimeIndex(0, {9, 24});
        ADD_FAILURE();
    } catch (const platform::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "hours must be in range [0..23]");
    }
    // With no hours there is no slot to return, so the call throws.
    EXPECT_THROW(TimeHelper::GetPreviousTimeIndex(0, {}), platform::ArgumentOutOfRangeException);
}

TEST(ColorHelper, HexBothWays) {
    struct Case {
        const char* Hex;
        glm::vec4 Color;
    };
    const Case cases[] = {
        {"FF000080", {1, 0, 0, 128 / 255.0f}},
        {"", {1, 1, 1, 1}},
        {" 00ff00ff ", {0, 1, 0, 1}},
        {"336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},  // six digits: opaque RGB
    };
    // The vectors are compared exactly, so a parsed channel must be the same float as its byte
    // divided by 255.
    for (const Case& c : cases) EXPECT_EQ(ColorHelper::ToColor(c.Hex), c.Color) << c.Hex;
    EXPECT_EQ(ColorHelper::ToHex({1, 1, 1, 1}), "FFFFFFFF");
    // Channels are clamped first: 2 becomes FF and -1 becomes 00. Then 0.5 * 255 = 127.5 rounds up
    // to 80, and 0.2 * 255 = 51 is 33.
    EXPECT_EQ(ColorHelper::ToHex({2, -1, 0.5f, 0.2f}), "FF008033");
    // Refused are a digit outside hex, a leading '#', nine digits, and blanks alone, although
    // blanks around valid digits are accepted.
    for (const char* bad : {"GG000000", "#FF0000", "1FFFFFFFF", "   "})
        EXPECT_THROW(ColorHelper::ToColor(bad), platform::FormatException) << bad;
}

// Digests come back as 64 lower-case hex digits. The last message has 56 bytes; with the marker
// byte and the 8-byte length it no longer fits one 64-byte block, so the padding spills into a
// second.
TEST(CryptoHelper, Sha256) {
    EXPECT_EQ(CryptoHelper::ComputeSHA256(std::string()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(CryptoHelper::ComputeSHA256(std::string("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks of padding.
    EXPECT_EQ(CryptoHelper::ComputeSHA256(std::string("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(NumberExtensions, BytesClampAndFlags) {
    struct Case {
        int64_t Count;
        const char* Text;
    };
    // Units step by 1024 and a fraction is shown only when needed: 1536 / 1024 = 1.5. The
    // magnitude of INT64_MIN, 2^63, does not fit a signed 64-bit value, so plain negation would
    // overflow; 2^63 / 2^60 gives 8.
    const Case cases[] = {{0, "0B"}, {1023, "1023B"}, {1024, "1KB"}, {1536, "1.5KB"}, {1024 * 1024, "1MB"},
                          {-1536, "-1.5KB"}, {INT64_MIN, "-8EB"}};
    for (const Case& c : cases) EXPECT_EQ(LongExtenstions::BytesToString(c.Count), c.Text);
    // One short of 2^64, which rounds to 16 in the printed text.
    EXPECT_EQ(LongExtenstions::BytesToString(UINT64_MAX), "16EB");
    EXPECT_EQ(ObjectExtensions::Clamp(5, 0, 3), 3);
    EXPECT_EQ(ObjectExtensions::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(ObjectExtensions::Clamp(2, 0, 3), 2);
    enum class F { A = 1, B = 2, C = 4 };
    EXPECT_TRUE(EnumExtensions::HasFlags(F(3), F(3)));
    // 3 is A and B, 5 is A and C. Sharing A is not enough: every requested bit has to be set.
    EXPECT_FALSE(EnumExtensions::HasFlags(F(3), F(5)));
    EXPECT_FALSE(EnumExtensions::HasFlags(std::optional<F>(), std::optional<F>(F::A)));
}

TEST(ScrollViewExtensions, PositionsAndContentWithoutRange) {
    // A view of 100 by 50 over content of 300 by 250, scrolled halfway. Horizontally 200 can be
    // scrolled, so the window spans 100 to 200. Centring 150 needs an offset of 150 - 50 = 100,
    // and 100 / 200 = 0.5.
    ScrollMetrics s{100, 50, 300, 250, 0.5f};
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionOfCenterHorizontally(s, 150), 0.5f);
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionOfCenterHorizontally(s, 0), 0.0f);
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionOfVisibilityHorizontally(s, 110, 20), 0.5f);  // already visible
    // Element positions are centres: 20 with width 20 starts at 10, and 10 / 200 = 0.05 brings its
    // left edge just into view.
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionOfVisibilityHorizontally(s, 20, 20), 0.05f);
    bool left = false;
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionToLeftOrRight(s, 110, 20, 0, left), 0.5f);
    // The flag started as false, so true shows that the call wrote it.
    EXPECT_TRUE(left);
    EXPECT_TRUE(ScrollViewExtensions::IsFullyVisible(s, 150, 20));
    EXPECT_FALSE(ScrollViewExtensions::IsVisibleFromTheRight(s, 260, 20));
    auto range = ScrollViewExtensions::CalculateVisibleRangeForElement(s, 0.5f, 50);
    EXPECT_FLOAT_EQ(range.first, 0.3f);
    EXPECT_FLOAT_EQ(range.second, 0.7f);
    // 10 / 2 = 5 rows and 4 / 2 = row 2, measured down from 1 at the top.
    EXPECT_FLOAT_EQ(ScrollViewExtensions::PositionOfRowVertically(10, 2, 4), 1 - 2.0f / 5);

    // Empty or small content: nothing to scroll, and no division by zero.
    ScrollMetrics empty{100, 50, 0, 0, 0};
    EXPECT_EQ(ScrollViewExtensions::PositionOfCenterHorizontally(empty, 10), 0);
    // With nothing to scroll the vertical position rests at 1, while the horizontal one rests at
    // 0.
    EXPECT_EQ(ScrollViewExtensions::PositionOfCenterVertically(empty, 10), 1);
    EXPECT_EQ(ScrollViewExtensions::PositionOfVisibilityHorizontally(empty, 10, 5), 0);
    EXPECT_EQ(ScrollViewExtensions::PositionToLeftOrRight(empty, 10, 5, 1, left), 0);
    auto none = ScrollViewExtensions::CalculateVisibleRangeForElement(empty, 0.5f, 10);
    EXPECT_EQ(none.first, 0.5f);
    EXPECT_EQ(none.second, 0.5f);
    EXPECT_EQ(ScrollViewExtensions::PositionOfRowVertically(0, 3, 0), 1);
    // A divisor of 0 acts like 1 here: 5 rows, row 2.
    EXPECT_EQ(ScrollViewExtensions::PositionOfRowVertically(5, 0, 2), 1 - 2.0f / 5);
}
