/*
 * Fills templates such as "{0,8:F2}" with strings, bools and numbers. FormatArgs copies the
 * literal runs and hands each item to FormatValue, which branches by kind into the integer and the
 * real path. Plain, decimal and hexadecimal integers are written directly; other finite numbers
 * become a Number, which a standard letter format or a custom mask rounds and then writes. All
 * output of a call goes into one Sink, so a failed item can be cut back to where it began. Such an
 * item is logged and left as written, and the rest of the template still gets formatted.
 */
#include "Helpers/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Log/Log.h"

namespace Helpers {

namespace {

// The logger is built on first use, so it does not depend on the order in which static objects are
// initialised.
const platform::Logger& Logger() {
    static const platform::Logger log = platform::Log::ForContext("Format");
    return log;
}

// Digits a double (a float) carries into formatting, and the wider count "G16".."G99" and
// "E15".."E99" ("G8".., "E7".. for a float) ask for.
constexpr int DoubleDigits = 15;
// Seventeen significant digits tell any two doubles apart and nine any two floats; the shorter
// defaults hide binary noise, so 0.1 prints as 0.1.
constexpr int DoubleWideDigits = 17;
constexpr int FloatDigits = 7;
constexpr int FloatWideDigits = 9;

// The text being built: on the stack while short, so that a call allocates only its result.
class Sink {
public:
    void Put(char c) {
        if (_heap) {
            _spill.push_back(c);
        } else if (_size < InlineCapacity) {
            _inline[_size++] = c;
        } else {
            Spill(1);
            _spill.push_back(c);
        }
    }
    // A piece that does not fit is not split: the text so far moves to the heap first and the
    // whole piece is appended there.
    void Put(std::string_view s) {
        if (_heap) {
            _spill.append(s);
        } else if (_size + s.size() <= InlineCapacity) {
            std::memcpy(_inline + _size, s.data(), s.size());
            _size += s.size();
        } else {
            Spill(s.size());
            _spill.append(s);
        }
    }
    void Put(size_t count, char c) {
        for (size_t i = 0; i < count; ++i) Put(c);
    }
    size_t Size() const { return _heap ? _spill.size() : _size; }
    char* Data() { return _heap ? _spill.data() : _inline; }
    // For shrinking only: growing the inline text this way would expose characters that were never
    // written.
    void Truncate(size_t size) {
        if (_heap) _spill.resize(size);
        else _size = size;
    }
    // Pads the text written since `start` to `width` characters, on the left when `right`.
    void Align(size_t start, size_t width, bool right) {
        size_t written = Size() - start;
        if (written >= width) return;
        // The blanks go in at the end and are then rotated to the front if needed: "ab" at width 5
        // becomes "ab" plus three blanks, then three blanks plus "ab". Data() is read after this
        // call because Put may have moved the text to the heap.
        Put(width - written, ' ');
        if (right) std::rotate(Data() + start, Data() + start + written, Data() + Size());
    }
    // Call it once, at the end: a spilled text is moved out of the sink.
    std::string Take() { return _heap ? std::move(_spill) : std::string(_inline, _size); }

private:
    static constexpr size_t InlineCapacity = 400;
    void Spill(size_t more) {
        // Reserving before the copy makes one allocation serve both the old text and the piece
        // about to be added. The flag is set last, since from then on Size and Data read the heap
        // string.
        _spill.reserve(2 * (_size + more));
        _spill.assign(_inline, _size);
        _heap = true;
    }
    char _inline[InlineCapacity];
    size_t _size = 0;
    std::string _spill;
    bool _heap = false;
};

// A value as significant decimal digits: value = 0.Digits x 10^Scale. No trailing zeros;
// no digits at all for zero.
struct Number {
    // 1234.5 is "12345" with Scale 4, 0.05 is "5" with Scale -1, and 100 is "1" with Scale 3. The
    // digits end with a zero byte, which the writers take as "from here on, zeros".
    char Digits[32] = {};
    int Scale = 0;
    bool Negative = false;
    int Precision = DoubleDigits;  // what the general form writes at most
};

// The exact decimal expansion of a double decides a would-be tie (at most 767 significant
// digits); needed about once in a thousand conversions.
[[gnu::noinline]] bool ExactDigitAtLeastFive(double magnitude, int position) {
    char buf[800];
    // With 780 decimals, more than any double has, the text is exact and the digit looked up has
    // not been rounded itself.
    std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 780);
    // The text reads "d.ddd", so each digit after the first sits one place further on, behind the
    // point.
    return buf[position == 0 ? 0 : position + 1] >= '5';
}

// `precision` significant digits of a finite double, rounded half away from zero on its
// exact binary value. Negative zero is zero.
void DoubleToNumber(double v, int precision, Number& n) {
    n = Number{};
    n.Precision = precision;
    // Zero keeps the empty number with Scale 0 and no sign, so negative zero prints without a
    // minus.
    if (v == 0) return;
    n.Negative = v < 0;
    const double magnitude = std::fabs(v);
    // Three guard digits, correctly rounded: only a "500" tail can hide which side of the
    // tie the exact value lies on.
    char buf[48];
    // The count given here is of digits after the point; with the one before it, that makes
    // precision + 3 in all.
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision + 2);
    char digits[24];
    int count = 0;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    const bool negativeExponent = p + 1 < r.ptr && p[1] == '-';
    // The parse starts after both the "e" and the sign because from_chars does not accept a plus.
    std::from_chars(p + 2, r.ptr, exponent);
    if (negativeExponent) exponent = -exponent;
    bool up;
    // A tail of "500" may be an exact half or something just below it that was rounded up, so the
    // exact digit is looked up. Any other tail is settled by its first digit.
    if (digits[precision] == '5' && digits[precision + 1] == '0' && digits[precision + 2] == '0')
        up = ExactDigitAtLeastFive(magnitude, precision);
    else
        up = digits[precision] >= '5';
    int length = precision;
    if (up) {
        // Nines that carry are dropped, not turned into zeros, since trailing zeros are not
        // stored. With three digits, 1.996 becomes "2"; 9.996 has nothing but nines, so it becomes
        // "1" with the exponent raised by one.
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9') --i;
        if (i < 0) {
            digits[0] = '1';
            length = 1;
            ++exponent;
        } else {
            ++digits[i];
            length = i + 1;
        }
    }
    while (length > 0 && digits[length - 1] == '0') --length;
    std::memcpy(n.Digits, digits, static_cast<size_t>(length));
    n.Digits[length] = 0;
    // The scientific form has one digit before the point and Number has none, hence the one more:
    // 1.2345e3 gets Scale 4.
    n.Scale = exponent + 1;
}

