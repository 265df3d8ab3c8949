/*
 * Builds small UI scenes, runs frames on a headless backend and compares the recorded draws,
 * packed vertices and frame counters with what batching should give. The fixture's helpers put
 * labels and sprites on a canvas, Frame() steps the backend once, and the renderer's draw list
 * comes back for inspection. The canvas side keeps its batches between frames, so several tests
 * step a second time, or change one property first, to tell a rebuild from a reuse. The backend
 * must exist before a frame is run or an atlas texture is looked up.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/HeadlessBackend.h"
#include "Art/SpriteAtlas.h"
#include "Render/CanvasRenderer.h"
#include "platform/Gui/UiScene.h"

namespace {

using namespace platform;
using namespace platform::ui;
using platform::render::RecordedDraw;

class CanvasBatchesTest : public uitest::UiScene {
protected:
    // The base scene is set up before the backend and TearDown undoes them in reverse. The names
    // given to SortingLayers run from back to front, so "Dialog" draws over "Screen" whatever the
    // canvas orders are.
    void SetUp() override {
        UiScene::SetUp();
        SortingLayers::Define({"Screen", "Dialog"});
        backend = std::make_unique<HeadlessBackend>();
    }
    void TearDown() override {
        backend.reset();
        UiScene::TearDown();
    }
    // With 0.5 for all the anchor and pivot values, position is an offset from the parent's
    // centre.
    Text* MakeText(const char* name, Transform& parent, std::string text, glm::vec2 position) {
        auto* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60}, position);
        auto* t = rt->gameObject().AddComponent<Text>();
        t->SetText(std::move(text));
        return t;
    }
    Image* MakeSprite(const char* name, Transform& parent, const char* sprite, glm::vec2 position) {
        Image* image = MakeImage(name, parent, {100, 100}, position);
        image->SetSpriteName(sprite);
        return image;
    }
    // Returns the renderer's own list, not a copy. A reference kept by a test should be read
    // before the next Frame(), which records anew.
    const std::vector<RecordedDraw>& Frame() {
        backend->Step(1.0 / 60);
        return backend->renderer().draws();
    }
    // Sprites packed in one atlas give the same id, so a single sprite name can stand for a whole
    // batch. The lookup goes through the current render device, which therefore has to be there.
    static std::uint32_t AtlasTexture(const char* sprite) {
        return art::UiSprites::Shared().Find(sprite)->atlas->image.GpuTexture(*render::RenderDevice::Current()).id();
    }
    std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(CanvasBatchesTest, ConsecutiveGraphicsShareADrawUntilATextureOrAMaskChanges) {
    struct Case {
        const char* what;
        std::function<void(Canvas&)> build;
        std::vector<const char*> textures;  // one sprite of each draw's atlas, in draw order ("" for the raw texture)
        // Runs parallel to textures: entry i of both describes draw i.
        std::vector<bool> scissored;
    };
    // Declared outside the table because a build lambda fills it by reference and its id is read
    // after the frame. It also keeps the texture alive while that frame is drawn.
    std::shared_ptr<render::Texture> raw;
    const Case cases[] = {
        {"images and labels of one atlas, a greyed one among them",
         [&](Canvas& c) {
             MakeSprite("a", c.transform(), "Button_Green", {0, 0});
             MakeText("label", c.transform(), "Buy <sprite name=Star>", {0, 0});
             auto* grey = MakeSprite("b", c.transform(), "Panel", {0, 200});
             // Greying is carried in the vertices, so the greyed sprite needs no other program or
             // state and stays in the shared draw.
             grey->gameObject().AddComponent<UiEffect>();
             MakeSprite("c", c.transform(), "Lock", {0, 400});
         },
         {"Panel"},
         {false}},
        {"another atlas in between breaks the run twice",
         [&](Canvas& c) {
             MakeSprite("a", c.transform(), "Button_Green", {0, 0});
             // The three sprites are 100 high and 100 apart, so they touch without overlapping.
             // The two interface sprites are still not joined around the coin: batches follow
             // hierarchy order.
             MakeSprite("coin", c.transform(), "Icon_Currency_Soft", {0, 100});
             MakeSprite("b", c.transform(), "Panel", {0, 200});
         },
         {"Panel", "Icon_Currency_Soft", "Panel"},
         {false, false, false}},
        {"a mask starts a scissored draw, leaving it ends one",
         [&](Canvas& c) {
             MakeSprite("before", c.transform(), "Panel", {0, -300});
             auto* view = MakeRect("viewport", c.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
             // All four sprites come from one atlas, so the mask alone splits the run. Both rows
             // sit under the same mask and share the middle draw. The second spans 70 to 170 above
             // the centre, across the viewport's edge at 150.
             view->gameObject().AddComponent<RectMask2D>();
             MakeSprite("row1", view->transform(), "Panel", {0, 0});
             MakeSprite("row2", view->transform(), "Lock", {0, 120});
             MakeSprite("after", c.transform(), "Panel", {0, 300});
         },
         {"Panel", "Panel", "Panel"},
         {false, true, false}},
        {"a raw image draws with its own texture",
         [&](Canvas& c) {
             raw = render::RenderDevice::Current()->CreateTexture({4, 4});
             MakeSprite("a", c.transform(), "Panel", {0, 0});
             auto* rt = MakeRect("raw", c.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 100});
             rt->gameObject().AddComponent<RawImage>()->SetTexture(render::CanvasRenderer::RegisterTexture(raw));
             MakeSprite("b", c.transform(), "Panel", {0, 200});
         },
         {"Panel", "", "Panel"},
         {false, false, false}},
    };
    for (const auto& c : cases) {
        // The previous row's canvas has to be gone before the next is built, or its draws would be
        // counted too. The screen size is given again because the expected scissor rectangle is
        // worked out from it.
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        Canvas* canvas = MakeCanvas("Canvas");
        c.build(*canvas);
        const auto& draws = Frame();
        // Fatal on a mismatch, since the loop below indexes the expected lists by draw number.
        ASSERT_EQ(draws.size(), c.textures.size()) << c.what;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (*c.textures[i]) EXPECT_EQ(draws[i].texture, AtlasTexture(c.textures[i])) << c.what << " draw " << i;
            else EXPECT_EQ(draws[i].texture, raw->id()) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].scissorEnabled, c.scissored[i]) << c.what << " draw " << i;
            EXPECT_EQ(draws[i].programName, "Ui");
            EXPECT_EQ(draws[i].blend, render::BlendMode::PremultipliedAlpha);
        }
        // The size test guards the row with a single draw. On a 1080 x 1920 screen the corner is
        // (1080 - 300) / 2 = 390 and (1920 - 300) / 2 = 810. Being centred, the rectangle is the
        // same whether y is counted from the top or the bottom.
        if (c.scissored.size() > 1 && c.scissored[1]) {
            // The viewport's rectangle in screen pixels: 300 x 300 around the centre.
            EXPECT_EQ(draws[1].scissor, (render::IntRect{390, 810, 300, 300})) << c.what;
        }
    }
}

TEST_F(CanvasBatchesTest, CanvasesDrawBySortingLayerThenOrderAndSteadyFramesSendNothing) {
    // Created in the wrong order on purpose: the dialog (layer "Dialog") over the screen,
    // and within "Screen" order 2 over order 1.
    Canvas* dialog = MakeCanvas("Dialog");
    dialog->SetSortingLayerName("Dialog");
    Canvas* upper = MakeCanvas("Upper");
    upper->SetSortingLayerName("Screen");
    upper->SetSortingOrder(2);
    Canvas* lower = MakeCanvas("Lower");
    lower->SetSortingLayerName("Screen");
    lower->SetSortingOrder(1);
    MakeSprite("d", dialog->transform(), "Icon_Currency_Hard", {0, 0});
    MakeSprite("u", upper->transform(), "Panel", {0, 0});
    MakeSprite("l", lower->transform(), "Icon_Currency_Soft", {0, 0});
    const auto& draws = Frame();
    ASSERT_EQ(draws.size(), 3u);
    // Lower and dialog are from the currency atlas, upper from the interface atlas: three runs.
    EXPECT_EQ(draws[0].texture, AtlasTexture("Icon_Currency_Soft"));
    EXPECT_EQ(draws[1].texture, AtlasTexture("Panel"));
    EXPECT_EQ(draws[2].texture, AtlasTexture("Icon_Currency_Hard"));
    EXPECT_TRUE(backend->canvases().lastFrame().rebuilt);

    // With nothing changed the kept batches are replayed: three draws are still recorded, but no
    // buffer bytes or textures are sent.
    Frame();
    EXPECT_FALSE(backend->canvases().lastFrame().rebuilt);
    EXPECT_EQ(backend->renderer().draws().size(), 3u);
    EXPECT_EQ(backend->renderer().lastFrame().bufferBytes, 0u);
    EXPECT_EQ(backend->renderer().lastFrame().textureUploads, 0);

    // A change anywhere builds again; unbatched, each graphic is one draw.
    upper->SetSortingOrder(0);
    // Order 0 puts upper below lower's 1, so the sequence becomes upper, lower, dialog. The last
    // two share the currency atlas and merge, which shows that a batch may span canvases and even
    // sorting layers.
    Frame();
    EXPECT_TRUE(backend->canvases().lastFrame().rebuilt);
    EXPECT_EQ(backend->renderer().draws()[0].texture, AtlasTexture("Panel"));
    // The two currency images now follow each other: one draw.
    EXPECT_EQ(backend->renderer().draws().size(), 2u);
    backend->canvases().SetBatching(false);
    EXPECT_EQ(Frame().size(), 3u);
}

TEST_F(CanvasBatchesTest, GlyphsAreRasterizedOnceAndTheVerticesCarryGreyAndGroupAlpha) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    // Group alpha multiplies the text's own: 1 x 0.5 gives the 0.5 expected in the packed colour,
    // while red stays 1.
    group->SetAlpha(0.5f);
    Text* text = MakeText("label", canvas->transform(), "Hello, мир", {0, 0});
    text->SetColor({1, 0, 0, 1});
    Image* image = MakeSprite("icon", canvas->transform(), "Panel", {0, 200});
    image->gameObject().AddComponent<UiEffect>()->SetEffectFactor(1.0f);
    Frame();
    // Taken after the first frame as the baseline for the reordered text at the end.
    const int rasterized = backend->canvases().glyphs().rasterized();
    EXPECT_TRUE(backend->canvases().lastFrame().rebuilt);
    EXPECT_GE(rasterized, 8);  // distinct letters, the space included
    // Vertices: glyphs red at half alpha with the glyph flag, the image fully grey.
    const auto& draws = backend->renderer().draws();
    ASSERT_EQ(draws.size(), 1u);
    const auto& batcher = backend->canvases().batcher();
    ASSERT_FALSE(batcher.vertices().empty());
    // The label was created before the icon, so the vertex list starts with a glyph and ends with
    // the image. In params the low byte holds the grey amount and the next byte marks a glyph.
    const render::UiVertex& first = batcher.vertices().front();
    EXPECT_EQ(first.color, render::UiBatcher::PackColor({1, 0, 0, 0.5f}));
    EXPECT_EQ(first.params & 0xFF00u, 0xFF00u);
    const render::UiVertex& last = batcher.vertices().back();
    EXPECT_EQ(last.params & 0xFFu, 0xFFu);
    EXPECT_EQ(last.params & 0xFF00u, 0u);
    // Nothing changed (and the other atlas never drawn): the kept batches again.
    Frame();
    EXPECT_FALSE(backend->canvases().lastFrame().rebuilt);
    // A new text of the same letters rasterizes nothing more.
    text->SetText("мир, Hello");
    Frame();
    EXPECT_EQ(backend->canvases().glyphs().rasterized(), rasterized);
}

// An outline rides in the glyph vertices as a distance and a colour: an outlined label costs
// no draw of its own, batched or not, and only its glyphs carry the edge.
TEST_F(CanvasBatchesTest, AnOutlineRidesInTheGlyphVerticesAndCostsNoDraw) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeSprite("face", canvas->transform(), "Button_Yellow", {0, 0});
    Text* outlined = MakeText("outlined", canvas->transform(), "Claim", {0, 0});
    Text* plain = MakeText("plain", canvas->transform(), "Buy", {0, 100});
    // The expected distances hold for this size: an outline width is scaled from text units to
    // atlas pixels before it is packed.
    for (Text* t : {outlined, plain}) t->SetFontSize(48);
    outlined->SetColor({1, 1, 1, 0.5f});
    Frame();
    // Draw counts without an outline, batched and unbatched, are the baselines for the outlined
    // frames. Batching is switched back on before the loop.
    const size_t plainDraws = backend->renderer().draws().size();
    backend->canvases().SetBatching(false);
    const size_t plainUnbatched = Frame().size();
    backend->canvases().SetBatching(true);

    const glm::vec4 ink{0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 1.0f};
    struct Case {
        float width;
        // Width over the 8 pixels of spread, as a byte: 3 / 8 x 255 = 95.6 gives 96, and 1.5 / 8 x
        // 255 = 47.8 gives 48. A width of 20 exceeds the spread and is capped at 255.
        std::uint32_t distance;  // 255: the whole spread past the letter
    };
    // 48-unit letters are drawn at the atlas's size: 3 units are 3 of the 8 pixels of spread.
    for (const Case c : {Case{3.0f, 96}, Case{1.5f, 48}, Case{20.0f, 255}}) {
        SCOPED_TRACE(c.width);
        outlined->SetOutline(ink, c.width);
        EXPECT_EQ(Frame().size(), plainDraws);
        EXPECT_TRUE(backend->canvases().lastFrame().rebuilt);
        const auto& vertices = backend->canvases().batcher().vertices();
        ASSERT_EQ(vertices.size(), (1u + 5u + 3u) * 4u);  // the face, then each letter
        for (size_t i = 0; i < vertices.size(); ++i) {
            // At four vertices a quad, 0 to 3 are the face, 4 to 23 the five letters of "Claim"
            // and 24 to 35 the three of "Buy". The plain label must stay free of the edge although
            // it shares the batch.
            const bool edged = i >= 4 && i < 24;
            EXPECT_EQ(vertices[i].params >> 16 & 0xFFu, edged ? c.distance : 0u) << i;
            // The edge fades with its text.
            EXPECT_EQ(vertices[i].outline, edged ? render::UiBatcher::PackColor({ink.r, ink.g, ink.b, 0.5f}) : 0u) << i;
        }
    }
    backend->canvases().SetBatching(false);
    EXPECT_EQ(Frame().size(), plainUnbatched);
    // Taken off again: no vertex carries an edge.
    outlined->SetOutline(ink, 0.0f);
    // A width of zero means no outline, even though a colour is still passed.
    Frame();
    for (const auto& v : backend->canvases().batcher().vertices()) EXPECT_EQ(v.params >> 16 & 0xFFu, 0u);
}

} // namespace

namespace {

TEST_F(CanvasBatchesTest, ARawImageWhoseTextureWentIsDroppedFromTheKeptBatches) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto raw = render::RenderDevice::Current()->CreateTexture({4, 4});
    MakeSprite("a", canvas->transform(), "Panel", {0, 0});
    auto* rt = MakeRect("raw", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 100});
    rt->gameObject().AddComponent<RawImage>()->SetTexture(render::CanvasRenderer::RegisterTexture(raw));
    MakeSprite("b", canvas->transform(), "Panel", {0, 200});
    EXPECT_EQ(Frame().size(), 3u);
    // The second, unchanged frame proves the batches are being kept, so the rebuild below can be
    // put down to the lost texture.
    EXPECT_EQ(Frame().size(), 3u);
    EXPECT_FALSE(backend->canvases().lastFrame().rebuilt);
    // No component is touched here. The test relies on registration not keeping the texture alive:
    // giving up this handle must be enough to make the next frame rebuild without the raw image.
    raw.reset();
    const auto& draws = Frame();
    EXPECT_TRUE(backend->canvases().lastFrame().rebuilt);
    ASSERT_EQ(draws.size(), 1u);  // the two panels, now next to each other
    EXPECT_EQ(draws[0].texture, AtlasTexture("Panel"));
}

} // namespace
