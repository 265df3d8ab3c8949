#pragma once
// The interface's one font family (DejaVu Sans: Book and Bold, Latin and Cyrillic),
// loaded once with FreeType for rasterizing and HarfBuzz for shaping. Faces are found
// in DRAVOLT_FONT_DIR, else /usr/share/fonts/truetype/dejavu (fonts-dejavu-core).
//   const platform::text::FontFace& face = platform::text::Fonts::Get(FontWeight::Bold);
//   FT_Face ft = face.ftFace();  // the renderer rasterizes glyph indices with it
#include <cstdint>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace platform::text {

enum class FontWeight : std::uint8_t { Regular = 0, Bold = 1 };

class FontFace {
public:
    FontFace(std::uint16_t id, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    std::uint16_t id() const { return _id; }
    const std::string& path() const { return _path; }
    FT_FaceRec_* ftFace() const { return _ft; }
    hb_font_t* hbFont() const { return _hb; }
    // Metrics in fractions of the em (multiply by the font size).
    float ascender() const { return _ascender; }
    float descender() const { return _descender; } // negative: below the baseline
    float unitsPerEm() const { return _unitsPerEm; }
    bool HasGlyph(char32_t codepoint) const;
    // The face's glyph for the character, 0 when it has none.
    std::uint32_t GlyphIndex(char32_t codepoint) const;

private:
    std::uint16_t _id;
    std::string _path;
    FT_FaceRec_* _ft = nullptr;
    hb_font_t* _hb = nullptr;
    float _ascender = 0.8f, _descender = -0.2f, _unitsPerEm = 2048.0f;
};

class Fonts {
public:
    // The face of the weight, loaded on first use; a missing font file raises
    // platform::Exception naming the path.
    static const FontFace& Get(FontWeight weight);
    // A face by its id (as positioned glyphs carry it).
    static const FontFace& ById(std::uint16_t id);
    static std::string Directory();
};

} // namespace platform::text
