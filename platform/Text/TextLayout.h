#pragma once
// Lays a text out in a rectangle: rich-text tags, line breaking, alignment, upper case,
// a limit of visible characters, and the preferred size for layouts. The result is
// what the renderer draws: glyphs by face and index at a pixel size and position, and
// inline sprite quads; positions are in the rectangle's local space (y up).
// Tags: <sprite name=Icon> (also name="Icon"), <size=60> / <size=150%> ... </size>,
// <voffset=0.3em> / <voffset=12> ... </voffset>, <color=#RRGGBB[AA]> or a colour name
// ... </color>, <b> ... </b>, <br>. Anything else stays as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Text/Font.h"

namespace platform::text {

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
enum class TextOverflow : std::uint8_t { Overflow, Truncate };

struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    float fontSize = 42.0f;
    glm::vec4 color{1.0f};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    bool richText = true;
    bool upperCase = false;
    float lineSpacing = 0.0f; // extra space between lines, in fractions of the font size
    int maxVisibleCharacters = 99999;
    TextOverflow overflow = TextOverflow::Overflow;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PositionedGlyph {
    std::uint16_t face = 0;       // Fonts::ById
    std::uint32_t glyphIndex = 0; // in that face (FreeType's index)
    float pixelSize = 0.0f;       // font size in local units (times the canvas scale on screen)
    glm::vec2 position{0.0f};     // pen position on the baseline
    glm::vec4 color{1.0f};
    int character = 0;            // index of the visible character it belongs to
};

struct InlineSprite {
    std::string name;
    glm::vec2 min{0.0f}, max{0.0f}; // quad corners in local space
    glm::vec4 color{1.0f};          // white, with the alpha of the text colour
    int character = 0;
};

struct TextLine {
    float baseline = 0.0f; // y of the baseline
    float width = 0.0f;
    float height = 0.0f;
    int firstCharacter = 0, characterCount = 0;
};

struct TextLayoutResult {
    std::vector<PositionedGlyph> glyphs;
    std::vector<InlineSprite> sprites;
    std::vector<TextLine> lines;
    int characterCount = 0;      // visible characters (sprites count as one), before the limit
    glm::vec2 size{0.0f};        // width of the widest line, height of all lines
    float preferredWidth = 0.0f; // widest line without wrapping
    float preferredHeight = 0.0f;
    void Clear();
};

class TextLayout {
public:
    // Lays out `text` in a rectangle of `size` whose lower-left corner is `origin`
    // (local space); `out` keeps its capacity between calls.
    static void Layout(std::string_view text, const TextStyle& style, glm::vec2 origin, glm::vec2 size,
                       TextLayoutResult& out);
    // Width of the widest line unwrapped, and the height when wrapped at `width`
    // (a width of 0 or less: unwrapped).
    static glm::vec2 PreferredSize(std::string_view text, const TextStyle& style, float width = 0.0f);
    // The text with the rich-text tags removed and upper case applied as styled.
    static std::string PlainText(std::string_view text, const TextStyle& style);
    // Upper case of Latin, Greek and Cyrillic letters, one letter for one (UTF-8 in and
    // out; an ill-formed sequence becomes U+FFFD).
    static std::string ToUpper(std::string_view text);
};

} // namespace platform::text
