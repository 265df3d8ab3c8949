/*
 * Turns tagged UTF-8 text into positioned glyphs, inline sprites and lines. Parse resolves tags
 * into styled characters, Shape gives them advances and glyph ranges, and BreakLines groups them
 * into spans that Layout places in a box, with y growing upwards. The steps must run in that
 * order, as each reads what the one before left in a single shared scratch. That scratch is
 * overwritten by the next layout, measurement or plain-text call, so such calls must not overlap.
 */
#include "Text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "Base/ParseNumber.h"

namespace platform::text {
namespace {

constexpr float LineHeightEm = 1.2f; // the house line height
constexpr char32_t Replacement = 0xFFFD;

// One character after tags are read: a letter (or space), a sprite or a line break.
struct Char {
    enum Kind : std::uint8_t { Letter, Sprite, Break } kind = Letter;
    char32_t code = 0;
    FontWeight weight = FontWeight::Regular;
    float size = 0.0f;
    float voffset = 0.0f;
    glm::vec4 color{1.0f};
    int sprite = -1; // index into the sprite names
    // Filled by shaping:
    float advance = 0.0f;
    // A range in Scratch::glyphs. It can be empty for a letter too: when HarfBuzz merges a
    // combining mark with its base, the glyphs and advance go to the first character of the
    // cluster.
    int firstGlyph = 0, glyphCount = 0;
};

// The offsets are already scaled from font units to the character's size.
struct Shaped {
    std::uint32_t index;
    float xOffset, yOffset;
};

// Working storage kept between calls, so the vectors reuse their memory. The four style vectors
// are stacks whose last element is the style in force; the HarfBuzz buffer is made by the first
// Shape.
struct Scratch {
    std::vector<Char> chars;
    std::vector<std::string> spriteNames;
    std::vector<Shaped> glyphs;
    std::vector<char32_t> run;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes, voffsets;
    std::vector<FontWeight> weights;
    hb_buffer_t* buffer = nullptr;
    ~Scratch() {
        if (buffer) hb_buffer_destroy(buffer);
    }
};

Scratch& S() {
    static Scratch scratch;
    return scratch;
}

// Reads one character at i, which must be inside s, and moves i past at least one byte, so
// callers' loops always advance. The bytes D0 AF give 0x10 from the lead byte, then (0x10 << 6) |
// 0x2F = 0x42F. A stray continuation byte yields the replacement character.
char32_t Decode(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return Replacement;
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call decodes it as a
        // character of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The reverse of Decode: 0x42F needs two bytes, 0xC0 | 0x10 = D0 and 0x80 | 0x2F = AF.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// In the blocks where capitals and small letters alternate, the small one follows its
// capital (`smallOdd`) or comes first.
constexpr char32_t Paired(char32_t c, bool smallOdd) { return ((c & 1u) != 0) == smallOdd ? c - 1 : c; }

// The simple (one letter to one letter) upper case of the letters the font covers: Latin,
// Greek and Cyrillic. Letters without a single capital (German sharp s) stay as they are.
char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 32 : c;
    if (c < 0x100) {
        // 0xF7 is the division sign, which sits among the small letters but has no capital.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ
        if (c == 0xFF) return 0x178;                            // ÿ
        if (c == 0xB5) return 0x39C;                            // micro sign: Greek capital mu
        return c;
    }
    if (c < 0x180) {  // Latin Extended-A
        // This must come before the paired range below, which would turn 0x131 into 0x130, the
        // dotted capital.
        if (c == 0x131) return U'I';                            // dotless i
        if (c == 0x17F) return U'S';                            // long s
        // Here the small letter is odd, so 0x101 becomes 0x100 and 0x100 stays. In the next range
        // it is even: 0x13A becomes 0x139.
        if (c <= 0x137 && c != 0x130) return Paired(c, true);
        if (c >= 0x139 && c <= 0x148) return Paired(c, false);
        if (c >= 0x14A && c <= 0x177) return Paired(c, true);
        if (c >= 0x179 && c <= 0x17E) return Paired(c, false);
        return c;
    }
    if (c >= 0x370 && c < 0x400) {  // Greek
        // Tested before the range below, where subtracting 32 would give 0x3A2, which is no
        // letter.
        if (c == 0x3C2) return 0x3A3;                           // final sigma
        if (c >= 0x3B1 && c <= 0x3CB) return c - 32;            // α..ϋ
        if (c == 0x3AC) return 0x386;
        if (c >= 0x3AD && c <= 0x3AF) return c - 37;            // έ ή ί
        if (c == 0x3CC) return 0x38C;
        if (c == 0x3CD || c == 0x3CE) return c - 63;            // ύ ώ
        return c;
    }
    if (c >= 0x400 && c < 0x530) {  // Cyrillic and its supplement
        if (c >= 0x430 && c <= 0x44F) return c - 32;            // а..я
        if (c >= 0x450 && c <= 0x45F) return c - 80;            // ѐ..џ (ё)
        if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || c >= 0x4D0) return Paired(c, true);
        if (c >= 0x4C1 && c <= 0x4CE) return Paired(c, false);
        if (c == 0x4CF) return 0x4C0;                           // palochka
        return c;
    }
    return c;
}

// Accepts 3, 6 or 8 digits without the leading '#', and leaves out untouched on failure. Three
// digits are scaled by 15 each, so "F80" is 1, 0.533, 0 with full alpha; only the eight-digit form
// carries alpha, in its last two digits.
bool ParseHex(std::string_view s, glm::vec4& out) {
    if (s.size() != 6 && s.size() != 8 && s.size() != 3) return false;
    unsigned value = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        value = value * 16 + static_cast<unsigned>(d);
    }
    if (s.size() == 3) {
        out = {((value >> 8) & 0xF) / 15.0f, ((value >> 4) & 0xF) / 15.0f, (value & 0xF) / 15.0f, 1.0f};
    } else if (s.size() == 6) {
        out = {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f, 1.0f};
    } else {
        out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
               (value & 0xFF) / 255.0f};
    }
    return true;
}