void IntegerToNumber(bool negative, uint64_t magnitude, int precision, Number& n) {
    n = Number{};
    n.Precision = precision;
    if (magnitude == 0) return;
    n.Negative = negative;
    auto r = std::to_chars(n.Digits, n.Digits + sizeof n.Digits, magnitude);
    int length = static_cast<int>(r.ptr - n.Digits);
    // Taken before the trailing zeros go, so that 1200 becomes "12" but keeps Scale 4. Zero
    // returned earlier, because to_chars would have written a "0" where Number wants no digits.
    n.Scale = length;
    while (length > 0 && n.Digits[length - 1] == '0') --length;
    n.Digits[length] = 0;
}

// Keeps `pos` digits, rounding half away from zero; a value that rounds to zero loses its sign.
void RoundNumber(Number& n, int pos) {
    char* dig = n.Digits;
    int i = 0;
    while (i < pos && dig[i] != 0) ++i;
    // At pos 0 the first digit decides between zero and one unit: 0.6 without decimals has Scale 0
    // and becomes "1" with Scale 1. A negative pos never equals i, so the value falls through to
    // zero. If the digits end before pos, nothing is rounded.
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++n.Scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    // Scale is reset as well, so that a zero looks the same to the writers whatever it was rounded
    // from.
    if (i == 0) {
        n.Scale = 0;
        n.Negative = false;
    }
    dig[i] = 0;
}

