#include "Render/GlyphAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Text/Font.h"
#include "Text/TextLayout.h"

namespace {

using namespace platform;

std::vector<std::uint32_t> GlyphsOf(std::string_view text) {
    text::TextStyle style;
    style.fontSize = 40.0f;
    text::TextLayoutResult r;
    text::TextLayout::Layout(text, style, {0, 0}, {4000, 100}, r);
    std::vector<std::uint32_t> out;
    for (const auto& g : r.glyphs) out.push_back(g.glyphIndex);
    return out;
}

bool AllZero(const std::vector<std::uint8_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; });
}

// A window made later (a new atlas) places the glyphs this process rendered without
// rendering them again, in the same places; the kept pictures are those of their font and
// of an atlas that wants pictures.
TEST(GlyphAtlas, ANewAtlasTakesTheGlyphsThisProcessRendered) {
    const text::FontFace& regular = text::Fonts::Get(text::FontWeight::Regular);
    const text::FontFace& bold = text::Fonts::Get(text::FontWeight::Bold);
    const std::vector<std::uint32_t> glyphs = GlyphsOf("Kq7&");
    ASSERT_EQ(glyphs.size(), 4u);

    render::GlyphAtlas first;
    for (std::uint32_t g : glyphs) first.Get(regular.id(), regular.path(), g);
    ASSERT_FALSE(AllZero(first.image().pixels()));
    const int rendered = render::GlyphAtlas::RenderedInProcess();

    render::GlyphAtlas second;
    for (std::uint32_t g : glyphs) second.Prepare(regular.id(), regular.path(), g);
    for (std::uint32_t g : glyphs) {
        const render::GlyphInfo& a = first.Get(regular.id(), regular.path(), g);
        const render::GlyphInfo& b = second.Get(regular.id(), regular.path(), g);
        EXPECT_EQ(a.rect.x, b.rect.x) << g;
        EXPECT_EQ(a.rect.y, b.rect.y) << g;
        EXPECT_EQ(a.size, b.size) << g;
        EXPECT_EQ(a.offset, b.offset) << g;
    }
    EXPECT_EQ(render::GlyphAtlas::RenderedInProcess(), rendered);
    EXPECT_EQ(second.image().pixels(), first.image().pixels());
    EXPECT_EQ(second.rasterized(), first.rasterized());

    render::GlyphAtlas sizesOnly(false);
    for (std::uint32_t g : glyphs) {
        const render::GlyphInfo& s = sizesOnly.Get(regular.id(), regular.path(), g);
        EXPECT_EQ(s.size, first.Get(regular.id(), regular.path(), g).size) << g;
    }
    EXPECT_TRUE(AllZero(sizesOnly.image().pixels()));

    render::GlyphAtlas boldAtlas;
    for (std::uint32_t g : glyphs) boldAtlas.Get(bold.id(), bold.path(), g);
    EXPECT_NE(boldAtlas.image().pixels(), first.image().pixels());
}

// The glyph's picture as the atlas holds it (atlas rows run bottom up), rows from the top.
std::vector<std::uint8_t> PictureIn(const render::AtlasImage& image, const render::IntRect& r) {
    std::vector<std::uint8_t> out;
    for (int y = r.y + r.height; y-- > r.y;)
        for (int x = r.x; x < r.x + r.width; ++x) out.push_back(image.pixels()[static_cast<size_t>(y * image.width() + x)]);
    return out;
}

// Once the process's warm-up is done a window's atlas renders none of the interface's
// glyphs itself (titles, counters, English and Russian texts in both weights), and the
// pictures it places are byte for byte those a rasterizer of its own renders.
TEST(GlyphAtlas, AfterTheWarmUpAnAtlasRendersNoInterfaceGlyphItself) {
    render::GlyphAtlas::WarmUp();
    text::GlyphRasterizer& shared = render::GlyphAtlas::SharedRasterizer();
    shared.WaitUntilRendered();
    const int before = shared.renderedByCallers();
    // Fewer workers warm the counters and one script only.
    const bool everything = text::GlyphRasterizer::DefaultWorkers() >= 6;
    const std::u32string texts = everything ? U"DRAVOLT 42% Managers speed up mining points. Менеджеры ускоряют шахты: «ранг» — Ёж!"
                                            : U"0123456789%";
    render::GlyphAtlas atlas;
    text::GlyphRasterizer alone(render::GlyphAtlas::BaseSize, 0);
    for (text::FontWeight weight : {text::FontWeight::Bold, text::FontWeight::Regular}) {
        const text::FontFace& face = text::Fonts::Get(weight);
        for (char32_t c : texts) {
            const std::uint32_t g = face.GlyphIndex(c);
            atlas.Prepare(face.id(), face.path(), g);
            const render::GlyphInfo& info = atlas.Get(face.id(), face.path(), g);
            const text::RasterGlyph own = alone.Take(face.path(), g);
            EXPECT_EQ(info.rect.width, own.width) << g;
            EXPECT_EQ(PictureIn(atlas.image(), info.rect), own.pixels) << g;
        }
    }
    EXPECT_EQ(shared.renderedByCallers(), before);
}

// A process that quits while the warm-up is still rendering exits cleanly: the glyphs
// being rendered are waited for, the queued ones dropped.
TEST(GlyphAtlas, ProcessQuitsDuringTheWarmUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            render::GlyphAtlas::WarmUp();
            if (render::GlyphAtlas::SharedRasterizer().pending() < 10) std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
