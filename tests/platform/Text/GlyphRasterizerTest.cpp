#include "Text/GlyphRasterizer.h"

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Text/Font.h"
#include "Text/TextLayout.h"

namespace {

using namespace platform::text;

std::vector<std::uint32_t> GlyphsOf(std::string_view text) {
    TextStyle style;
    style.fontSize = 40.0f;
    TextLayoutResult r;
    TextLayout::Layout(text, style, {0, 0}, {4000, 100}, r);
    std::vector<std::uint32_t> out;
    for (const auto& g : r.glyphs) out.push_back(g.glyphIndex);
    return out;
}

void ExpectSame(const RasterGlyph& a, const RasterGlyph& b, std::uint32_t glyph) {
    EXPECT_EQ(a.fontOpened, b.fontOpened) << glyph;
    EXPECT_EQ(a.width, b.width) << glyph;
    EXPECT_EQ(a.height, b.height) << glyph;
    EXPECT_EQ(a.left, b.left) << glyph;
    EXPECT_EQ(a.top, b.top) << glyph;
    EXPECT_EQ(a.pixels, b.pixels) << glyph;
}

// Glyphs rendered on the workers, taken in another order than asked for (some never
// asked for), are exactly those the caller's own face renders; asking twice renders once.
TEST(GlyphRasterizer, WorkersGiveTheCallersPictures) {
    const FontFace& face = Fonts::Get(FontWeight::Regular);
    const std::vector<std::uint32_t> glyphs = GlyphsOf("Qg9%Жй@");
    ASSERT_EQ(glyphs.size(), 7u);

    GlyphRasterizer alone(48, 0);
    std::vector<RasterGlyph> expected;
    for (std::uint32_t g : glyphs) expected.push_back(alone.Take(face.path(), g));
    for (const RasterGlyph& g : expected) {
        EXPECT_GT(g.width, 8);
        EXPECT_EQ(g.pixels.size(), static_cast<std::size_t>(g.width * g.height));
        // A distance picture: the outline's inside is above the middle, far outside is 0.
        EXPECT_EQ(g.pixels.front(), 0);
        EXPECT_GT(*std::max_element(g.pixels.begin(), g.pixels.end()), 128);
    }

    GlyphRasterizer pool(48, 3);
    for (size_t i = 0; i + 1 < glyphs.size(); ++i) pool.Request(face.path(), glyphs[i]);
    pool.Request(face.path(), glyphs[0]);
    EXPECT_EQ(pool.pending(), glyphs.size() - 1);
    for (size_t i = glyphs.size(); i-- > 0;) ExpectSame(pool.Take(face.path(), glyphs[i]), expected[i], glyphs[i]);
    EXPECT_EQ(pool.pending(), 0u);
}

// A glyph without an outline (a space) has no pixels; a font that does not open says so;
// a rasterizer going away with glyphs still asked for waits for its workers.
TEST(GlyphRasterizer, EmptyGlyphsMissingFontsAndUntakenRequests) {
    const FontFace& face = Fonts::Get(FontWeight::Bold);
    const std::uint32_t space = FT_Get_Char_Index(face.ftFace(), ' ');
    ASSERT_NE(space, 0u);
    GlyphRasterizer pool(48, 2);
    pool.Request(face.path(), space);
    RasterGlyph blank = pool.Take(face.path(), space);
    EXPECT_TRUE(blank.fontOpened);
    EXPECT_EQ(blank.width, 0);
    EXPECT_TRUE(blank.pixels.empty());

    pool.Request("/nonexistent/font.ttf", 36);
    RasterGlyph missing = pool.Take("/nonexistent/font.ttf", 36);
    EXPECT_FALSE(missing.fontOpened);
    EXPECT_TRUE(missing.pixels.empty());
    EXPECT_FALSE(GlyphRasterizer(48, 0).Take("/nonexistent/font.ttf", 36).fontOpened);

    for (std::uint32_t g : GlyphsOf("Upgrade Stock")) pool.Request(face.path(), g);
    EXPECT_GT(pool.pending(), 5u);
}

std::vector<std::uint32_t> IndicesOf(const FontFace& face, std::u32string_view characters) {
    std::vector<std::uint32_t> out;
    for (char32_t c : characters) out.push_back(face.GlyphIndex(c));
    return out;
}

// Warmed glyphs (rendered once no requested one waits) are byte for byte those the
// caller's own face renders, in both weights and scripts; a request for a warmed glyph
// asks for nothing more, and once the workers are done taking them renders nothing here.
TEST(GlyphRasterizer, WarmedGlyphsAreTheCallersPicturesAndTakingThemRendersNothingHere) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const FontFace& face = Fonts::Get(weight);
        const std::vector<std::uint32_t> glyphs = IndicesOf(face, U"Dv0%Жщё«—");
        GlyphRasterizer alone(48, 0), pool(48, 3);
        for (std::uint32_t g : glyphs) pool.Warm(face.path(), g);
        pool.Request(face.path(), glyphs.front());
        pool.Warm(face.path(), glyphs.back());
        EXPECT_EQ(pool.pending(), glyphs.size());
        pool.WaitUntilRendered();
        for (size_t i = glyphs.size(); i-- > 0;) ExpectSame(pool.Take(face.path(), glyphs[i]), alone.Take(face.path(), glyphs[i]), glyphs[i]);
        EXPECT_EQ(pool.renderedByCallers(), 0);
        EXPECT_EQ(alone.renderedByCallers(), static_cast<int>(glyphs.size()));
        EXPECT_EQ(pool.pending(), 0u);
    }
}