// minDigits only pads: an exponent of 4 gives "E+004" at three digits and "E+04" at two, and a
// longer exponent is written in full. A minus is written whether or not positiveSign is set.
void FormatExponent(Sink& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.Put(expChar);
    if (value < 0) {
        out.Put('-');
        value = -value;
    } else if (positiveSign) {
        out.Put('+');
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int length = static_cast<int>(r.ptr - buf);
    if (length < minDigits) out.Put(static_cast<size_t>(minDigits - length), '0');
    out.Put(std::string_view(buf, static_cast<size_t>(length)));
}

// Expects a number already rounded to `decimals`, as digits beyond them are simply not written.
// Places past the stored digits become zeros, so "12" with Scale 4 prints 1200.
void FormatFixed(Sink& out, const Number& n, int decimals, bool group) {
    int digPos = n.Scale;
    const char* dig = n.Digits;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) {
            out.Put(*dig != 0 ? *dig++ : '0');
            // A comma follows when the integer digits still to come are a multiple of three: in
            // 1234567 after the 1, with six left, and after the 4, with three left.
            if (group && digPos > 1 && (digPos - 1) % 3 == 0) out.Put(',');
        }
    } else {
        out.Put('0');
    }
    if (decimals > 0) {
        out.Put('.');
        // A negative Scale means zeros between the point and the first digit: 0.05 has Scale -1
        // and gets one.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.Put(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out.Put(*dig != 0 ? *dig++ : '0');
    }
}

// `digits` counts the one before the point too, so a precision of 0 arrives as 1 and writes no
// point.
void FormatScientific(Sink& out, const Number& n, int digits, char expChar) {
    const char* dig = n.Digits;
    out.Put(*dig != 0 ? *dig++ : '0');
    if (digits != 1) out.Put('.');
    while (--digits > 0) out.Put(*dig != 0 ? *dig++ : '0');
    // Zero has Scale 0, which would give an exponent of -1, so it is handled apart.
    FormatExponent(out, n.Digits[0] == 0 ? 0 : n.Scale - 1, expChar, 3, true);
}

void FormatGeneral(Sink& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.Scale;
    bool scientific = false;
    // Plain notation holds from 0.0001, with Scale -3, up to maxDigits integer digits. Beyond that
    // 0.00001 prints as 1E-05, and 123456 under "G3" as 1.23E+05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = n.Digits;
    if (digPos > 0) {
        do {
            out.Put(*dig != 0 ? *dig++ : '0');
        } while (--digPos > 0);
    } else {
        out.Put('0');
    }
    if (*dig != 0 || digPos < 0) {
        out.Put('.');
        for (; digPos < 0; ++digPos) out.Put('0');
        while (*dig != 0) out.Put(*dig++);
    }
    if (scientific) FormatExponent(out, n.Scale - 1, expChar, 2, true);
}

// The standard formats shared by every number kind.
bool StandardFormat(Sink& out, Number& n, char format, int precision) {
    switch (format) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        if (precision < 0) precision = 2;
        // Scale + precision is the number of significant digits down to the last decimal: 1234.567
        // under "F2" keeps 4 + 2 and gives 1234.57. The sign is tested after rounding, which
        // clears it for zero, so -0.001 prints 0.00.
        RoundNumber(n, n.Scale + precision);
        if (n.Negative) out.Put('-');
        FormatFixed(out, n, precision, format == 'N' || format == 'n');
        return true;
    }
    case 'E':
    case 'e': {
        if (precision < 0) precision = 6;
        // The precision counts decimals, while rounding and writing need the digit before the
        // point as well.
        ++precision;
        RoundNumber(n, precision);
        if (n.Negative) out.Put('-');
        FormatScientific(out, n, precision, format);
        return true;
    }
    case 'G':
    case 'g': {
        if (precision < 1) precision = n.Precision;
        RoundNumber(n, precision);
        if (n.Negative) out.Put('-');
        FormatGeneral(out, n, precision, format == 'G' ? 'E' : 'e');
        return true;
    }
    case 'P':
    case 'p': {
        if (precision < 0) precision = 2;
        // Moving the scale multiplies by 100 without touching the digits: 0.256 has Scale 0, gets
        // 2 and prints as 25.60 %.
        n.Scale += 2;
        RoundNumber(n, n.Scale + precision);
        if (n.Negative) out.Put('-');
        FormatFixed(out, n, precision, true);
        out.Put(" %");
        return true;
    }
    default:
        return false;
    }
}

// The section of a custom mask for a value: 0 positive, 1 negative, 2 zero. A missing or
// empty section falls back to the first.
size_t FindSection(std::string_view format, int section) {
    // The result is an offset into the mask. In "0;(0);none" a negative value starts after the
    // first semicolon and a zero after the second. Semicolons in quotes or after a backslash do
    // not count as separators.
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        switch (ch) {
        case '\'':
        case '"':
            while (src < format.size() && format[src++] != ch) {
            }
            break;
        case '\\':
            if (src < format.size()) ++src;
            break;
        case ';':
            if (--section != 0) break;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        default:
            break;
        }
    }
    return 0;
}