// Quotes around the value are optional. Names match in lower case only, and hex digits need a '#'
// in front; anything else fails, which makes Parse keep the whole tag as text.
bool ParseColor(std::string_view s, glm::vec4& out) {
    if (!s.empty() && s.front() == '"' && s.back() == '"' && s.size() >= 2) s = s.substr(1, s.size() - 2);
    if (!s.empty() && s.front() == '#') return ParseHex(s.substr(1), out);
    struct Named { std::string_view name; glm::vec4 color; };
    static const Named names[] = {{"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},   {"red", {1, 0, 0, 1}},
                                  {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.5f, 0, 1}},   {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    for (const auto& n : names)
        if (n.name == s) {
            out = n.color;
            return true;
        }
    return false;
}

// Reads the tags into characters with their style. Unknown tags stay as text.
void Parse(std::string_view text, const TextStyle& style, Scratch& s) {
    s.chars.clear();
    s.spriteNames.clear();
    // Each stack starts with the style's own value. The pop below never removes it, so surplus
    // closing tags change nothing and back() is valid throughout.
    s.colors.assign(1, style.color);
    s.sizes.assign(1, style.fontSize);
    s.voffsets.assign(1, 0.0f);
    s.weights.assign(1, style.weight);
    auto push = [&](Char::Kind kind, char32_t code, int sprite) {
        Char c;
        c.kind = kind;
        // Capitals are applied after the tags are read, so tag names and sprite names keep their
        // case.
        c.code = style.upperCase ? Upper(code) : code;
        c.weight = s.weights.back();
        c.size = s.sizes.back();
        c.voffset = s.voffsets.back();
        c.color = s.colors.back();
        c.sprite = sprite;
        s.chars.push_back(c);
    };
    auto pop = [](auto& stack) {
        if (stack.size() > 1) stack.pop_back();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                std::string_view value;
                std::string_view name = tag;
                if (size_t eq = tag.find('='); eq != std::string_view::npos) {
                    name = tag.substr(0, eq);
                    value = tag.substr(eq + 1);
                }
                // A recognised name with an unreadable value also ends as unknown. Percentages
                // refer to the style's font size, not the enclosing tag: at 20, <size=50%> gives
                // 10 at any depth. An em offset uses the size in force when its tag opens, so
                // <voffset=0.5em> at 20 raises by 10 and a later size tag does not alter it.
                bool known = true;
                float number = 0.0f;
                glm::vec4 color;
                if (tag == "/color") pop(s.colors);
                else if (tag == "/size") pop(s.sizes);
                else if (tag == "/voffset") pop(s.voffsets);
                else if (tag == "b") s.weights.push_back(FontWeight::Bold);
                else if (tag == "/b") pop(s.weights);
                else if (tag == "br") push(Char::Break, U'\n', -1);
                else if (name == "color" && ParseColor(value, color)) s.colors.push_back(color);
                else if (name == "size" && !value.empty() && value.back() == '%' &&
                         ParseNumber(value.substr(0, value.size() - 1), number))
                    s.sizes.push_back(style.fontSize * number / 100.0f);
                else if (name == "size" && ParseNumber(value, number)) s.sizes.push_back(number);
                else if (name == "voffset" && value.size() > 2 && value.ends_with("em") &&
                         ParseNumber(value.substr(0, value.size() - 2), number))
                    s.voffsets.push_back(number * s.sizes.back());
                else if (name == "voffset" && value.ends_with("px") &&
                         ParseNumber(value.substr(0, value.size() - 2), number))
                    s.voffsets.push_back(number);
                else if (name == "voffset" && ParseNumber(value, number)) s.voffsets.push_back(number);
                else if (tag.starts_with("sprite") && tag.find("name=") != std::string_view::npos) {
                    std::string_view sprite = tag.substr(tag.find("name=") + 5);
                    if (size_t space = sprite.find(' '); space != std::string_view::npos) sprite = sprite.substr(0, space);
                    if (sprite.size() >= 2 && sprite.front() == '"' && sprite.back() == '"')
                        sprite = sprite.substr(1, sprite.size() - 2);
                    s.spriteNames.emplace_back(sprite);
                    // The sprite is pushed with a space as its code, so tests for spaces must look
                    // at the kind as well.
                    push(Char::Sprite, U' ', static_cast<int>(s.spriteNames.size()) - 1);
                } else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown tag only its '<' is taken as text and scanning goes on right behind it.
        // In "<<b>" the first '<' is thus a letter and <b> still works.
        char32_t cp = Decode(text, i);
        // Carriage returns are dropped, so a CR LF pair makes one break.
        if (cp == U'\r') continue;
        push(cp == U'\n' ? Char::Break : Char::Letter, cp, -1);
    }
}

// Shapes the letters, run by run of one face; fills advances and glyph ranges.
void Shape(Scratch& s) {
    s.glyphs.clear();
    if (!s.buffer) s.buffer = hb_buffer_create();
    // With ligatures off, letters such as "fi" are not joined into one glyph, and each can keep
    // its own colour, size and character number.
    static const hb_feature_t noLigatures[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)},
                                               {HB_TAG('c', 'l', 'i', 'g'), 0, 0, static_cast<unsigned>(-1)}};
    size_t i = 0;
    while (i < s.chars.size()) {
        if (s.chars[i].kind != Char::Letter) {
            Char& c = s.chars[i];
            // A sprite takes a square of its font size. It also ends the run, as a break does, so
            // no kerning reaches across it.
            c.advance = c.kind == Char::Sprite ? c.size : 0.0f;
            c.firstGlyph = static_cast<int>(s.glyphs.size());
            c.glyphCount = 0;
            ++i;
            continue;
        }
        // Only a change of weight, a sprite or a break ends a run. Size and colour may change
        // inside it, because scaling is done per character afterwards.
        size_t end = i;
        while (end < s.chars.size() && s.chars[end].kind == Char::Letter && s.chars[end].weight == s.chars[i].weight) ++end;
        const FontFace& face = Fonts::Get(s.chars[i].weight);
        s.run.clear();
        for (size_t k = i; k < end; ++k) s.run.push_back(s.chars[k].code);
        hb_buffer_clear_contents(s.buffer);
        hb_buffer_add_utf32(s.buffer, reinterpret_cast<const std::uint32_t*>(s.run.data()), static_cast<int>(s.run.size()), 0,
                            static_cast<int>(s.run.size()));
        hb_buffer_guess_segment_properties(s.buffer);
        hb_shape(face.hbFont(), s.buffer, noLigatures, 2);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(s.buffer, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(s.buffer, &count);
        for (size_t k = i; k < end; ++k) {
            s.chars[k].advance = 0.0f;
            s.chars[k].glyphCount = 0;
        }
        float em = face.unitsPerEm();
        for (unsigned g = 0; g < count; ++g) {
            // The buffer was filled with UTF-32, so a cluster is an index into the run and adding
            // i gives the character.
            size_t ci = i + std::min<size_t>(info[g].cluster, end - i - 1);
            Char& c = s.chars[ci];
            // The face shapes in font units: an advance of 1024 at size 20 with 2048 units per em
            // becomes 10.
            float scale = c.size / em;
            if (c.glyphCount == 0) c.firstGlyph = static_cast<int>(s.glyphs.size());
            // Clusters come in order for left-to-right text, so a character's glyphs stay together.
            s.glyphs.push_back(Shaped{info[g].codepoint, static_cast<float>(pos[g].x_offset) * scale,
                                      static_cast<float>(pos[g].y_offset) * scale});
            ++c.glyphCount;
            c.advance += static_cast<float>(pos[g].x_advance) * scale;
        }
        i = end;
    }
}

// The kind is checked because a sprite also carries the code of a space, yet must be drawn and
// take up width.
bool IsSpace(const Char& c) { return c.kind == Char::Letter && (c.code == U' ' || c.code == U'\t' || c.code == 0x3000); }
bool BreaksAfter(const Char& c) { return IsSpace(c) || (c.kind == Char::Letter && c.code == U'-'); }

// Spaces at the end lie inside the range but are left out of the width, so centred and
// right-aligned lines ignore them.
struct LineSpan {
    size_t begin, end; // characters [begin, end), the break (if any) excluded
    float width;
    float maxSize;
};

// Greedy line breaking at spaces and hyphens; a word wider than the line breaks anywhere.
template <class Out>
void BreakLines(const Scratch& s, float maxWidth, bool wrap, float baseSize, Out&& emit) {
    auto widthOf = [&](size_t b, size_t e) {
        // trailing spaces take no room
        while (e > b && IsSpace(s.chars[e - 1])) --e;
        float w = 0.0f;
        for (size_t k = b; k < e; ++k) w += s.chars[k].advance;
        return w;
    };
    auto sizeOf = [&](size_t b, size_t e, float fallback) {
        float m = 0.0f;
        for (size_t k = b; k < e; ++k) m = std::max(m, s.chars[k].size);
        // A line without characters has no size of its own and takes the fallback, so blank lines
        // keep a height.
        return m > 0.0f ? m : fallback;
    };
    size_t start = 0;
    float width = 0.0f;
    size_t lastBreak = SIZE_MAX;
    float lastSize = baseSize;
    for (size_t i = 0; i < s.chars.size(); ++i) {
        const Char& c = s.chars[i];
        if (c.kind == Char::Break) {
            // Remembered for a last line left empty by a closing break: it gets the height of the
            // line before it.
            lastSize = sizeOf(start, i, i > 0 ? c.size : baseSize);
            emit(LineSpan{start, i, widthOf(start, i), sizeOf(start, i, c.size)});
            start = i + 1;
            width = 0.0f;
            lastBreak = SIZE_MAX;
            continue;
        }
        float next = width + c.advance;
        // A space may hang over the edge and never starts a wrapped line by itself. The small
        // tolerance absorbs rounding, and i > start keeps a character wider than the line from
        // leaving an empty line before it.
        if (wrap && maxWidth > 0.0f && next > maxWidth + 0.001f && i > start && !IsSpace(c)) {
            // The space or hyphen stays on the line it ends. With advances of 10 and a width of
            // 35, "ab cd" overflows at 'c' (40): the cut is at 3, the first span measures 20
            // without its space, and 'c' starts the next line. Without a break point the cut falls
            // before the current character.
            size_t cut = lastBreak != SIZE_MAX && lastBreak >= start ? lastBreak + 1 : i;
            emit(LineSpan{start, cut, widthOf(start, cut), sizeOf(start, cut, c.size)});
            start = cut;
            width = 0.0f;
            // Letters carried over from the old line count towards the new one, so the width is
            // summed again from the cut to the current character.
            for (size_t k = start; k <= i; ++k) width += s.chars[k].advance;
            lastBreak = SIZE_MAX;
        } else {
            width = next;
        }
        if (BreaksAfter(c)) lastBreak = i;
    }
    // The last span is emitted even when empty, so empty text still yields one line of the base
    // size.
    emit(LineSpan{start, s.chars.size(), widthOf(start, s.chars.size()),
                  sizeOf(start, s.chars.size(), s.chars.empty() ? baseSize : lastSize)});
}

// Line spacing is a fraction of the style's font size, not of the line's largest character, so
// size tags do not stretch it.
float LineHeight(float size, const TextStyle& style) { return size * LineHeightEm + style.lineSpacing * style.fontSize; }

// The distance from a line's top to its baseline, per unit of font size. The line height is split
// in the ratio of ascender to descender: 0.9 and -0.3 give 1.2 * 0.9 / 1.2 = 0.9. Line spacing is
// not part of it and therefore falls below the text.
float AscentShare(FontWeight weight) {
    const FontFace& f = Fonts::Get(weight);
    return LineHeightEm * f.ascender() / (f.ascender() - f.descender());
}

} // namespace

