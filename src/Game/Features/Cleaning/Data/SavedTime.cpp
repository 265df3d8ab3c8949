/*
 * Turns date-times and time spans into the profile's text and back. The writers split a
 * microsecond count into calendar or clock fields and print them at fixed widths. The readers walk
 * the text once with a shared position that the small helpers move forward, and give up at the
 * first piece that does not fit. Range checks come after parsing, so a well-shaped but impossible
 * value also ends as nullopt.
 */
#include "Game/Features/Cleaning/Data/SavedTime.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Game::SavedTime {

using namespace std::chrono;

namespace {

// Reads a run of digits at pos (at most maxDigits); false when there is none.
bool Digits(const std::string& text, size_t& pos, size_t maxDigits, long long& value, size_t* count = nullptr) {
    // The cap keeps the accumulated value small and leaves further digits for the caller to reject
    // or read. Fewer digits than the cap are enough, so "5" passes where two are allowed.
    size_t n = 0;
    value = 0;
    while (pos < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    if (count) *count = n;
    return n > 0;
}

// The position moves only on a match, so a failed call can also serve as a test for an optional
// character.
bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// ".fffffff" in ticks of 100 ns, as microseconds; absent: 0.
bool Fraction(const std::string& text, size_t& pos, microseconds& out) {
    out = microseconds(0);
    if (pos >= text.size() || text[pos] != '.') return true;
    ++pos;
    long long digits = 0;
    size_t count = 0;
    if (!Digits(text, pos, 7, digits, &count)) return false;
    // Pads a short fraction to seven digits so that its place value is right: ".5" reads as 5,
    // becomes 5000000 ticks and then 500000 microseconds. The division drops the seventh digit.
    for (size_t i = count; i < 7; ++i) digits *= 10;
    out = microseconds(digits / 10);
    return true;
}

} // namespace

std::string WriteDateTime(Helpers::DateTime value) {
    // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970 as
    // well.
    const auto ms = floor<milliseconds>(value);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{ms - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
    return buffer;
}

std::optional<Helpers::DateTime> ReadDateTime(const std::string& text) {
    size_t pos = 0;
    long long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, d) || !Expect(text, pos, 'T') || !Digits(text, pos, 2, h) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, mi) || !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return std::nullopt;
    microseconds fraction{};
    if (!Fraction(text, pos, fraction)) return std::nullopt;
    // The zone designator is accepted and not applied.
    if (pos < text.size() && text[pos] != 'Z' && text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const year_month_day ymd{year(static_cast<int>(y)), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // The calendar check turns away dates such as 30 February, which would otherwise be converted
    // to some other day.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return Helpers::DateTime(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(s) + fraction;
}

std::string WriteTimeSpan(Helpers::TimeSpan value) {
    // The sign is taken off first so that the remainders below are non-negative; it is printed
    // once, in front of the whole span.
    const bool negative = value < Helpers::TimeSpan::zero();
    long long rest = negative ? -value.count() : value.count();
    const long long dayCount = rest / 86'400'000'000LL;
    rest %= 86'400'000'000LL;
    const long long h = rest / 3'600'000'000LL;
    rest %= 3'600'000'000LL;
    const long long m = rest / 60'000'000LL;
    rest %= 60'000'000LL;
    const long long s = rest / 1'000'000LL;
    const long long micro = rest % 1'000'000LL;
    char days[32] = "";
    if (dayCount > 0) std::snprintf(days, sizeof days, "%lld.", dayCount);
    char fraction[16] = "";
    // Microseconds times ten give the seven-digit tick form: 93784500000 microseconds come out as
    // "1.02:03:04.5000000".
    if (micro != 0) std::snprintf(fraction, sizeof fraction, ".%07lld", micro * 10);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s%s%02lld:%02lld:%02lld%s", negative ? "-" : "", days, h, m, s, fraction);
    return buffer;
}

std::optional<Helpers::TimeSpan> ReadTimeSpan(const std::string& text) {
    size_t pos = 0;
    const bool negative = Expect(text, pos, '-');
    long long first = 0, h = 0, m = 0, s = 0, dayCount = 0;
    if (!Digits(text, pos, 9, first)) return std::nullopt;
    // The first number is days or hours, and only the character after it tells which: "1.02:00:00"
    // gives 1 day and 2 hours, "00:30:00" gives 0 hours. Hours above 23 without a day part are
    // refused below.
    if (Expect(text, pos, '.')) {
        dayCount = first;
        if (!Digits(text, pos, 2, h)) return std::nullopt;
    } else {
        h = first;
    }
    if (!Expect(text, pos, ':') || !Digits(text, pos, 2, m) || !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return std::nullopt;
    microseconds fraction{};
    if (!Fraction(text, pos, fraction) || pos != text.size() || h > 23 || m > 59 || s > 59) return std::nullopt;
    const Helpers::TimeSpan span = hours(dayCount * 24 + h) + minutes(m) + seconds(s) + fraction;
    return negative ? -span : span;
}

} // namespace Game::SavedTime