constexpr std::string_view PerMille = "\xE2\x80\xB0";

bool IsPerMille(std::string_view format, size_t at) { return format.substr(at, PerMille.size()) == PerMille; }

// Custom masks: "0" digit or zero, "#" digit, "." decimal point, "," groups (or, right
// before the point, divides by 1000 each), "%" and per mille scale the value, "E0" /
// "E+0" / "E-0" exponent, '...' "..." and \c literals, ";" separates the sections.
void CustomFormat(Sink& out, Number& number, std::string_view format) {
    const size_t len = format.size();
    size_t section = FindSection(format, number.Digits[0] == 0 ? 2 : number.Negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    // This pass measures the section without writing. It is repeated at most once, when rounding
    // gives zero and the mask has another section for that; by then the number has no digits, so
    // the second pass ends the loop.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        char ch;
        while (src < len && (ch = format[src++]) != ';') {
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts only after a digit place and before the point. Commas side by
                // side are counted together; one at a later place shows that the earlier ones were
                // group separators.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < len && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < len) ++src;
                break;
            case 'E':
            case 'e':
                // An "E" is an exponent only when a zero follows, directly or after a sign;
                // otherwise it is literal text.
                if ((src < len && format[src] == '0') ||
                    (src + 1 < len && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                    while (++src < len && format[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                if (ch == PerMille[0] && IsPerMille(format, src - 1)) {
                    scaleAdjust += 3;
                    src += PerMille.size() - 1;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point scale: "0,," takes 6 off the scale and shows 12000000
            // as 12. In "#,##0" the comma stands earlier and turns on grouping.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (number.Digits[0] != 0) {
            number.Scale += scaleAdjust;
            // A scientific mask keeps as many significant digits as it has places. Otherwise the
            // decimals of the mask decide: "0.00" keeps 4 + 3 - 1 = 6 digits of 1234.567.
            RoundNumber(number, scientific ? digitCount : number.Scale + digitCount - decimalPos);
            if (number.Digits[0] == 0) {
                // Rounded to zero: the zero section, or the first one.
                size_t zero = FindSection(format, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            number.Negative = false;
            number.Scale = 0;
        }
        break;
    }

    // Both become distances from the point: the integer places that must be filled, and minus the
    // decimals that must be. "#,##0.0#" gives 1 and -1, so at least one digit stands on each side.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place about to be written, counted down to 0 at the point. adjust compares
        // the value's integer digits with the mask's places: 12345 in "0" has 4 too many, and 5 in
        // "000" has 2 too few.
        digPos = std::max(number.Scale, decimalPos);
        adjust = number.Scale - decimalPos;
    }
    // The highest group boundary (digits to its right) still to be written; 0 for none.
    int nextGroup = 0;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        // Ends at the largest multiple of three below the digit count: seven digits give 6, and
        // three digits give none.
        for (int at = 3; numDigits > at; at += 3) nextGroup = at;
    }
    auto putDigit = [&](char c) {
        out.Put(c);
        // digPos still names the digit just written, so callers must lower it after this call, not
        // before.
        if (thousandSeps && digPos > 1 && nextGroup > 0 && digPos == nextGroup + 1) {
            out.Put(',');
            nextGroup -= 3;
        }
    };

    // The sign goes first, before any literal text of the mask.
    if (number.Negative && section == 0) out.Put('-');
    bool decimalWritten = false;
    const char* cur = number.Digits;
    size_t src = section;
    char ch;
    while (src < len && (ch = format[src++]) != ';') {
        // 12345 in "0-0" prints 1234-5: the three surplus digits come out at the first place. The
        // point is in the test for masks such as ".00", which have no integer place to trigger
        // this.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than the mask has places: all of them go in front.
            for (; adjust > 0; --adjust, --digPos) putDigit(*cur != 0 ? *cur++ : '0');
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            // The value has no digit this far left, so the place shows a zero or nothing: 5 in
            // "#00" prints 05.
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : 0;
            } else {
                // Once the digits run out, zeros continue only as far as the last "0" of the mask:
                // in "0.0#" the value 1 prints as 1.0.
                c = *cur != 0 ? *cur++ : digPos > lastDigit ? '0' : 0;
            }
            if (c != 0) putDigit(c);
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point needs either a decimal the mask demands or digits left to show, so 5 in
            // "0.##" prints without one.
            if (lastDigit < 0 || (decimalPos < digitCount && *cur != 0)) {
                out.Put('.');
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < len && format[src] != ch) out.Put(format[src++]);
            if (src < len) ++src;
            break;
        case '\\':
            if (src < len) out.Put(format[src++]);
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out.Put(ch);
                if (src < len && (format[src] == '+' || format[src] == '-')) out.Put(format[src++]);
                while (src < len && format[src] == '0') out.Put(format[src++]);
                break;
            }
            bool positiveSign = false;
            int zeros = 0;
            if (src < len && format[src] == '0') {
                ++zeros;
            } else if (src + 1 < len && format[src] == '+' && format[src + 1] == '0') {
                positiveSign = true;
            } else if (!(src + 1 < len && format[src] == '-' && format[src + 1] == '0')) {
                out.Put(ch);
                break;
            }
            while (++src < len && format[src] == '0') ++zeros;
            // The places before the point take their share of the scale: 12345 in "0.00E+00" has
            // Scale 5 and one such place, which gives 1.23E+04.
            FormatExponent(out, number.Digits[0] == 0 ? 0 : number.Scale - decimalPos, ch, std::min(zeros, 10),
                           positiveSign);
            // Only the first exponent is a number; a later "E" in the section is copied as text.
            scientific = false;
            break;
        }
        default:
            out.Put(ch);  // "%" and per mille stand as written
            break;
        }
    }
}

// A standard format is a letter and at most two digits of precision ("F2", "G", "x8").
// Returns the letter, or 0 for a custom mask.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    precision = -1;
    // An item without a format takes the general form.
    if (format.empty()) return 'G';
    const char ch = format[0];
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return 0;
    size_t p = 1;
    if (p < format.size() && format[p] >= '0' && format[p] <= '9') {
        int n = format[p++] - '0';
        while (p < format.size() && format[p] >= '0' && format[p] <= '9') {
            n = n * 10 + (format[p++] - '0');
            // Stops at two significant digits. Whatever is left over fails the length test below,
            // which makes the whole text a custom mask.
            if (n >= 10) break;
        }
        precision = n;
    }
    return p == format.size() ? ch : 0;
}

