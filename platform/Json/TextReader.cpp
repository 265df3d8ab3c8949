/*
 * Pulls JSON values one at a time from borrowed text, moving a single cursor, `_at`, forward as
 * each token is checked. Callers look ahead with Peek or TryNull, open a container, alternate
 * NextKey or NextItem with a read of the value, and finish with End. The text must outlive the
 * reader and the views it hands out. Strings with escapes are decoded into `_scratch` instead,
 * which the next escaped string overwrites. Text that breaks the grammar ends in Refuse, which
 * throws and leaves the cursor where the scan stood.
 */
#include "Json/TextReader.h"

#include <charconv>
#include <cmath>

namespace platform::json {

TextReader::TextReader(std::string_view text) : _text(text.data()), _size(text.size()) {
    // No JSON value starts with 0xEF, so a partial byte-order mark is refused at once.
    if (_size > 0 && static_cast<unsigned char>(_text[0]) == 0xEF) {
        if (_size < 3 || static_cast<unsigned char>(_text[1]) != 0xBB || static_cast<unsigned char>(_text[2]) != 0xBF)
            Refuse();
        _at = 3;
    }
}

void TextReader::Refuse() { throw Refused{}; }

TextReader::Kind TextReader::Peek() {
    SkipSpace();
    if (_at >= _size) Refuse();
    // Only the first character is examined, so the kind says which read to call, not that the
    // value is well formed: "nul" gives Null here and is refused when read.
    switch (_text[_at]) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Bool;
    case 'n': return Kind::Null;
    case '-':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        return Kind::Number;
    default: Refuse();
    }
}

bool TextReader::TryNull() {
    SkipSpace();
    if (_at >= _size || _text[_at] != 'n') return false;
    // After an 'n' only null can follow, so a misspelling throws instead of returning false.
    Literal("null");
    return true;
}

bool TextReader::ReadBool() {
    SkipSpace();
    if (_at < _size && _text[_at] == 't') {
        Literal("true");
        return true;
    }
    if (_at < _size && _text[_at] == 'f') {
        Literal("false");
        return false;
    }
    Refuse();
}

void TextReader::Literal(std::string_view word) {
    // The remaining length is tested first, so the view never reaches past the end. The character
    // after the word is not examined: in "nullx" the x is left for the next separator check or End
    // to refuse.
    if (_size - _at < word.size() || std::string_view(_text + _at, word.size()) != word) Refuse();
    _at += word.size();
}

std::string_view TextReader::ScanNumber() {
    const size_t start = _at;
    auto digit = [this] { return _at < _size && _text[_at] >= '0' && _text[_at] <= '9'; };
    auto digits = [&] {
        // At least one digit is required, which refuses "-", "1." and "1e".
        if (!digit()) Refuse();
        while (digit()) ++_at;
    };
    if (_at < _size && _text[_at] == '-') ++_at;
    // A leading zero stands alone: "012" scans as "0", and the 1 left behind is refused where a
    // separator or the end is expected.
    if (_at < _size && _text[_at] == '0') ++_at;
    else digits();
    if (_at < _size && _text[_at] == '.') {
        ++_at;
        digits();
    }
    if (_at < _size && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        if (_at < _size && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
        digits();
    }
    return {_text + start, _at - start};
}

TextReader::Number TextReader::ReadNumber() {
    SkipSpace();
    const std::string_view text = ScanNumber();
    const char* first = text.data();
    const char* last = first + text.size();
    Number number;
    if (text.find_first_of(".eE") == std::string_view::npos) {
        // An integer beyond 64 bits is a float, as nlohmann reads it.
        if (text[0] == '-') {
            // "-0" takes this branch and becomes Integer 0.
            auto [end, error] = std::from_chars(first, last, number.Integer);
            if (error == std::errc() && end == last) {
                number.Type = NumberType::Integer;
                return number;
            }
        } else {
            // 18446744073709551615 still fits; 18446744073709551616 sets an error and falls
            // through to the Float conversion below.
            auto [end, error] = std::from_chars(first, last, number.Unsigned);
            if (error == std::errc() && end == last) {
                number.Type = NumberType::Unsigned;
                return number;
            }
        }
    }
    // Correctly rounded, as strtod; beyond the double range (either way) is left to the tree.
    auto [end, error] = std::from_chars(first, last, number.Float);
    if (error != std::errc() || end != last || !std::isfinite(number.Float)) Refuse();
    number.Type = NumberType::Float;
    return number;
}

std::string_view TextReader::ReadString() {
    SkipSpace();
    if (_at >= _size || _text[_at] != '"') Refuse();
    return ScanString();
}

uint32_t TextReader::HexQuad() {
    // Expects _at just past the 'u'. The digits accumulate from the left: "00e9" goes 0, 0, 14,
    // then 14 * 16 + 9 = 233.
    if (_size - _at < 4) Refuse();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = _text[_at++];
        uint32_t d = 0;
        if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
        else Refuse();
        value = value * 16 + d;
    }
    return value;
}

