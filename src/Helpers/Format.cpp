#include "Helpers/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Log/Log.h"

namespace Helpers {

namespace {

const platform::Logger& Logger() {
    static const platform::Logger log = platform::Log::ForContext("Format");
    return log;
}

// A number as decimal digits: sign, integer digits (no leading zeros but "0"), fraction digits.
struct Digits {
    bool Negative = false;
    std::string Int = "0";
    std::string Frac;
    bool IsZero() const { return Int.find_first_not_of('0') == std::string::npos && Frac.find_first_not_of('0') == std::string::npos; }
};

// Rounds the decimal text of digits at `decimals` fraction digits, half away from zero.
void RoundAt(Digits& d, size_t decimals) {
    if (d.Frac.size() <= decimals) {
        d.Frac.append(decimals - d.Frac.size(), '0');
        return;
    }
    bool up = d.Frac[decimals] >= '5';
    d.Frac.resize(decimals);
    if (!up) return;
    std::string all = d.Int + d.Frac;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[i] == '9') {
            all[i] = '0';
        } else {
            ++all[i];
            break;
        }
    }
    if (i < 0) all.insert(all.begin(), '1');
    d.Int = all.substr(0, all.size() - decimals);
    d.Frac = all.substr(all.size() - decimals);
}

Digits FromInteger(bool negative, uint64_t magnitude) {
    Digits d;
    d.Negative = negative;
    d.Int = std::to_string(magnitude);
    return d;
}

// Exact enough decimal expansion of a finite double, rounded at `decimals`.
Digits FromDouble(double v, size_t decimals) {
    Digits d;
    d.Negative = std::signbit(v);
    double a = std::fabs(v);
    // 30 digits beyond the rounding place decide a tie for any double.
    int precision = static_cast<int>(decimals) + 30;
    std::vector<char> buf(static_cast<size_t>(precision) + 400);
    int n = std::snprintf(buf.data(), buf.size(), "%.*f", precision, a);
    std::string s(buf.data(), static_cast<size_t>(n));
    auto dot = s.find('.');
    d.Int = s.substr(0, dot);
    d.Frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    RoundAt(d, decimals);
    return d;
}

std::string Group(const std::string& intDigits) {
    std::string out;
    size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intDigits[i];
    }
    return out;
}

std::string Render(Digits d, bool group, size_t minInt = 1) {
    if (d.Int.size() < minInt) d.Int.insert(0, minInt - d.Int.size(), '0');
    std::string out = d.Negative && !d.IsZero() ? "-" : "";
    out += group ? Group(d.Int) : d.Int;
    if (!d.Frac.empty()) out += "." + d.Frac;
    return out;
}

// Shortest round-trip text: fixed for exponents -5..14, otherwise d.dddE+XX.
template <class F>
std::string Shortest(F v) {
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    size_t intLen = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intLen) return out + digits + std::string(intLen - digits.size(), '0');
    return out + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

std::string Scientific(double v, int precision, bool upper, int minExponentDigits) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", precision, v);
    std::string s(buf);
    auto e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa = s.substr(0, e);
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%c%0*d", upper ? 'E' : 'e', exponent < 0 ? '-' : '+', minExponentDigits,
                  std::abs(exponent));
    return mantissa + exp;
}

std::string General(double v, int precision, bool upper) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    std::string s(buf);
    auto e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    if (exponent >= precision || exponent < -4) {
        std::string mantissa = s.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "%c%c%02d", upper ? 'E' : 'e', exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + exp;
    }
    Digits d = FromDouble(std::stod(s), static_cast<size_t>(std::max(0, precision - 1 - exponent)));
    while (!d.Frac.empty() && d.Frac.back() == '0') d.Frac.pop_back();
    return Render(d, false);
}

struct Number {
    bool IsInteger = false;
    bool Negative = false;
    uint64_t Magnitude = 0;  // integers
    int Bits = 64;
    int64_t Signed = 0;
    double Real = 0;  // every kind, for the floating formats
    bool IsFloat = false;
    float Single = 0;
};

Digits ToDigits(const Number& n, size_t decimals) {
    if (n.IsInteger) {
        Digits d = FromInteger(n.Negative, n.Magnitude);
        d.Frac.assign(decimals, '0');
        return d;
    }
    return FromDouble(n.Real, decimals);
}

