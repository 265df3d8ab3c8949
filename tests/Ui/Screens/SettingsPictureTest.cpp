// The settings dialog in the running game, shot in English and in Russian after its show
// animation and joined side by side (settings.png, kept in docs/images), checked by pixels
// in both languages.
#include <array>

#include <gtest/gtest.h>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"
#include "Support/OffscreenClientFixture.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"

namespace {

class SettingsPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    SettingsPictureTest() : OffscreenClientFixture("dravolt_settings_picture_") {}

    static std::array<glm::vec2, 2> Corners(const platform::Transform& t) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(t)->GetWorldCorners(c);
        return {glm::vec2(c[0]), glm::vec2(c[2])};
    }
    // Pixels of a region darker than a threshold: the glyphs of a dark text.
    static int Dark(const platform::CapturedFrame& frame, const platform::Transform& t, int threshold) {
        const auto [lo, hi] = Corners(t);
        int n = 0;
        for (float x = lo.x; x < hi.x; x += 1)
            for (float y = lo.y; y < hi.y; y += 1) {
                const auto p = Testing::PixelAt(frame, {x, y});
                n += p[0] + p[1] + p[2] < threshold;
            }
        return n;
    }
    static int Brightness(const platform::CapturedFrame& frame, glm::vec2 at) {
        const auto p = Testing::PixelAt(frame, at);
        return p[0] + p[1] + p[2];
    }
};

TEST_F(SettingsPictureTest, TheDialogReadsInBothLanguagesOverTheDarkenedGame) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    Ui::DialogSettings* dialog = nullptr;
    std::array<int, 2> behind{};
    int shots = 0;
    const auto frames = ShootInBothLanguages("settings.png", [&] {
        auto sound = Get<Core::Client::SoundManager>();
        sound->SetVolume(Core::Client::SoundManager::Layers::Music, 0.7f, true);
        sound->SetVolume(Core::Client::SoundManager::Layers::Sounds, 0.0f, true);
        behind[static_cast<size_t>(shots++)] = Brightness(Shoot(), {8, 8});
        dialog = Ui::ShowSettings(*Get<AppSystems::ViewBuilderManager>());
    });
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(shots, 2);
    EXPECT_FLOAT_EQ(dialog->transform().localScale().x, 1.0f); // grown to its size
    EXPECT_NE(dialog->TitleSounds()->text(), "Sounds off");     // the Russian dialog is the one open

    // The two links stand one above the other (side by side the Russian ones ran into each other).
    const auto privacy = Corners(dialog->ButtonPrivacy()->transform()), terms = Corners(dialog->ButtonTermsOfUse()->transform());
    EXPECT_GE(privacy[0].y, terms[1].y);
    const auto inner = Corners(dialog->Window()->ContainerInner()->transform());
    const auto header = Corners(dialog->Window()->ContainerHeader()->transform());
    const auto music = Corners(dialog->SliderMusic()->transform());
    const auto sounds = Corners(dialog->SliderSounds()->transform());
    const float x = music[0].x + (music[1].x - music[0].x) * 0.35f;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "English" : "Russian");
        const platform::CapturedFrame& frame = frames[i];
        ASSERT_EQ(frame.Width, Width);
        ASSERT_EQ(frame.Height, Height);
        // The fade darkens the game behind; the window's paper and its blue title band.
        EXPECT_LT(Brightness(frame, {8, 8}), behind[i] * 8 / 10);
        EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frame, {inner[0].x + 20, inner[0].y + 200}), 0xFFF8EC, 12));
        EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frame, {header[0].x + 30, (header[0].y + header[1].y) / 2}), 0x3B5BA5, 30));
        // The music bar filled at 70 %, the sounds bar empty; both titles written.
        EXPECT_NE(Testing::PixelAt(frame, {x, (music[0].y + music[1].y) / 2}), Testing::PixelAt(frame, {x, (sounds[0].y + sounds[1].y) / 2}));
        EXPECT_GT(Dark(frame, dialog->TitleMusic()->transform(), 300), 100);
        EXPECT_GT(Dark(frame, dialog->TitleSounds()->transform(), 450), 100);
    }
    // The titles' pixels differ between the languages.
    int differ = 0;
    const auto [lo, hi] = Corners(dialog->TitleSounds()->transform());
    for (float px = lo.x; px < hi.x; px += 1)
        for (float py = lo.y; py < hi.y; py += 1) differ += Testing::PixelAt(frames[0], {px, py}) != Testing::PixelAt(frames[1], {px, py});
    EXPECT_GT(differ, 100);
}

} // namespace
