#pragma once
// Glyphs rasterized once into a growing atlas of signed distances (FreeType's SDF
// renderer at one base size), so one picture serves every font size and scale:
// the shader turns the distance into coverage with a width of one screen pixel.
// A glyph is known by its face id and glyph index; asking again costs one lookup.
// The glyphs' pictures come from a rasterizer with its own FreeType faces, so the sizes
// it sets never disturb the text layout's faces; `Prepare` has a glyph rendered in the
// background before it is needed (a frame asks for all its new glyphs first), and the
// atlas still takes them in the order they are asked for, so its layout does not change.
// Atlases with pictures share one rasterizer, which `WarmUp` sets to the interface's
// characters as soon as a window starts, so the first frames find most glyphs made.
//   const GlyphInfo& g = glyphs.Get(face.id(), face.path(), glyphIndex);
//   quad corners: pen + g.offset * scale .. pen + (g.offset + g.size) * scale,
//   with scale = pixelSize / GlyphAtlas::BaseSize.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Render/AtlasImage.h"
#include "Text/GlyphRasterizer.h"

namespace platform::render {

struct GlyphInfo {
    glm::vec2 offset{0.0f};  // lower-left corner from the pen on the baseline, base pixels (y up)
    glm::vec2 size{0.0f};    // base pixels (0 for a glyph with no outline, e.g. a space)
    glm::vec4 uv{0.0f};      // u0, v0, u1, v1 in the atlas
    IntRect rect;            // in the atlas
};

class GlyphAtlas {
public:
    // Pixel size glyphs are rasterized at, and the distance range around the outline.
    static constexpr int BaseSize = 48;
    static constexpr int Spread = text::GlyphRasterizer::Spread;

    // Without `pictures` (a renderer that draws no pixels) glyphs get their places and
    // sizes but no distance pictures.
    explicit GlyphAtlas(bool pictures = true);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rasterized on first use (`fontPath` is read only then). A glyph
    // FreeType can't render, or of a font that does not open, is empty.
    const GlyphInfo& Get(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex);
    // Starts rendering a glyph that is not in the atlas yet, for a later `Get`.
    void Prepare(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex);
    // Whether the glyph is already in the atlas.
    bool Has(std::uint16_t faceId, std::uint32_t glyphIndex) const;
    // Glyphs rasterized so far (a steady frame adds none).
    int rasterized() const { return _rasterized; }
    // Glyph pictures the rasterizer made in this process: an atlas made later takes the
    // ones already made (they depend only on the font file and the glyph).
    static int RenderedInProcess();
    // Starts rendering, in the background and once per process, the glyphs the interface's
    // texts are made of (printable ASCII and Cyrillic, both weights, the system language's
    // script first), as many as the workers make in a short start. Queued ones still
    // unstarted at exit are dropped.
    static void WarmUp();
    // The rasterizer of every atlas with pictures (and of the warm-up).
    static text::GlyphRasterizer& SharedRasterizer();
    AtlasImage& image() { return _image; }
    const AtlasImage& image() const { return _image; }

private:
    void RefreshUvs();

    const bool _pictures;
    std::unique_ptr<text::GlyphRasterizer> _sizesRasterizer;  // an atlas without pictures has its own
    text::GlyphRasterizer& _rasterizer;
    std::unordered_map<std::uint16_t, bool> _facesReported;  // fonts that did not open, logged once
    std::unordered_map<std::uint64_t, GlyphInfo> _glyphs;
    AtlasImage _image;
    int _rasterized = 0;
    int _uvWidth = 0;
    int _uvHeight = 0;
};

} // namespace platform::render
