// The loader mid-way drawn offscreen at the window's scale from the shipped templates,
// checked by pixels; the picture is kept in docs/images/.
#include <array>
#include <cstdlib>

#include <gtest/gtest.h>

#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Render/GlRenderer.h"
#include "Backend/SdlBackend.h"
#include "Support/OffscreenWindow.h"
#include "SystemUi/WidgetWindow.h"
#include "Gui/Canvas.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Ui/Screens/ScreensViewBuilder.h"

namespace {

class ScreenshotsTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        backend = Testing::OpenOffscreenWindow(540, 960);
        if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
        root->AddComponent<platform::ui::RectTransform>();
        root->AddComponent<platform::ui::Canvas>()->SetScaleFactor(0.5f);
        for (const auto& layer : layers->OrderSettings()) platform::ui::RectTransform::Of(*layer.Root)->StretchToParent();
        UseShipped("ScreenLoader");
        backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        backend.reset();
    }
    void Register(AppSystems::ContainerBuilder& b) override { b.RegisterInstance(sound); }
    void Capture(const char* file) {
        backend->RunFrame();
        frame = backend->renderer().ReadPixels();
        ASSERT_EQ(frame.Width, 540);
        ASSERT_TRUE(Testing::SaveFramePng(frame, file));
    }
    // The colour at a point of the screen (pixels, origin bottom-left).
    std::array<int, 3> At(glm::vec2 screen) const { return Testing::PixelAt(frame, screen); }
    static bool Near(std::array<int, 3> p, std::uint32_t rgb, int tolerance) { return Testing::NearColour(p, rgb, tolerance); }
    static std::array<glm::vec2, 2> Corners(const platform::Transform& t) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(t)->GetWorldCorners(c);
        return {glm::vec2(c[0]), glm::vec2(c[2])};
    }
    // Pixels of a region darker (or lighter) than a threshold: glyphs of a text.
    int Count(const platform::Transform& t, bool dark, int threshold) const {
        const auto [lo, hi] = Corners(t);
        int n = 0;
        for (float x = lo.x; x < hi.x; x += 1)
            for (float y = lo.y; y < hi.y; y += 1) {
                const auto p = At({x, y});
                const int sum = p[0] + p[1] + p[2];
                n += dark ? sum < threshold : sum > threshold;
            }
        return n;
    }

    std::unique_ptr<platform::SdlBackend> backend;
    platform::CapturedFrame frame;
    TestSupport::VolumeStore soundStore;
    Core::Client::ResourceManager resources;
    std::shared_ptr<Core::Client::SoundManager> sound = std::make_shared<Core::Client::SoundManager>(resources, *coroutines, &soundStore);
};

TEST_F(ScreenshotsTest, TheLoaderMidway) {
    auto* loader = Ui::ShowScreenLoader(*builder, [] {});
    loader->NotifyRealProgress(5.0f / 9.0f);
    Frames(90); // the bar catches up with the label
    loader->SetUserId("player-7");
    loader->SetHints({"Loading_Hint_3"});
    Capture("loader.png");
    EXPECT_EQ(loader->LabelProgress()->text(), "55%");

    EXPECT_TRUE(Near(At({10, 10}), 0x3B5BA5, 6)); // the screen's blue
    // The bar: green up to 55 %, the track after it.
    const auto [lo, hi] = Corners(loader->SliderProgress()->transform());
    const float y = (lo.y + hi.y) / 2, width = hi.x - lo.x;
    EXPECT_TRUE(Near(At({lo.x + width * 0.3f, y}), 0x5BBF4A, 40)) << At({lo.x + width * 0.3f, y})[0];
    EXPECT_FALSE(Near(At({lo.x + width * 0.8f, y}), 0x5BBF4A, 60));
    // The hint on its paper panel, dark ink glyphs on it; the white percentage and id.
    const auto panel = Corners(loader->HintPanel()->transform());
    EXPECT_TRUE(Near(At({panel[0].x + 12, (panel[0].y + panel[1].y) / 2}), 0xFFF8EC, 14));
    EXPECT_GT(Count(loader->LabelHint()->transform(), true, 300), 150);
    EXPECT_GT(Count(loader->LabelProgress()->transform(), false, 700), 60);
    EXPECT_GT(Count(loader->LabelUserId()->transform(), false, 600), 20);
}

} // namespace
