/*
 * Builds one screen of interface widgets, draws it in an offscreen OpenGL window and judges it by
 * single pixels and by counts of matching pixels in rectangles. The fixture opens the window
 * before the test body, or skips the test where that fails. The body keeps a strict order: build
 * the widgets, run one frame, read its pixels into the shared frame, save the PNG, then probe. The
 * probing helpers read that frame, in the same centred canvas units that place the widgets.
 */
#include <cmath>
#include <array>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Display/Screen.h"
#include "Render/CanvasRenderer.h"
#include "Render/GlRenderer.h"
#include "Render/SdlBackend.h"
#include "platform/Gui/UiScene.h"

namespace {

using namespace platform;
using namespace platform::ui;

// One offscreen picture of a test canvas at the desktop window's scale (0.5 of the
// 1080 x 1920 reference), checked by pixels and kept as docs/images/ui-canvas.png.
class UiCanvasScreenshotTest : public uitest::UiScene {
protected:
    static constexpr float Scale = 0.5f;

    void SetUp() override {
        UiScene::SetUp();
        // The driver must be chosen before SdlBackend is constructed; the final 1 replaces a value
        // already in the environment. If construction throws, GTEST_SKIP leaves SetUp and the test
        // body does not run, but TearDown still does.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            backend = std::make_unique<SdlBackend>();
        } catch (const Exception& e) {
            GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
        }
    }
    void TearDown() override {
        backend.reset();
        UiScene::TearDown();
    }

    Image* Sliced(const char* name, Transform& parent, const char* sprite, glm::vec2 size, glm::vec2 pos) {
        Image* image = MakeImage(name, parent, size, pos);
        image->SetSpriteName(sprite);
        image->SetType(ImageType::Sliced);
        return image;
    }
    // Centre anchors and centred text put the middle of the line at pos, so a label under the root
    // can be probed at the coordinates it was made with.
    Text* Label(const char* name, Transform& parent, const std::string& text, glm::vec2 size, glm::vec2 pos, float fontSize,
                glm::vec4 color, FontStyles style = FontStyles::Normal) {
        auto* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        auto* t = rt->gameObject().AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(color);
        t->SetFontStyle(style);
        t->SetAlignment(TextAlignment::Center);
        return t;
    }
    // A canvas point (units from the centre) as a pixel of the picture (top row first).
    std::array<int, 4> At(glm::vec2 units) const {
        // Canvas y grows upwards while rows are stored from the top, hence the flip. The point
        // (-450, 570) gives column 270 - 225 = 45 and row 959 - (480 + 285) = 194. Points must
        // keep to -540 <= x < 540 and -960 <= y < 960, or the index leaves the picture.
        int x = static_cast<int>(std::floor(static_cast<float>(frame.Width) / 2 + units.x * Scale));
        int y = frame.Height - 1 - static_cast<int>(std::floor(static_cast<float>(frame.Height) / 2 + units.y * Scale));
        const std::uint8_t* p = frame.Pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width) +
                                                       static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of a canvas rectangle (centre, size in units) for which `pred` holds.
    int Count(glm::vec2 centre, glm::vec2 size, const std::function<bool(std::array<int, 4>)>& pred) const {
        int n = 0;
        // A step of 1 / Scale = 2 units is one pixel, so a 960 x 90 rectangle gives 480 x 45 =
        // 21600 samples. The far edges are left out.
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 1.0f / Scale)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 1.0f / Scale)
                if (pred(At({x, y}))) ++n;
        return n;
    }
    static bool Near(std::array<int, 4> p, std::uint32_t rgb, int tolerance = 3) {
        return std::abs(p[0] - static_cast<int>(rgb >> 16)) <= tolerance &&
               std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
               std::abs(p[2] - static_cast<int>(rgb & 0xFF)) <= tolerance;
    }

    std::unique_ptr<SdlBackend> backend;
    CapturedFrame frame;
};