// A warmed glyph taken before a worker started it is rendered here once and leaves the
// queue, the worker going on with the rest; a rasterizer going away mid warm-up drops
// what is queued and waits only for the glyphs being rendered.
TEST(GlyphRasterizer, AWarmGlyphTakenEarlyIsRenderedOnceAndQuittingDropsTheQueue) {
    const FontFace& face = Fonts::Get(FontWeight::Regular);
    const std::vector<std::uint32_t> glyphs = IndicesOf(face, U"ABCDEFGHIJKLMNOPQRSTUVWXYZабвгд");
    GlyphRasterizer alone(48, 0);
    {
        GlyphRasterizer pool(48, 1);
        for (std::uint32_t g : glyphs) pool.Warm(face.path(), g);
        ExpectSame(pool.Take(face.path(), glyphs.back()), alone.Take(face.path(), glyphs.back()), glyphs.back());
        EXPECT_LE(pool.renderedByCallers(), 1);
        EXPECT_EQ(pool.pending(), glyphs.size() - 1);
        pool.WaitUntilRendered();
        for (size_t i = 0; i + 1 < glyphs.size(); ++i)
            ExpectSame(pool.Take(face.path(), glyphs[i]), alone.Take(face.path(), glyphs[i]), glyphs[i]);
        EXPECT_LE(pool.renderedByCallers(), 1);
        EXPECT_EQ(pool.pending(), 0u);
    }
    GlyphRasterizer quitting(48, 2);
    for (std::uint32_t g : glyphs) quitting.Warm(face.path(), g);
    EXPECT_GT(quitting.pending(), 2u);
}

// Without pictures a glyph gets exactly the size and bearings of its distance picture
// (both faces, letters, digits, signs, Cyrillic), with the picture left at zero.
TEST(GlyphRasterizer, SizesWithoutPicturesAreThoseOfThePictures) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const FontFace& face = Fonts::Get(weight);
        GlyphRasterizer pictures(48, 4), sizes(48, 4, false);
        const std::vector<std::uint32_t> glyphs = GlyphsOf("AaBgjQ%01479.,:!?$()WMiljЖщЫё@&/-+x");
        for (std::uint32_t g : glyphs) pictures.Request(face.path(), g);
        for (std::uint32_t g : glyphs) {
            const RasterGlyph real = pictures.Take(face.path(), g);
            const RasterGlyph bare = sizes.Take(face.path(), g);
            EXPECT_EQ(bare.width, real.width) << g;
            EXPECT_EQ(bare.height, real.height) << g;
            EXPECT_EQ(bare.left, real.left) << g;
            EXPECT_EQ(bare.top, real.top) << g;
            ASSERT_EQ(bare.pixels.size(), real.pixels.size()) << g;
            EXPECT_TRUE(std::all_of(bare.pixels.begin(), bare.pixels.end(), [](std::uint8_t v) { return v == 0; }));
        }
        EXPECT_EQ(sizes.pending(), 0u);
    }
}

} // namespace