void PutPadded(Sink& out, std::string_view digits, int minDigits) {
    // A precision that was not given is -1 and pads nothing.
    if (static_cast<int>(digits.size()) < minDigits) out.Put(static_cast<size_t>(minDigits) - digits.size(), '0');
    out.Put(digits);
}

bool FormatInteger(Sink& out, bool negative, uint64_t magnitude, uint64_t bits, int width, std::string_view format) {
    int precision;
    const char fmt = ParseFormatSpecifier(format, precision);
    // Clearing this bit turns an ASCII lower-case letter into upper case; a mask's 0 stays 0.
    const char upper = static_cast<char>(fmt & ~0x20);
    char buf[32];
    // For these the precision is a least count of digits, not a rounding: -5 under "D3" prints
    // -005, with the sign outside the padding.
    if ((upper == 'G' && precision < 1) || upper == 'D') {
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        if (negative) out.Put('-');
        PutPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), precision);
        return true;
    }
    if (upper == 'X') {
        // Hexadecimal shows the bit pattern at the argument's own width, so a 32-bit -1 is
        // FFFFFFFF and not sixteen digits. A shift by 64 is undefined, hence the test.
        if (width < 64) bits &= (uint64_t{1} << width) - 1;
        auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
        if (fmt == 'X')
            for (char* c = buf; c < r.ptr; ++c)
                if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
        PutPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), precision);
        return true;
    }
    // The general form of an integer never drops digits (it took the path above), so the
    // precision is only the widest count of digits.
    Number n;
    IntegerToNumber(negative, magnitude, 20, n);
    if (fmt == 0) {
        CustomFormat(out, n, format);
        return true;
    }
    return StandardFormat(out, n, fmt, precision);
}