TEST_F(UiCanvasScreenshotTest, TheTestCanvasIsDrawnAsDesigned) {
    ASSERT_EQ(Screen::width(), 540);
    backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});
    Canvas* canvas = MakeCanvas("Canvas", Scale);
    Transform& root = canvas->transform();
    const glm::vec4 white{1, 1, 1, 1}, ink{0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 1};

    // The window panel comes first because later siblings are drawn over it; made last, it would
    // cover what the checks look for.
    Sliced("Window", root, "Panel", {1040, 1880}, {0, -10});
    Sliced("Header", root, "PanelHeader", {1000, 180}, {0, 820});
    Label("Title", root, "Dravolt", {900, 100}, {0, 825}, 72, white, FontStyles::Bold | FontStyles::UpperCase);

    struct Button {
        const char* sprite;
        const char* label;
        glm::vec2 pos;
        bool grey;
    };
    const Button buttons[] = {{"Button_Green", "Buy", {-340, 600}, false},   {"Button_Yellow", "Claim", {0, 600}, false},
                              {"Button_Disabled", "Locked", {340, 600}, false}, {"Button_Green", "Grey", {-340, 420}, true},
                              {"Button_Blue", "Info", {0, 420}, false},        {"Button_Red", "Close", {340, 420}, false}};
    for (const auto& b : buttons) {
        Image* image = Sliced(b.label, root, b.sprite, {300, 150}, b.pos);
        Label("Label", image->transform(), b.label, {280, 100}, {0, 8}, 48, white, FontStyles::Bold | FontStyles::UpperCase);
        if (b.grey) image->gameObject().AddComponent<UiEffect>();
    }

    Text* english = Label("English", root,
                          "Price: <color=#008808>1.5 K</color> <sprite name=Icon_Currency_Soft> <b>Buy now</b>", {960, 90},
                          {0, 250}, 48, ink);
    Text* russian = Label("Russian", root, "Цена: <color=#ED3714>100</color> <sprite name=Icon_Currency_Hard> Купить",
                          {960, 90}, {0, 110}, 48, ink);

    // A slider at 60 %.
    Sliced("SliderTrack", root, "SliderTrack", {800, 48}, {0, -10});
    // 60 % of the 800-unit track is 480 units. Keeping the left edge at -400 puts the fill's
    // centre at -400 + 240 = -160 and its end at 80, under the handle.
    Sliced("SliderFill", root, "SliderFill", {480, 48}, {-160, -10});
    MakeImage("SliderHandle", root, {96, 96}, {80, -10})->SetSpriteName("SliderHandle");
    // A progress bar at 35 %.
    Sliced("ProgressTrack", root, "ProgressTrack", {800, 40}, {0, -120});
    Sliced("ProgressFill", root, "ProgressFill", {280, 40}, {-260, -120});

    // A scroll list: the rows go on above and below its masked viewport.
    Sliced("ListBack", root, "PanelInset", {800, 440}, {0, -480});
    auto* viewport = MakeRect("Viewport", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 440}, {0, -480});
    viewport->gameObject().AddComponent<RectMask2D>();
    const glm::vec4 rowBlue{0x4A / 255.0f, 0x90 / 255.0f, 0xE2 / 255.0f, 1};
    for (int i = 0; i < 6; ++i) {
        // In viewport space, which runs from -220 to 220, row 0 covers 170 to 280 and row 4 covers
        // -310 to -200, so the mask cuts both. Row 5, from -430 to -320, is hidden entirely.
        float y = 225.0f - 120.0f * static_cast<float>(i);
        Image* row = Sliced("Row", viewport->transform(), "PanelInset", {760, 110}, {0, y});
        row->SetColor(rowBlue);
        char icon[32];
        std::snprintf(icon, sizeof icon, "Resource_%02d", i + 1);
        MakeImage("Icon", row->transform(), {80, 80}, {-320, 0})->SetSpriteName(icon);
        Label("Text", row->transform(), "Row " + std::to_string(i + 1), {400, 80}, {0, 0}, 42, white, FontStyles::Bold);
    }
    // Icons.
    const char* icons[] = {"Icon_Currency_Soft", "Icon_Currency_Hard", "Icon_Currency_ManagerUpgrade", "Lock",
                           "Check",              "Arrow_Up",           "Star",                         "Icon_Lootbox_2"};
    // The 8 has to match the number of names; the centres run from -420 to 420.
    for (int i = 0; i < 8; ++i)
        MakeImage("Icon", root, {100, 100}, {-420.0f + 120.0f * static_cast<float>(i), -800})->SetSpriteName(icons[i]);
    // A radial fill (a timer's look): the check mark 60 % round from the bottom, clockwise.
    Image* timer = MakeImage("Timer", root, {80, 80}, {460, -480});
    timer->SetSpriteName("Check");
    timer->SetType(ImageType::Filled);
    timer->SetFillMethod(FillMethod::Radial360);
    // 0.6 of a turn is 216 degrees, ending 36 degrees past the top. No start or direction is set
    // here, so the sweep relies on the image's defaults.
    timer->SetFillAmount(0.6f);

    backend->RunFrame();
    frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 540);
    ASSERT_EQ(frame.Height, 960);
    const char* base = std::getenv("DRAVOLT_DATA_DIR");
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    // Saved ahead of the colour checks, so a failing one still leaves a picture to look at.
    ASSERT_TRUE(WritePng((folder / "ui-canvas.png").string(), frame.Width, frame.Height, frame.Pixels));

    // Each button's face beside its label, in the lower half below the lighter top.
    EXPECT_TRUE(Near(At({-340 - 110, 570}), 0x5BBF4A)) << "green";
    EXPECT_TRUE(Near(At({0 - 110, 570}), 0xFFC53D)) << "yellow";
    EXPECT_TRUE(Near(At({340 - 110, 570}), 0xB9BEC7)) << "disabled";
    EXPECT_TRUE(Near(At({0 - 110, 390}), 0x4A90E2)) << "blue";
    // The greyed green button: the luminance of its green.
    auto grey = At({-340 - 110, 390});
    // Weights of 0.299, 0.587 and 0.114 on the green's (91, 191, 74) give 27.2 + 112.1 + 8.4,
    // about 148.
    EXPECT_NEAR(grey[0], 148, 3);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);

    // Glyph pixels inside each label's rectangle, none in the bands just outside it.
    auto inked = [](std::array<int, 4> p) { return std::abs(p[0] - 0xFF) + std::abs(p[1] - 0xF8) + std::abs(p[2] - 0xEC) > 90; };
    // The predicate sums the channel distances from the panel face (255, 248, 236); the ink (43,
    // 47, 58) scores 591, far above 90. For y = 250 the label covers 205 to 295 and the upper band
    // 297 to 317, so text that spills over by more than a pixel is caught.
    for (auto [label, y] : {std::pair{"english", 250.0f}, std::pair{"russian", 110.0f}}) {
        EXPECT_GT(Count({0, y}, {960, 90}, inked), 400) << label;
        EXPECT_EQ(Count({0, y + 45 + 12}, {960, 20}, inked), 0) << label << " above";
        EXPECT_EQ(Count({0, y - 45 - 12}, {960, 20}, inked), 0) << label << " below";
    }
    // Cyrillic comes from the font, not as missing-glyph boxes.
    ASSERT_FALSE(russian->layout().glyphs.empty());
    for (const auto& g : russian->layout().glyphs) EXPECT_NE(g.glyphIndex, 0u);
    EXPECT_EQ(english->layout().sprites.size(), 1u);
    EXPECT_EQ(russian->layout().sprites.size(), 1u);
    // The coloured amount: green glyph pixels in the English line, red in the Russian one.
    EXPECT_GT(Count({0, 250}, {960, 90}, [](auto p) { return p[1] > 100 && p[0] < 80 && p[2] < 80; }), 20);
    EXPECT_GT(Count({0, 110}, {960, 90}, [](auto p) { return p[0] > 180 && p[1] < 110 && p[2] < 90; }), 20);

    // The list: rows inside the viewport, nothing of them outside it.
    auto rowBlueish = [](std::array<int, 4> p) { return p[2] > p[0] + 60; };
    EXPECT_GT(Count({0, -480}, {760, 400}, rowBlueish), 1000);
    // This band spans -255 to -205, and without the mask row 0 would reach up to -200. The lower
    // band, -735 to -705, would likewise show row 4, which goes down to -790.
    EXPECT_EQ(Count({0, -480 + 220 + 30}, {800, 50}, rowBlueish), 0) << "above the mask";
    EXPECT_EQ(Count({0, -480 - 220 - 20}, {800, 30}, rowBlueish), 0) << "below the mask";
    // The slider fill stops at 60 %, the progress fill at 35 %.
    EXPECT_TRUE(Near(At({-300, -10}), 0x4A90E2, 6));
    EXPECT_FALSE(Near(At({300, -10}), 0x4A90E2, 30));
    EXPECT_TRUE(Near(At({-300, -128}), 0x5BBF4A, 6));
    EXPECT_FALSE(Near(At({0, -128}), 0x5BBF4A, 30));
    // Clockwise from the bottom this upper left point lies at 135 degrees, inside the 216-degree
    // sweep. The lower right one lies at 315, so the panel behind shows there.
    EXPECT_TRUE(Near(At({460 - 20, -480 + 20}), 0x5BBF4A, 6)) << "swept part of the radial fill";
    EXPECT_TRUE(Near(At({460 + 20, -480 - 20}), 0xFFF8EC, 6)) << "part not yet swept";
}

} // namespace
