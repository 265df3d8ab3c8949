/*
 * Appends JSON tokens to a string owned by the caller, placing commas, line breaks and indentation
 * from a fixed stack of open levels. Each value first passes BeforeValue, which either uses up the
 * pending-key flag or starts a new element. Key starts a member and sets that flag, so inside an
 * object Key must come before each value. Callers must pair every Begin with its matching End.
 */
#include "Json/TextWriter.h"

#include <charconv>
#include <cmath>

#include "Base/Exceptions.h"

namespace platform::json {

namespace {

// Length of the well-formed UTF-8 sequence at text[i], 0 when it is not one (the same
// rules as nlohmann's decoder: no overlong forms, no surrogates, nothing above U+10FFFF).
size_t Utf8Length(std::string_view text, size_t i) {
    // Past the end this yields 0, which fails every continuation range, so a truncated sequence
    // gives 0 without a separate length test.
    auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
    const unsigned c = byte(0);
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

template <class I>
void AppendInteger(std::string& out, I value) {
    // The longest 64-bit values take 20 characters, so the conversion cannot run out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

void TextWriter::Open(char bracket, bool array) {
    BeforeValue();
    // Slot 0 stands for the root, outside any bracket, which leaves 255 levels that can be open at
    // once.
    if (_depth + 1 >= MaxDepth) throw JsonException("the value is nested too deeply to write");
    _out.push_back(bracket);
    _levels[++_depth] = Level{array, true};
}

void TextWriter::Close(char bracket) {
    const bool empty = _levels[_depth].Empty;
    --_depth;
    // An empty container closes on the same line, as {} or []. Otherwise the bracket goes on its
    // own line at the parent's indentation, which is why the depth drops first.
    if (!empty && _indent >= 0) NewLine(_depth);
    _out.push_back(bracket);
}

void TextWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    // A root value gets no separator or line break.
    if (_depth > 0) NextElement();
}

void TextWriter::NextElement() {
    Level& level = _levels[_depth];
    // The comma goes before every entry but the first, so nothing has to be taken back when the
    // level closes.
    if (!level.Empty) _out.push_back(',');
    level.Empty = false;
    if (_indent >= 0) NewLine(_depth);
}

void TextWriter::Key(std::string_view key) {
    NextElement();
    Escaped(key);
    _out.append(_indent >= 0 ? ": " : ":");
    _afterKey = true;
}

void TextWriter::Int(int64_t value) {
    BeforeValue();
    AppendInteger(_out, value);
}

void TextWriter::UInt(uint64_t value) {
    BeforeValue();
    AppendInteger(_out, value);
}

void TextWriter::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        _out.append("null");
        return;
    }
    char buffer[64];
    // Whole values keep a fraction: 1 is written as 1.0, so it reads back as Float and not as
    // Unsigned.
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
}

void TextWriter::String(std::string_view value) {
    BeforeValue();
    Escaped(value);
}

void TextWriter::Value(const Json& value) {
    BeforeValue();
    nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char>(_out), ' ',
                                                  Json::error_handler_t::replace);
    const bool pretty = _indent >= 0;
    const unsigned step = pretty ? static_cast<unsigned>(_indent) : 0u;
    // The last argument is the indentation the tree starts from, so its inner lines match their
    // surroundings: at depth 2 with indent 2, its members sit at 6 spaces and its closing bracket
    // at 4.
    serializer.dump(value, pretty, false, step, static_cast<unsigned>(_depth) * step);
}

void TextWriter::Escaped(std::string_view value) {
    // 1: a byte that is escaped or starts a multi-byte sequence; runs of 0 are copied whole.
    static constexpr auto Special = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = 1;
        for (int c = 0x80; c < 0x100; ++c) table[static_cast<size_t>(c)] = 1;
        table['"'] = table['\\'] = 1;
        return table;
    }();
    static constexpr char Hex[] = "0123456789abcdef";
    // Marks where this string begins, so that everything written for it can be dropped if
    // ill-formed text turns up later.
    const size_t start = _out.size();
    _out.push_back('"');
    const size_t n = value.size();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && !Special[static_cast<unsigned char>(value[run])]) ++run;
        _out.append(value.data() + i, run - i);
        if (run == n) break;
        i = run;
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            const size_t length = Utf8Length(value, i);
            if (length == 0) {
                // Ill-formed text: nlohmann's replacement rules, for this string as a whole.
                _out.resize(start);
                // The dump brings its own quotes, so the return skips the closing one below.
                _out.append(Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace));
                return;
            }
            _out.append(value.data() + i, length);
            i += length;
            continue;
        }
        switch (c) {
        case '"': _out.append("\\\""); break;
        case '\\': _out.append("\\\\"); break;
        case '\b': _out.append("\\b"); break;
        case '\f': _out.append("\\f"); break;
        case '\n': _out.append("\\n"); break;
        case '\r': _out.append("\\r"); break;
        case '\t': _out.append("\\t"); break;
        default: {
            const char u[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
            _out.append(u, sizeof u);
        }
        }
        ++i;
    }
    _out.push_back('"');
}

} // namespace platform::json