// The well-formed sequences nlohmann takes (RFC 3629: no overlong forms, no surrogates,
// nothing beyond U+10FFFF).
void TextReader::Utf8Sequence() {
    // The index is not checked here. Callers guarantee the lead byte, and the length test below
    // must come before the later bytes are read.
    const auto byte = [this](size_t i) { return static_cast<unsigned char>(_text[_at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // The lead byte fixes the length and may narrow the second byte: 0xE0 needs 0xA0 or more
    // (shorter forms exist below that), 0xED stops at 0x9F (surrogates follow) and 0xF4 at 0x8F
    // (the U+10FFFF limit). Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards match no case.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else Refuse();
    if (_size - _at < length) Refuse();
    if (byte(1) < low || byte(1) > high) Refuse();
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) Refuse();
    _at += length;
}

std::string_view TextReader::ScanString() {
    // The quote is stepped over without a test, so callers must have checked it.
    ++_at;  // the opening quote
    const size_t start = _at;
    // Most strings hold no escape: they are read in place.
    while (true) {
        if (_at >= _size) Refuse();
        const auto c = static_cast<unsigned char>(_text[_at]);
        if (c == '"') {
            ++_at;
            // The cursor is already past the closing quote, hence the - 1 in the length.
            return {_text + start, _at - 1 - start};
        }
        // The backslash is not consumed: the second loop meets it again and decodes it.
        if (c == '\\') break;
        if (c < 0x20) Refuse();
        if (c >= 0x80) Utf8Sequence();
        else ++_at;
    }
    // Keeps the part already checked and drops whatever an earlier string left in the buffer.
    _scratch.assign(_text + start, _at - start);
    while (true) {
        if (_at >= _size) Refuse();
        const auto c = static_cast<unsigned char>(_text[_at]);
        if (c == '"') {
            ++_at;
            return _scratch;
        }
        if (c < 0x20) Refuse();
        if (c >= 0x80) {
            const size_t from = _at;
            Utf8Sequence();
            _scratch.append(_text + from, _at - from);
            continue;
        }
        ++_at;
        if (c != '\\') {
            _scratch.push_back(static_cast<char>(c));
            continue;
        }
        if (_at >= _size) Refuse();
        const char e = _text[_at++];
        switch (e) {
        case '"': _scratch.push_back('"'); continue;
        case '\\': _scratch.push_back('\\'); continue;
        case '/': _scratch.push_back('/'); continue;
        case 'b': _scratch.push_back('\b'); continue;
        case 'f': _scratch.push_back('\f'); continue;
        case 'n': _scratch.push_back('\n'); continue;
        case 'r': _scratch.push_back('\r'); continue;
        case 't': _scratch.push_back('\t'); continue;
        case 'u': break;
        default: Refuse();
        }
        uint32_t code = HexQuad();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (_size - _at < 2 || _text[_at] != '\\' || _text[_at + 1] != 'u') Refuse();
            _at += 2;
            const uint32_t low = HexQuad();
            if (low < 0xDC00 || low > 0xDFFF) Refuse();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Refuse();
        }
        if (code < 0x80) {
            _scratch.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // U+00E9 splits into 3 and 0x29, giving the bytes 0xC3 0xA9.
            _scratch.push_back(static_cast<char>(0xC0 | (code >> 6)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            _scratch.push_back(static_cast<char>(0xE0 | (code >> 12)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            _scratch.push_back(static_cast<char>(0xF0 | (code >> 18)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
}

bool TextReader::NextEntry(bool& first, char close) {
    SkipSpace();
    if (_at >= _size) Refuse();
    // The close is accepted only in place of a comma, not after one. For "[1,]" the call returns
    // true past the comma, and reading a value then refuses the ']'.
    if (_text[_at] == close) {
        ++_at;
        return false;
    }
    if (first) {
        first = false;
    } else {
        if (_text[_at] != ',') Refuse();
        ++_at;
        SkipSpace();
    }
    return true;
}

bool TextReader::NextKey(bool& first, std::string_view& key) {
    if (!NextEntry(first, '}')) return false;
    if (_at >= _size || _text[_at] != '"') Refuse();
    // A key with escapes lives in `_scratch`, so it must be compared or copied before the member's
    // value is read or skipped.
    key = ScanString();
    Expect(':');
    return true;
}

bool TextReader::NextItem(bool& first) { return NextEntry(first, ']'); }

std::string_view TextReader::Skip() {
    SkipSpace();
    // Taken after the white space, so the returned text begins with the value itself.
    const size_t start = _at;
    // The walk ends when the depth is back to this mark. Comparing with it rather than with zero
    // means brackets left by an earlier Skip that threw do not matter.
    const size_t outer = _levels.size();
    // Iterative: a deep document cannot exhaust the stack.
    while (true) {
        SkipSpace();
        if (_at >= _size) Refuse();
        const char c = _text[_at];
        bool opened = false;
        if (c == '{' || c == '[') {
            ++_at;
            SkipSpace();
            // An empty container is a finished value and is never pushed. Hence a pushed one must
            // have a first key or element next.
            if (_at < _size && _text[_at] == (c == '{' ? '}' : ']')) {
                ++_at;
            } else {
                _levels.push_back(c);
                opened = true;
                if (c == '{') {
                    if (_at >= _size || _text[_at] != '"') Refuse();
                    ScanString();
                    Expect(':');
                }
            }
        } else if (c == '"') {
            ScanString();
        } else if (c == 't') {
            Literal("true");
        } else if (c == 'f') {
            Literal("false");
        } else if (c == 'n') {
            Literal("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            ScanNumber();
        } else {
            Refuse();
        }
        // No separator precedes the first child, so it is read before the closing loop runs.
        if (opened) continue;
        // After a value: close what ends here, then the next member or element.
        while (true) {
            // For [1,{"a":2}] the stack grows to "[", then "[{" once the comma is passed; after
            // the 2, '}' and ']' pop both in this loop and the whole text is returned.
            if (_levels.size() == outer) return {_text + start, _at - start};
            SkipSpace();
            if (_at >= _size) Refuse();
            const char d = _text[_at];
            const char open = _levels.back();
            if (d == (open == '{' ? '}' : ']')) {
                ++_at;
                _levels.pop_back();
                continue;
            }
            if (d != ',') Refuse();
            ++_at;
            if (open == '{') {
                SkipSpace();
                if (_at >= _size || _text[_at] != '"') Refuse();
                ScanString();
                Expect(':');
            }
            // Leaves only the inner loop; the outer one reads the value after the comma.
            break;
        }
    }
}

void TextReader::End() {
    SkipSpace();
    if (_at != _size) Refuse();
}

} // namespace platform::json