void TextLayoutResult::Clear() {
    glyphs.clear();
    sprites.clear();
    lines.clear();
    characterCount = 0;
    size = glm::vec2(0.0f);
    preferredWidth = preferredHeight = 0.0f;
}

void TextLayout::Layout(std::string_view text, const TextStyle& style, glm::vec2 origin, glm::vec2 size,
                        TextLayoutResult& out) {
    out.Clear();
    Scratch& s = S();
    Parse(text, style, s);
    Shape(s);

    std::vector<LineSpan> spans;
    float preferred = 0.0f;
    // The first pass breaks only at explicit breaks, giving the width the text would need without
    // wrapping. The second uses the box width and gives the lines to place, so the preferred
    // height belongs to that width.
    BreakLines(s, 0.0f, false, style.fontSize, [&](const LineSpan& l) { preferred = std::max(preferred, l.width); });
    BreakLines(s, size.x, style.wordWrap, style.fontSize, [&](const LineSpan& l) { spans.push_back(l); });

    float total = 0.0f, widest = 0.0f;
    for (const auto& l : spans) {
        total += LineHeight(l.maxSize, style);
        widest = std::max(widest, l.width);
    }
    out.preferredWidth = preferred;
    out.preferredHeight = total;
    out.size = {widest, total};

    // The top edge of the first line. In a box of height 100 at y 0 with 48 of text, it is 100 for
    // top, 50 + 24 = 74 for middle and 48 for bottom. Text taller than the box may start above it.
    float top = origin.y + size.y;
    if (style.vertical == VerticalAlignment::Middle) top = origin.y + size.y * 0.5f + total * 0.5f;
    if (style.vertical == VerticalAlignment::Bottom) top = origin.y + total;
    float ascent = AscentShare(style.weight);

    int character = 0;
    // Characters are numbered over the whole text (breaks excluded), as the visible limit counts them.
    std::vector<int> numbers(s.chars.size(), -1);
    for (size_t k = 0; k < s.chars.size(); ++k)
        if (s.chars[k].kind != Char::Break) numbers[k] = character++;
    out.characterCount = character;

    for (const auto& l : spans) {
        float height = LineHeight(l.maxSize, style);
        float baseline = top - l.maxSize * ascent;
        float bottom = top - height;
        top = bottom;
        TextLine line{baseline, l.width, height, 0, 0};
        line.firstCharacter = l.begin < numbers.size() && numbers[l.begin] >= 0 ? numbers[l.begin] : character;
        for (size_t k = l.begin; k < l.end; ++k) line.characterCount += s.chars[k].kind != Char::Break;
        out.lines.push_back(line);
        // A truncated line keeps its entry in lines and its share of the total size, but gets no
        // glyphs or sprites. The first line is placed even when the box is too low for it.
        if (style.overflow == TextOverflow::Truncate && out.lines.size() > 1 && bottom < origin.y - 0.01f) continue;

        float x = origin.x;
        if (style.horizontal == HorizontalAlignment::Center) x += (size.x - l.width) * 0.5f;
        if (style.horizontal == HorizontalAlignment::Right) x += size.x - l.width;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Char& c = s.chars[k];
            int number = numbers[k];
            // Characters beyond the limit are not emitted but still advance x, so revealing text
            // step by step never shifts what is already shown.
            bool visible = number >= 0 && number < style.maxVisibleCharacters;
            float y = baseline + c.voffset;
            if (visible && c.kind == Char::Sprite) {
                InlineSprite quad;
                quad.name = s.spriteNames[static_cast<size_t>(c.sprite)];
                // The square reaches a tenth of its size below the baseline: at size 20 it spans y
                // - 2 to y + 18. Of the text colour only alpha is used, so the picture keeps its
                // own colours but fades with the text.
                quad.min = {x, y - 0.1f * c.size};
                quad.max = {x + c.size, y + 0.9f * c.size};
                quad.color = {1.0f, 1.0f, 1.0f, c.color.a};
                quad.character = number;
                out.sprites.push_back(std::move(quad));
            } else if (visible && !IsSpace(c)) {
                for (int g = 0; g < c.glyphCount; ++g) {
                    const Shaped& sh = s.glyphs[static_cast<size_t>(c.firstGlyph + g)];
                    out.glyphs.push_back(PositionedGlyph{static_cast<std::uint16_t>(c.weight), sh.index, c.size,
                                                         {x + sh.xOffset, y + sh.yOffset}, c.color, number});
                }
            }
            x += c.advance;
        }
    }
}

