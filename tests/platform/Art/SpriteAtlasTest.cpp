/*
 * Checks the way from a JSON sprite description to pixels on an atlas page. A SpriteBook parses
 * and draws single sprites, SkylinePacker finds places for rectangles, AtlasImage stores padded
 * pictures and uploads them, and UiSprites joins these into named pages. The tests compare page
 * pixels with freshly drawn bitmaps, and also pages made by different numbers of threads, so
 * drawing and packing must give the same result on every run. Bitmaps count rows from the top and
 * atlas pages from the bottom, which the pixel checks have to convert.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Render/SpriteAtlas.h"
#include "Art/SpriteSheet.h"
#include "Base/Exceptions.h"
#include "Render/RecordingRenderer.h"
#include "Backend/SdlBackend.h"

namespace {

using namespace platform;
using namespace platform::art;

// Widens the bytes to int so that sums don't wrap and failures print numbers instead of
// characters.
std::array<int, 4> Pixel(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Splits 0x5BBF4A into 0x5B, 0xBF, 0x4A and adds full alpha. The red part isn't masked, so the top
// byte of the argument must be zero.
std::array<int, 4> Rgb(std::uint32_t hex) {
    return {static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF), static_cast<int>(hex & 0xFF), 255};
}

TEST(SpriteBookTest, DescriptionsThatCannotBeDrawnNameTheSpriteAndTheFault) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Messages name the sprite and the index of the faulty draw step. In the last case a template
    // uses itself, so expansion must stop at a depth limit instead of recursing without end.
    const Case cases[] = {
        {R"({"sprites": [{"name": "A", "draw": [{"circle": [1, 1, 1], "fill": "nope"}]}]})", "A[0]: unknown colour"},
        {R"({"sprites": [{"name": "B", "draw": [{"use": "missing"}]}]})", "B[0]: unknown template 'missing'"},
        {R"({"sprites": [{"name": "C", "draw": [{"blob": 1, "fill": "#fff000"}]}]})", "C[0]: unknown shape"},
        {R"({"sprites": [{"name": "D", "draw": [{"rect": [0, 0, 4, 4]}]}]})", "D[0]: a shape needs a fill or a stroke"},
        {R"({"sprites": [{"name": "E", "draw": [{"path": "M 1 1 X 2", "fill": "#ffffff"}]}]})", "E[0].path: path: unknown command 'X'"},
        {R"({"templates": {"t": [{"use": "t"}]}, "sprites": [{"name": "F", "draw": [{"use": "t"}]}]})", "templates nest too deeply"},
    };
    for (const auto& c : cases) {
        try {
            SpriteBook book = SpriteBook::Parse(c.doc);
            // Drawing is inside the try as well, so a fault counts whether parsing or drawing
            // finds it.
            book.Draw(book.sprites().at(0));
            ADD_FAILURE() << c.doc << " was drawn";
        } catch (const JsonException& e) {
            // Only part of the text is compared, which leaves room for context around the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Two sprites of one name are refused, since sprites are looked up by name.
    EXPECT_THROW(SpriteBook::Parse(R"({"sprites": [{"name": "G", "draw": []}, {"name": "G", "draw": []}]})"), JsonException);
    // A palette entry needs a hex colour; a colour word is refused.
    EXPECT_THROW(SpriteBook::Parse(R"({"palette": {"x": "red"}})"), JsonException);
}

TEST(SpriteBookTest, FamiliesTemplatesAndColourExpressionsDrawWhatTheySay) {
    // One entry describes a family: each row under "each" fills the params in order, and {nn}
    // becomes the row's number in two digits, starting at 01. The colour passes through the
    // template's own $color, so substitution is tested at two levels.
    SpriteBook book = SpriteBook::Parse(R"({
      "palette": {"base": "#804020"},
      "templates": {"dot": [{"circle": [4, 4, 4], "fill": "$color"}]},
      "sprites": [{"name": "Dot_{nn}_{tone}", "size": [8, 8], "params": ["tone", "color"],
                   "draw": [{"use": "dot", "color": "$color"}],
                   "each": [["plain", "base"], ["light", "base+50%"], ["dark", "base-50%"], ["faint", "base@50%"]]}]})");
    ASSERT_EQ(book.sprites().size(), 4u);
    struct Expected {
        const char* name;
        std::array<int, 4> centre;  // premultiplied
    };
    // The base is 80 40 20. Plus 50% goes halfway to white, so 0x80 becomes about 0xC0; minus 50%
    // halves each channel to 40 20 10. At 50% opacity alpha is 128, and premultiplying halves the
    // colour in the same way.
    const Expected expected[] = {
        {"Dot_01_plain", {0x80, 0x40, 0x20, 255}},
        {"Dot_02_light", {0xC0, 0xA0, 0x90, 255}},
        {"Dot_03_dark", {0x40, 0x20, 0x10, 255}},
        {"Dot_04_faint", {0x40, 0x20, 0x10, 128}},
    };
    for (const auto& e : expected) {
        const SpriteEntry* entry = book.Find(e.name);
        ASSERT_NE(entry, nullptr) << e.name;
        Bitmap b = book.Draw(*entry);
        auto p = Pixel(b, 4, 4);
        // A difference of 2 per channel is allowed for rounding in the colour arithmetic and
        // blending.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[static_cast<std::size_t>(k)], e.centre[static_cast<std::size_t>(k)], 2) << e.name << " " << k;
        EXPECT_EQ(Pixel(b, 0, 0)[3], 0) << e.name;  // outside the circle
    }
}

TEST(SpriteBookTest, ShippedButtonsFollowTheArtDirection) {
    SpriteBook book = SpriteBook::LoadShipped();
    struct Case {
        const char* name;
        std::uint32_t face, lip;
    };
    const Case cases[] = {{"Button_Green", 0x5BBF4A, 0x3C8E2F},
                          {"Button_Yellow", 0xFFC53D, 0xD7921A},
                          {"Button_Disabled", 0xB9BEC7, 0x8E949E}};
    for (const auto& c : cases) {
        const SpriteEntry* entry = book.Find(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->border[0], 48) << c.name;  // nine-slice borders of 48 px
        Bitmap b = book.Draw(*entry);
        // Column 64 is the middle of the 128 px button, well inside the 48 px borders.
        EXPECT_EQ(Pixel(b, 64, 90), Rgb(c.face)) << c.name;    // the face, below the lighter top half
        // Row 124 lies in the last 8 rows, 120 to 127.
        EXPECT_EQ(Pixel(b, 64, 124), Rgb(c.lip)) << c.name;    // the 8 px lip
        EXPECT_EQ(Pixel(b, 1, 1)[3], 0) << c.name;             // a rounded corner
        auto top = Pixel(b, 64, 30);                           // 10 % lighter
        // The channel sums are compared, so the test asks for a lighter top without fixing its
        // exact colour.
        EXPECT_GT(top[0] + top[1] + top[2], Rgb(c.face)[0] + Rgb(c.face)[1] + Rgb(c.face)[2]) << c.name;
    }
}

TEST(SpriteAtlasTest, PackingGrowsKeepsPlacesApartAndUploadsOnlyWhatChanged) {
    // Starts at 64 by 64 and may grow to 256, with one byte per pixel.
    render::AtlasImage atlas(render::TextureFormat::R8, 64, 64, 256);
    render::RecordingRenderer renderer;
    std::vector<render::IntRect> placed;
    // Large enough for the largest picture below: widths reach 10 + 30 = 40 and heights 8 + 22 =
    // 30.
    std::vector<std::uint8_t> pixels(40 * 30);
    // Values run from 1 to 251 and are never 0, so a picture can't be mistaken for empty atlas
    // space.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 251 + 1);
    for (int i = 0; i < 20; ++i) {
        int w = 10 + (i * 7) % 31, h = 8 + (i * 5) % 23;
        auto r = atlas.Insert(w, h, pixels.data(), 1);
        // Stops the test here, because an empty result is dereferenced on the next line.
        ASSERT_TRUE(r) << i;
        placed.push_back(*r);
        // The picture's first row (its top) is the rect's top row; the padding repeats the edge.
        const auto& px = atlas.pixels();
        // The width is read on each call, since growth changes the length of a row.
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width()) + static_cast<std::size_t>(x)]; };
        EXPECT_EQ(at(r->x, r->y + h - 1), pixels[0]);
        // One pixel left of and above the picture: the corner of the padding repeats the corner
        // pixel.
        EXPECT_EQ(at(r->x - 1, r->y + h), pixels[0]);
        // The last pixel of the picture is its bottom right, and so lies in the rect's lowest row.
        EXPECT_EQ(at(r->x + w - 1, r->y), pixels[static_cast<std::size_t>((h - 1) * w + w - 1)]);
    }
    // Some pictures were placed before the atlas grew, so the checks below also prove that growing
    // left their places valid.
    EXPECT_GT(atlas.growths(), 0);
    for (std::size_t a = 0; a < placed.size(); ++a) {
        const auto& p = placed[a];
        // The returned rect excludes the padding, so there must be one free pixel between it and
        // the page's border.
        EXPECT_GE(p.x, 1);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.x + p.width + 1, atlas.width());
        EXPECT_LE(p.y + p.height + 1, atlas.height());
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            const auto& q = placed[b];
            // Each neighbour brings one pixel of padding, so the pictures themselves stand at
            // least 2 apart on some side.
            bool apart = p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x || p.y + p.height + 2 <= q.y ||
                         q.y + q.height + 2 <= p.y;
            EXPECT_TRUE(apart) << a << " and " << b << " overlap";
        }
    }
    // The first upload makes the texture; a steady frame uploads nothing; a new picture only its rows.
    renderer.RenderFrame(10, 10, 160.0f);
    const render::Texture& texture = atlas.GpuTexture(renderer);
    EXPECT_EQ(texture.width(), atlas.width());
    EXPECT_FALSE(atlas.dirty());
    // Later checks compare with this count, so they measure only the uploads made after it.
    int uploads = renderer.currentFrame().textureUploads;
    atlas.GpuTexture(renderer);
    EXPECT_EQ(renderer.currentFrame().textureUploads, uploads);
    ASSERT_TRUE(atlas.Insert(4, 4, pixels.data(), 1));
    EXPECT_TRUE(atlas.dirty());
    atlas.GpuTexture(renderer);
    EXPECT_EQ(renderer.currentFrame().textureUploads, uploads + 1);
    // Full at the largest size: refused, nothing changes.
    EXPECT_FALSE(atlas.Insert(300, 10, pixels.data(), 0));
}

TEST(SpriteAtlasTest, TightestFitTakesTheSmallestAreaOfAPowerOfTwoWidth) {
    using Sizes = std::vector<std::pair<int, int>>;
    using Fit = std::optional<std::pair<int, int>>;
    struct Case {
        const char* what;
        Sizes sizes;
        Fit expected;
    };
    // Widths are powers of two while heights are cut to the rows in use: 65 by 10 needs width 128
    // but only 10 rows. Four 64 px squares cover 16384 pixels as 64 by 256, 128 by 128 or 256 by
    // 64, and the squarest wins. A 256 px page holds 4 times 4 = 16 such squares, so 17 give no
    // result. An empty list still gives a page of 1 by 1, never a size of zero.
    const Case cases[] = {
        {"nothing", {}, std::pair{1, 1}},
        {"exactly one picture", {{64, 64}}, std::pair{64, 64}},
        {"one pixel too wide: the next width, rows cut to the picture", {{65, 10}}, std::pair{128, 10}},
        {"tall and thin: a narrow page", {{10, 65}}, std::pair{16, 65}},
        {"equal areas and sides: the narrower", {{64, 64}, {64, 64}}, std::pair{64, 128}},
        {"equal areas: the squarer", Sizes(4, {64, 64}), std::pair{128, 128}},
        {"short pictures fill the end of a taller row", {{96, 64}, {32, 32}, {32, 32}}, std::pair{128, 64}},
        {"larger than the largest atlas", {{300, 10}}, std::nullopt},
        {"more than the largest atlas holds", Sizes(17, {64, 64}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(render::SkylinePacker::TightestFit(c.sizes, 256), c.expected) << c.what;
}

TEST(SpriteAtlasTest, SkylinePlacesStayApartInsideAndLowest) {
    render::SkylinePacker packer(256, 256);
    std::vector<render::IntRect> placed;
    int area = 0;
    for (int i = 0; i < 200; ++i) {
        // The multipliers spread the sizes over 6 to 46 by 4 to 32 without random numbers, so each
        // run is the same.
        const int w = 6 + (i * 37) % 41, h = 4 + (i * 23) % 29;
        auto r = packer.Insert(w, h);
        // The 200 requests ask for more than the page's 65536 pixels in all, so some must be
        // refused; smaller ones may still fit afterwards.
        if (!r) continue;
        EXPECT_EQ(r->width, w);
        EXPECT_EQ(r->height, h);
        placed.push_back(*r);
        area += w * h;
    }
    ASSERT_FALSE(placed.empty());
    int top = 0;
    for (std::size_t a = 0; a < placed.size(); ++a) {
        const auto& p = placed[a];
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + p.width, 256);
        EXPECT_LE(p.y + p.height, 256);
        top = std::max(top, p.y + p.height);
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            const auto& q = placed[b];
            // The packer knows nothing of padding, so rects may touch but not overlap.
            bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a << " and " << b << " overlap";
        }
    }
    // The reported height must match the highest rect placed, since callers can cut a page to it.
    EXPECT_EQ(packer.usedHeight(), top);
    // At least 49152 of the 65536 pixels must be covered.
    EXPECT_GT(area, 256 * 256 * 3 / 4) << "the page is mostly holes";
    EXPECT_FALSE(packer.Insert(257, 1));
    // This would fit an empty page, but with over three quarters used fewer than 16384 pixels are
    // free and it needs 40000.
    EXPECT_FALSE(packer.Insert(200, 200));
}

TEST(SpriteAtlasTest, ShippedPagesHoldEverySpriteWithItsEdgeTightlyAndUploadOnce) {
    SpriteBook book = SpriteBook::LoadShipped();
    UiSprites sprites(book);
    render::RecordingRenderer renderer;
    renderer.RenderFrame(10, 10, 160.0f);
    // Wide integers hold the sums over all pages, as they are multiplied by up to 100 at the end.
    long long used = 0, pages = 0;
    for (const auto& page : sprites.atlases()) {
        // No growth means that the page got its final size before the sprites went in.
        EXPECT_EQ(page->image.growths(), 0) << page->name;
        const int w = page->image.width(), h = page->image.height();
        int top = 0;
        for (std::size_t a = 0; a < page->sprites.size(); ++a) {
            const AtlasSprite& s = *page->sprites[a];
            // The sprite's rect widened by its 2 px edge on each side, which is the area it really
            // takes on the page.
            const render::IntRect p{s.rect.x - 2, s.rect.y - 2, s.rect.width + 4, s.rect.height + 4};
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= w && p.y + p.height <= h) << s.name;
            top = std::max(top, p.y + p.height);
            used += static_cast<long long>(p.width) * p.height;
            for (std::size_t b = a + 1; b < page->sprites.size(); ++b) {
                // This rect is without its edge, so the comparison adds the 2 px to it, while p
                // already contains them.
                const render::IntRect& q = page->sprites[b]->rect;
                bool apart = p.x + p.width <= q.x - 2 || q.x + q.width + 2 <= p.x || p.y + p.height <= q.y - 2 ||
                             q.y + q.height + 2 <= p.y;
                EXPECT_TRUE(apart) << s.name << " and " << page->sprites[b]->name << " overlap";
            }
            // The picture, rows bottom up, with its edge repeated twice around it.
            const Bitmap bitmap = book.Draw(*book.Find(s.name));
            const auto& px = page->image.pixels();
            // Counted rather than expected pixel by pixel, so a bad sprite gives one failure
            // instead of thousands.
            int wrong = 0;
            for (int y = -2; y < s.rect.height + 2; ++y)
                for (int x = -2; x < s.rect.width + 2; ++x) {
                    // Clamping turns positions in the edge into the nearest picture pixel: x = -2
                    // and x = -1 both read column 0.
                    const std::uint8_t* want = bitmap.At(std::clamp(x, 0, bitmap.width - 1), std::clamp(y, 0, bitmap.height - 1));
                    // Turns a row counted from the top into one counted from the bottom: y = 0 is
                    // the rect's highest row and y = -2 lies two rows above it. A pixel takes 4
                    // bytes.
                    const std::size_t at = (static_cast<std::size_t>(s.rect.y + s.rect.height - 1 - y) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(s.rect.x + x)) * 4;
                    wrong += std::memcmp(px.data() + at, want, 4) != 0;
                }
            EXPECT_EQ(wrong, 0) << s.name;
        }
        // No empty rows above the highest sprite.
        EXPECT_EQ(top, h) << page->name;
        pages += static_cast<long long>(w) * h;
        const int before = renderer.currentFrame().textureUploads;
        page->image.GpuTexture(renderer);
        // The second call finds nothing changed, so the pair costs one upload.
        page->image.GpuTexture(renderer);
        EXPECT_EQ(renderer.currentFrame().textureUploads, before + 1) << page->name;
    }
    // Sprites and their edges cover most of the pages (a power-of-two page held under half).
    EXPECT_GT(used * 100, pages * 85) << used << " of " << pages;
}

TEST(SpriteAtlasTest, ThreadsDrawThePagesOneThreadDraws) {
    SpriteBook book = SpriteBook::LoadShipped();
    // The second argument is the number of threads; the single-threaded result serves as the
    // reference.
    UiSprites one(book, 1), several(book, 5);
    ASSERT_EQ(one.atlases().size(), several.atlases().size());
    // Compares by index, so the order of the pages must not depend on the threads either.
    for (std::size_t i = 0; i < one.atlases().size(); ++i) {
        const SpriteAtlasPage& a = *one.atlases()[i];
        const SpriteAtlasPage& b = *several.atlases()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.image.width(), b.image.width());
        EXPECT_EQ(a.image.height(), b.image.height());
        EXPECT_TRUE(a.image.pixels() == b.image.pixels()) << a.name;
    }
    EXPECT_EQ(one.Names(), several.Names());
    for (const std::string& name : one.Names()) {
        // Equal pixels alone wouldn't prove that each name points to the same place, so the rects
        // and texture coordinates are compared too.
        EXPECT_EQ(one.Find(name)->rect, several.Find(name)->rect) << name;
        EXPECT_EQ(one.Find(name)->uv, several.Find(name)->uv) << name;
    }
}

TEST(SpriteAtlasTest, AFaultySpriteIsReportedAsOneThreadFindsItFirst) {
    // Twenty sprites, two that can't be drawn: the first in packing order is the one named.
    std::string doc = R"({"sprites": [)";
    for (int i = 0; i < 20; ++i) {
        // Sprites 7 and 13 get an unknown colour and become S_17 and S_23. Counting from 10 gives
        // every name two digits, so sorting by name keeps the numeric order.
        const char* fill = i == 7 || i == 13 ? "nope" : "#ff8000";
        doc += std::string(i ? "," : "") + R"({"name": "S_)" + std::to_string(10 + i) +
               R"(", "size": [16, 16], "draw": [{"circle": [8, 8, 6], "fill": ")" + fill + R"("}]})";
    }
    doc += "]}";
    SpriteBook book = SpriteBook::Parse(doc);
    // With several threads S_23 may fail before S_17 is reached, yet S_17 must be the one
    // reported.
    for (int threads : {1, 3, 8}) {
        try {
            // The error has to reach the constructing thread to be caught here; an exception that
            // leaves a std::thread's function ends the program.
            UiSprites sprites(book, threads);
            ADD_FAILURE() << threads << " threads drew a faulty sprite";
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find("S_17"), std::string::npos) << threads << ": " << e.what();
        }
    }
}

TEST(SpriteAtlasTest, SharedAfterAWarmUpIsTheAtlasMadeOnDemand) {
    UiSprites::WarmUp();
    UiSprites& shared = UiSprites::Shared();
    UiSprites::WarmUp();  // once made, nothing starts again
    // The same address proves that the second warm-up didn't replace the object, so references
    // taken earlier stay valid.
    EXPECT_EQ(&UiSprites::Shared(), &shared);
    // Made directly on one thread as a reference that owes nothing to the warm-up.
    UiSprites fresh(SpriteBook::LoadShipped(), 1);
    ASSERT_EQ(shared.atlases().size(), fresh.atlases().size());
    for (std::size_t i = 0; i < fresh.atlases().size(); ++i)
        EXPECT_TRUE(shared.atlases()[i]->image.pixels() == fresh.atlases()[i]->image.pixels()) << fresh.atlases()[i]->name;
    EXPECT_EQ(shared.Names(), fresh.Names());
}

TEST(SpriteAtlasTest, ShippedSpritesPackTheSameEveryTimeAndTheSheetIsWritten) {
    SpriteBook book = SpriteBook::LoadShipped();
    // Two separate builds from one book must match byte for byte, so no result may hang on
    // addresses or timing.
    UiSprites first(book), second(book);
    ASSERT_EQ(first.atlases().size(), second.atlases().size());
    for (std::size_t i = 0; i < first.atlases().size(); ++i)
        EXPECT_TRUE(first.atlases()[i]->image.pixels() == second.atlases()[i]->image.pixels()) << first.atlases()[i]->name;
    const AtlasSprite* button = first.Find("Button_Green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size, glm::vec2(128, 128));
    // A name may carry its atlas in front with the sprite in brackets, and it leads to the same
    // object as the plain name.
    EXPECT_EQ(first.Find("AtlasUi[Button_Green]"), button);
    // The sprite exists, but not in this atlas, so the lookup gives null instead of falling back
    // to the plain name.
    EXPECT_EQ(first.Find("AtlasIconsCurrencies[Button_Green]"), nullptr);
    EXPECT_NE(first.Find("AtlasIconsCurrencies[Icon_Currency_Soft]"), nullptr);
    EXPECT_EQ(first.Find("NoSuchSprite"), nullptr);
    // UVs cover the rect in the grown atlas.
    const auto& atlasImage = button->atlas->image;
    EXPECT_FLOAT_EQ(button->uv.x * static_cast<float>(atlasImage.width()), static_cast<float>(button->rect.x));
    // The w component is the top edge: the rect's bottom row plus the button's height of 128, as a
    // fraction of the page height.
    EXPECT_FLOAT_EQ(button->uv.w * static_cast<float>(atlasImage.height()), static_cast<float>(button->rect.y + 128));

    Bitmap sheet = DrawSpriteSheet(book);
    const char* base = std::getenv("DRAVOLT_DATA_DIR");
    // An environment variable can choose the output folder; otherwise the sheet goes to the
    // system's temporary one.
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    // Creates missing parent folders too, and an existing folder is no error.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WritePng((folder / "sprites.png").string(), sheet.width, sheet.height, sheet.pixels));
}

} // namespace
