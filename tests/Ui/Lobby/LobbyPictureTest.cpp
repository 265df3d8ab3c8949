// The lobby of a fresh profile in the running game, shot in English and in Russian
// (lobby-fresh.png, lobby-warning.png, kept in docs/images) and checked by pixels: the
// footer's paper and its locks, the counters, the first mine's build tag, and the red warning a locked button floats.
#include <array>

#include <gtest/gtest.h>

#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace {

using AppSystems::LobbyMenuButtonType;

class LobbyPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    LobbyPictureTest() : OffscreenClientFixture("dravolt_lobby_picture_") {}

    static glm::vec2 Centre(const platform::Transform& t) { return TestSupport::PlayerInput::CentreOf(t); }
    static Ui::WidgetButtonLobby* Button(LobbyMenuButtonType type) { return Get<Game::GameScreensController>()->GetLobbyButton(type); }
};

TEST_F(LobbyPictureTest, AFreshLobbyShowsTheLockedFooterAndTheCounters) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    // The camera opens on the stock; a drag down brings the first mine's build tag into view.
    const auto frames = ShootInBothLanguages("lobby-fresh.png", [this] { Player->Drag({400.0f, 720.0f}, {250.0f, 260.0f}); });
    const auto* tag = Get<Game::GameScreensController>()->GetWidgetMiningPoint("Mine_01");
    ASSERT_TRUE(tag->gameObject().activeInHierarchy());
    const glm::vec2 tagAt = Centre(tag->WidgetButtonUnlock()->transform());
    EXPECT_GT(tagAt.y, 200.0f); // clear of the footer and of the counters (y grows upwards)
    EXPECT_LT(tagAt.y, 820.0f);
    const auto* footer = Get<Game::GameScreensController>()->Footer();
    ASSERT_NE(footer->transform().Find("Panel"), nullptr);
    const auto* locked = Button(LobbyMenuButtonType::Upgrades)->transform().Find("Button/Locked");
    const auto* soft = Get<Game::GameScreensController>()->CurrenciesHeader()->CurrencyWidget("Soft");
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "English" : "Russian");
        // The footer's paper between the stock and the first lock.
        EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frames[i], {108.0f, 16.0f}), 0xFFF8EC, 16));
        // A lock stands where the research icon would be, not the paper.
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(Testing::NearColour(Testing::PixelAt(frames[i], Centre(*locked) + glm::vec2(0.0f, -6.0f)), 0xFFF8EC, 40));
        // The soft counter's dark pill is over the world.
        const glm::vec2 pill = Centre(soft->transform()) + glm::vec2(60.0f, 16.0f);
        const auto p = Testing::PixelAt(frames[i], pill);
        EXPECT_LT(p[0] + p[1] + p[2], 300);
    }
}

TEST_F(LobbyPictureTest, ATapOnALockedButtonFloatsTheReachRankWarning) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    std::array<std::string, 2> texts;
    const auto frames = ShootInBothLanguages(
        "lobby-warning.png", [this] { Player->Tap(Centre(Button(LobbyMenuButtonType::Upgrades)->ButtonUiRect()->transform())); },
        [&texts](size_t language) {
            const auto* pivot = Get<Game::GameScreensController>()->OverlayEffects()->PivotWarning();
            const auto* warning = pivot->gameObject().GetComponentInChildren<Ui::WidgetWarning>();
            ASSERT_NE(warning, nullptr);
            texts[language] = warning->_labelText->text();
        });
    EXPECT_EQ(texts[0], "Reach rank 2 to unlock");
    EXPECT_EQ(texts[1], "Откроется на ранге 2");
    const glm::vec2 at = Centre(Get<Game::GameScreensController>()->OverlayEffects()->PivotWarning()->transform());
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "English" : "Russian");
        // The warning's red chip, left of its text.
        EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frames[i], at + glm::vec2(-175.0f, 0.0f)), 0xE5533D, 40));
    }
}

} // namespace