bool ParsePrecision(std::string_view s, int& precision) {
    if (s.empty()) return true;
    if (s.size() > 2) return false;
    precision = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        precision = precision * 10 + (c - '0');
    }
    return true;
}

bool Custom(const Number& n, std::string_view mask, std::string& out) {
    // A second section applies to negative values, written without their sign.
    std::string_view section = mask;
    bool useNegativeSection = false;
    auto semi = mask.find(';');
    if (semi != std::string_view::npos) {
        if (n.Negative && semi + 1 < mask.size()) {
            section = mask.substr(semi + 1);
            useNegativeSection = true;
        } else {
            section = mask.substr(0, semi);
        }
        auto more = section.find(';');
        if (more != std::string_view::npos) section = section.substr(0, more);
    }
    size_t first = section.find_first_of("0#.");
    size_t last = section.find_last_of("0#.");
    std::string prefix, suffix;
    bool percent = false;
    auto literal = [&](std::string_view part, std::string& into) {
        for (size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            if (c == '%') {
                percent = true;
                into += '%';
            } else if (c == '\\' && i + 1 < part.size()) {
                into += part[++i];
            } else if (c == '\'' || c == '"') {
                auto close = part.find(c, i + 1);
                if (close == std::string_view::npos) close = part.size();
                into.append(part.substr(i + 1, close - i - 1));
                i = close;
            } else if (c != ',') {
                into += c;
            }
        }
    };
    if (first == std::string_view::npos) {
        literal(section, prefix);
        out = prefix;
        return true;
    }
    literal(section.substr(0, first), prefix);
    literal(section.substr(last + 1), suffix);
    std::string_view body = section.substr(first, last - first + 1);
    auto dot = body.find('.');
    std::string_view intMask = body.substr(0, dot);
    std::string_view fracMask = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    size_t minInt = 0, minFrac = 0, maxFrac = 0;
    bool group = false;
    bool seenDigit = false;
    for (char c : intMask) {
        if (c == '0' || c == '#') seenDigit = true;
        if (c == ',' && seenDigit) group = true;
    }
    bool zeroSeen = false;
    for (char c : intMask) {
        if (c == '0') zeroSeen = true;
        if (zeroSeen && (c == '0' || c == '#')) ++minInt;
    }
    for (size_t i = 0; i < fracMask.size(); ++i) {
        if (fracMask[i] == '0') minFrac = maxFrac + 1;
        if (fracMask[i] == '0' || fracMask[i] == '#') ++maxFrac;
    }
    if (percent) {
        Number scaled = n;
        scaled.IsInteger = false;
        scaled.Real = n.IsInteger ? (n.Negative ? -static_cast<double>(n.Magnitude) : static_cast<double>(n.Magnitude)) * 100
                                  : n.Real * 100;
        Digits d = ToDigits(scaled, maxFrac);
        while (d.Frac.size() > minFrac && d.Frac.back() == '0') d.Frac.pop_back();
        if (useNegativeSection) d.Negative = false;
        out = prefix + Render(d, group, minInt) + suffix;
    } else {
        Digits d = ToDigits(n, maxFrac);
        while (d.Frac.size() > minFrac && d.Frac.back() == '0') d.Frac.pop_back();
        if (useNegativeSection) d.Negative = false;
        std::string text = Render(d, group, minInt);
        if (minInt == 0 && d.Int == "0") {
            // "#.##" writes 0.5 as ".5"
            auto p = text.find('0');
            if (p != std::string::npos && (p + 1 == text.size() || text[p + 1] == '.')) text.erase(p, 1);
        }
        out = prefix + text + suffix;
    }
    return true;
}

