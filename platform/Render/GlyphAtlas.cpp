#include "Render/GlyphAtlas.h"

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Log/Log.h"

namespace platform::render {
namespace {

const Logger& L() {
    static const Logger log = Log::ForContext("GlyphAtlas");
    return log;
}

std::uint64_t Key(std::uint16_t faceId, std::uint32_t glyphIndex) {
    return (static_cast<std::uint64_t>(faceId) << 32) | glyphIndex;
}

glm::vec4 UvOf(const IntRect& r, int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.width) / w,
            static_cast<float>(r.y + r.height) / h};
}

} // namespace

GlyphAtlas::GlyphAtlas() : _image(TextureFormat::R8, 512, 512, 4096), _uvWidth(512), _uvHeight(512) {
    if (FT_Init_FreeType(&_library) != 0) {
        _library = nullptr;
        L().Error("FreeType does not start: no glyphs will be drawn");
    }
    _glyphs.reserve(512);
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [id, face] : _faces)
        if (face) FT_Done_Face(face);
    if (_library) FT_Done_FreeType(_library);
}

FT_FaceRec_* GlyphAtlas::Face(std::uint16_t faceId, std::string_view fontPath) {
    auto it = _faces.find(faceId);
    if (it != _faces.end()) return it->second;
    FT_Face face = nullptr;
    std::string path(fontPath);
    if (!_library || FT_New_Face(_library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, BaseSize) != 0) {
        L().Error("The font {path} does not open: its glyphs stay empty", path);
        if (face) FT_Done_Face(face);
        face = nullptr;
    }
    _faces[faceId] = face;
    return face;
}

bool GlyphAtlas::Has(std::uint16_t faceId, std::uint32_t glyphIndex) const {
    return _glyphs.count(Key(faceId, glyphIndex)) != 0;
}

const GlyphInfo& GlyphAtlas::Get(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex) {
    const std::uint64_t key = Key(faceId, glyphIndex);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        if (_uvWidth != _image.width() || _uvHeight != _image.height()) RefreshUvs();
        return it->second;
    }
    GlyphInfo info;
    FT_Face face = Face(faceId, fontPath);
    ++_rasterized;
    if (face && FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0 && face->glyph->outline.n_points > 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w > 0 && h > 0) {
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    rows[static_cast<std::size_t>(y * w + x)] = bitmap.buffer[y * bitmap.pitch + x];
            // Padding of the outside distance (0), so filtering at the edge stays outside.
            if (auto rect = _image.Insert(w, h, rows.data(), 1)) {
                info.rect = *rect;
                info.offset = {static_cast<float>(face->glyph->bitmap_left),
                               static_cast<float>(face->glyph->bitmap_top - h)};
                info.size = {static_cast<float>(w), static_cast<float>(h)};
            } else {
                L().Warning("The glyph atlas is full: glyph {glyph} is not drawn", glyphIndex);
            }
        }
    }
    auto& stored = _glyphs.emplace(key, info).first->second;
    if (_uvWidth != _image.width() || _uvHeight != _image.height()) {
        RefreshUvs();
    } else {
        stored.uv = UvOf(stored.rect, _uvWidth, _uvHeight);
    }
    return stored;
}

void GlyphAtlas::RefreshUvs() {
    _uvWidth = _image.width();
    _uvHeight = _image.height();
    for (auto& [key, g] : _glyphs) g.uv = UvOf(g.rect, _uvWidth, _uvHeight);
}

} // namespace platform::render