bool FormatReal(Sink& out, double v, bool single, std::string_view format) {
    // NaN and the infinities have no digits, so they are settled before the format is read and no
    // format can make them fail.
    if (std::isnan(v)) {
        out.Put("NaN");
        return true;
    }
    if (std::isinf(v)) {
        out.Put(v > 0 ? "Infinity" : "-Infinity");
        return true;
    }
    int precision;
    const char fmt = ParseFormatSpecifier(format, precision);
    const char upper = static_cast<char>(fmt & ~0x20);
    // A float arrives widened to double, and its shorter digit count hides the noise: 0.1f prints
    // 0.1, while "G9" shows 0.100000001. "E" counts decimals only, so its limit below is one
    // lower.
    int digits = single ? FloatDigits : DoubleDigits;
    if ((upper == 'E' && precision > digits - 1) || (upper == 'G' && precision > digits))
        digits = single ? FloatWideDigits : DoubleWideDigits;
    Number n;
    DoubleToNumber(v, digits, n);
    if (fmt == 0) {
        CustomFormat(out, n, format);
        return true;
    }
    return StandardFormat(out, n, fmt, precision);
}

bool FormatValue(Sink& out, const FormatArg& value, std::string_view format) {
    using Kind = FormatArg::Kind;
    switch (value.GetKind()) {
    case Kind::String:
        // Strings and bools ignore the format and cannot fail on it.
        out.Put(value.String());
        return true;
    case Kind::Bool:
        out.Put(value.Bool() ? "True" : "False");
        return true;
    case Kind::Signed: {
        const int64_t v = value.Signed();
        // Negating in unsigned arithmetic is defined even for the smallest 64-bit value, whose
        // magnitude does not fit a signed one.
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return FormatInteger(out, v < 0, magnitude, static_cast<uint64_t>(v), value.Bits(), format);
    }
    case Kind::Unsigned:
        return FormatInteger(out, false, value.Unsigned(), value.Unsigned(), value.Bits(), format);
    case Kind::Float:
    case Kind::Double:
        return FormatReal(out, value.Real(), value.GetKind() == Kind::Float, format);
    }
    return false;
}

} // namespace

// On failure `out` keeps its old content, because the text is built in a separate sink.
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out) {
    Sink sink;
    if (!FormatValue(sink, value, format)) return false;
    out = sink.Take();
    return true;
}

std::string FormatArgs(std::string_view text, std::span<const FormatArg> args) {
    Sink out;
    size_t i = 0;
    auto bad = [&](size_t start, size_t end, const char* why) {
        out.Put(text.substr(start, end - start));
        Logger().Warning("Format item {item} left as written ({reason}) in {text}",
                         std::string(text.substr(start, end - start)), why, std::string(text));
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out.Put('}');
                i += 2;
            } else {
                bad(i, i + 1, "unmatched brace");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            // Literal text is copied as one run up to the next brace, not character by character.
            size_t next = text.find_first_of("{}", i);
            if (next == std::string_view::npos) next = text.size();
            out.Put(text.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out.Put('{');
            i += 2;
            continue;
        }
        size_t start = i;
        // The first closing brace ends the item, so a format cannot contain one, not even doubled.
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad(start, text.size(), "no closing brace");
            break;
        }
        std::string_view item = text.substr(i + 1, close - i - 1);
        // Moved on before any check, so each failure below can report start to i as the whole item
        // and carry on behind it.
        i = close + 1;
        // Split at the colon before looking for a comma, so the comma in "{0:#,##0}" belongs to
        // the mask and not to an alignment.
        auto colon = item.find(':');
        std::string_view head = item.substr(0, colon);
        std::string_view format = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        if (format.find('{') != std::string_view::npos) {
            bad(start, i, "malformed");
            continue;
        }
        auto comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole text must be used up, which turns down "0x" or "1 2"; a minus fails too, since
        // the index is unsigned.
        if (indexText.empty() || ec != std::errc() || p != indexText.data() + indexText.size()) {
            bad(start, i, "malformed");
            continue;
        }
        if (index >= args.size()) {
            bad(start, i, "no such argument");
            continue;
        }
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view a = head.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            auto [ap, aec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            // The limit on the width keeps a template from asking for huge padding.
            if (a.empty() || aec != std::errc() || ap != a.data() + a.size() || std::abs(alignment) > 1000) {
                bad(start, i, "malformed");
                continue;
            }
        }
        const size_t valueStart = out.Size();
        if (!FormatValue(out, args[index], format)) {
            // Drops whatever the failed format already wrote, so that only the item's own text
            // remains.
            out.Truncate(valueStart);
            bad(start, i, "format does not apply to the value");
            continue;
        }
        // A positive alignment puts the value on the right, a negative one on the left, and 0 adds
        // nothing.
        out.Align(valueStart, static_cast<size_t>(std::abs(alignment)), alignment > 0);
    }
    return out.Take();
}

} // namespace Helpers