bool FormatNumber(const Number& n, std::string_view format, std::string& out) {
    if (format.empty()) {
        if (n.IsInteger) out = (n.Negative ? "-" : "") + std::to_string(n.Magnitude);
        else if (std::isnan(n.Real)) out = "NaN";
        else if (std::isinf(n.Real)) out = n.Real > 0 ? "Infinity" : "-Infinity";
        else out = n.IsFloat ? Shortest(n.Single) : Shortest(n.Real);
        return true;
    }
    char kind = format[0];
    bool standard = ((kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z')) && format.size() <= 3;
    int precision = -1;
    if (standard && !ParsePrecision(format.substr(1), precision)) standard = false;
    if (!standard) {
        if (!n.IsInteger && !std::isfinite(n.Real)) return FormatNumber(n, "", out);
        return Custom(n, format, out);
    }
    if (!n.IsInteger && !std::isfinite(n.Real)) return FormatNumber(n, "", out);
    char upper = static_cast<char>(kind & ~0x20);
    switch (upper) {
    case 'D': {
        if (!n.IsInteger) return false;
        std::string digits = std::to_string(n.Magnitude);
        if (precision > 0 && digits.size() < static_cast<size_t>(precision))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        out = (n.Negative ? "-" : "") + digits;
        return true;
    }
    case 'X': {
        if (!n.IsInteger) return false;
        uint64_t bits = n.Negative ? static_cast<uint64_t>(n.Signed) : n.Magnitude;
        if (n.Bits < 64) bits &= (uint64_t{1} << n.Bits) - 1;
        char buf[32];
        std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
        out = buf;
        if (precision > 0 && out.size() < static_cast<size_t>(precision))
            out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
        return true;
    }
    case 'F':
    case 'N':
        out = Render(ToDigits(n, precision < 0 ? 2 : static_cast<size_t>(precision)), upper == 'N');
        return true;
    case 'P': {
        Number scaled = n;
        scaled.IsInteger = false;
        scaled.Real = (n.IsInteger ? (n.Negative ? -static_cast<double>(n.Magnitude) : static_cast<double>(n.Magnitude))
                                   : n.Real) * 100;
        out = Render(ToDigits(scaled, precision < 0 ? 2 : static_cast<size_t>(precision)), true) + " %";
        return true;
    }
    case 'E':
        out = Scientific(n.Real, precision < 0 ? 6 : precision, kind == 'E', 3);
        return true;
    case 'G':
        if (precision <= 0) {
            if (n.IsInteger) return FormatNumber(n, "", out);
            out = n.IsFloat ? Shortest(n.Single) : Shortest(n.Real);
            if (kind == 'g')
                for (char& c : out)
                    if (c == 'E') c = 'e';
            return true;
        }
        out = General(n.Real, precision, kind == 'G');
        return true;
    default:
        return false;
    }
}

} // namespace

bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out) {
    using Kind = FormatArg::Kind;
    Number n;
    n.Bits = value.Bits();
    switch (value.GetKind()) {
    case Kind::String:
        out = value.String();
        return true;
    case Kind::Bool:
        out = value.Bool() ? "True" : "False";
        return true;
    case Kind::Signed: {
        int64_t v = value.Signed();
        n.IsInteger = true;
        n.Negative = v < 0;
        n.Signed = v;
        n.Magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        n.Real = static_cast<double>(v);
        break;
    }
    case Kind::Unsigned:
        n.IsInteger = true;
        n.Magnitude = value.Unsigned();
        n.Real = static_cast<double>(n.Magnitude);
        break;
    case Kind::Float:
    case Kind::Double:
        n.IsFloat = value.GetKind() == Kind::Float;
        n.Real = value.Real();
        n.Single = static_cast<float>(n.Real);
        n.Negative = std::signbit(n.Real);
        break;
    }
    return FormatNumber(n, format, out);
}

std::string FormatArgs(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    auto bad = [&](size_t start, size_t end, const char* why) {
        out.append(text.substr(start, end - start));
        Logger().Warning("Format item {item} left as written ({reason}) in {text}",
                         std::string(text.substr(start, end - start)), why, std::string(text));
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                bad(i, i + 1, "unmatched brace");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t start = i;
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad(start, text.size(), "no closing brace");
            break;
        }
        std::string_view item = text.substr(i + 1, close - i - 1);
        i = close + 1;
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
            if (a.empty() || aec != std::errc() || ap != a.data() + a.size() || std::abs(alignment) > 1000) {
                bad(start, i, "malformed");
                continue;
            }
        }
        std::string value;
        if (!TryFormatValue(args[index], format, value)) {
            bad(start, i, "format does not apply to the value");
            continue;
        }
        size_t width = static_cast<size_t>(std::abs(alignment));
        if (value.size() < width && alignment > 0) out.append(width - value.size(), ' ');
        out += value;
        if (value.size() < width && alignment < 0) out.append(width - value.size(), ' ');
    }
    return out;
}

} // namespace Helpers
