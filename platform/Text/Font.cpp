/*
 * Loads each weight's font file on first request and keeps it until the program ends. One file is
 * opened twice, by FreeType for glyph lookup and vertical metrics and by HarfBuzz for shaping, and
 * both must succeed for a face to exist. A face's id is its weight's number, which also picks its
 * slot in the cache.
 */
#include "Text/Font.h"

#include <array>
#include <cstdlib>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "Base/Exceptions.h"

namespace platform::text {
namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        // A throw leaves the static uninitialised, so the next call tries again.
        if (FT_Init_FreeType(&lib) != 0) throw Exception("FreeType could not be initialised");
        return lib;
    }();
    return library;
}

const char* FileOf(FontWeight weight) { return weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

std::array<std::unique_ptr<FontFace>, 2>& Faces() {
    static std::array<std::unique_ptr<FontFace>, 2> faces;
    return faces;
}

} // namespace

FontFace::FontFace(std::uint16_t id, const std::string& path) : _id(id), _path(path) {
    if (FT_New_Face(Library(), path.c_str(), 0, &_ft) != 0) throw Exception("Font file could not be loaded: " + path);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        // The destructor does not run when a constructor throws, so the FreeType face is released
        // by hand.
        FT_Done_Face(_ft);
        throw Exception("Font file could not be loaded: " + path);
    }
    hb_face_t* face = hb_face_create(blob, 0);
    _hb = hb_font_create(face);
    hb_ot_font_set_funcs(_hb);
    _unitsPerEm = static_cast<float>(hb_face_get_upem(face));
    // With the scale equal to the units per em, shaping answers in font units: an advance of 1024
    // in a 2048-unit face is half an em.
    hb_font_set_scale(_hb, static_cast<int>(_unitsPerEm), static_cast<int>(_unitsPerEm));
    // The font holds its own reference to the face, and the face to the blob, so the local ones
    // can go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    _ascender = static_cast<float>(_ft->ascender) / _unitsPerEm;
    _descender = static_cast<float>(_ft->descender) / _unitsPerEm;
}

FontFace::~FontFace() {
    if (_hb) hb_font_destroy(_hb);
    if (_ft) FT_Done_Face(_ft);
}

bool FontFace::HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

std::uint32_t FontFace::GlyphIndex(char32_t codepoint) const { return FT_Get_Char_Index(_ft, codepoint); }

std::string Fonts::Directory() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("DRAVOLT_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

const FontFace& Fonts::Get(FontWeight weight) {
    auto& slot = Faces()[static_cast<size_t>(weight)];
    if (!slot) slot = std::make_unique<FontFace>(static_cast<std::uint16_t>(weight), Directory() + "/" + FileOf(weight));
    return *slot;
}

const FontFace& Fonts::ById(std::uint16_t id) {
    if (id > 1) throw ArgumentException("Unknown font face id " + std::to_string(id));
    return Get(static_cast<FontWeight>(id));
}

} // namespace platform::text