// The two results follow different rules: the width is that of the unwrapped text, whatever width
// is passed, while the height counts the lines after wrapping to it. A width of zero or less turns
// wrapping off.
glm::vec2 TextLayout::PreferredSize(std::string_view text, const TextStyle& style, float width) {
    Scratch& s = S();
    Parse(text, style, s);
    Shape(s);
    float preferred = 0.0f, height = 0.0f;
    BreakLines(s, 0.0f, false, style.fontSize, [&](const LineSpan& l) { preferred = std::max(preferred, l.width); });
    BreakLines(s, width, style.wordWrap && width > 0.0f, style.fontSize,
               [&](const LineSpan& l) { height += LineHeight(l.maxSize, style); });
    return {preferred, height};
}

// Sprites vanish, <br> becomes a newline, unknown tags remain, and capitals follow the style.
std::string TextLayout::PlainText(std::string_view text, const TextStyle& style) {
    Scratch& s = S();
    Parse(text, style, s);
    std::string out;
    for (const Char& c : s.chars)
        if (c.kind != Char::Sprite) Encode(c.code, out);
    return out;
}

// No tags are read here, so "<b>" becomes "<B>", which Parse would keep as text. For tagged text
// the style's upperCase does the job. Malformed bytes come out as U+FFFD.
std::string TextLayout::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) Encode(Upper(Decode(text, i)), out);
    return out;
}

} // namespace platform::text
