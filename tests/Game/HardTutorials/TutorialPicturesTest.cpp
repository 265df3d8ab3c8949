// The tutorial's fade with speech bubbles at the top, the middle and the bottom, and the soft
// tutorial's pointer on a lobby button, in the running game, in English and in Russian
// (tutorial-fade.png, tutorial-pointer.png, kept in docs/images).
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Gui/Graphic.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Support/OffscreenClientFixture.h"

namespace {

using Definitions::HardTutorials::Steps::TutorialSpeechPosition;

class TutorialPicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    TutorialPicturesTest() : OffscreenClientFixture("dravolt_tutorial_pictures_") {}
    // Plain sum of the first three channels, without weights. It serves to compare the same point
    // in two frames, not as a true luminance.
    static int Brightness(const platform::CapturedFrame& frame, glm::vec2 at) {
        const auto p = Testing::PixelAt(frame, at);
        return p[0] + p[1] + p[2];
    }
};

TEST_F(TutorialPicturesTest, TheFadeDimsTheGameAndTheBubblesHangAtTheTopTheMiddleAndTheBottom) {
    // Without an offscreen window there is no picture to check, so the test is skipped, not
    // failed.
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    // One controller per bubble: a line shows one at a time, the picture all three.
    std::vector<std::unique_ptr<Game::HardTutorialDialogController>> runs;
    // Brightness without the fade, one entry per language in the order of shooting. shots picks
    // the entry, so the first lambda may run twice at most.
    std::array<int, 2> before{};
    int shots = 0;
    const auto frames = ShootInBothLanguages(
        "tutorial-fade.png",
        [&] {
            runs.clear();
            // This shot has to come before ShowFade below: it is the undimmed value that the
            // finished picture is compared with.
            before[static_cast<size_t>(shots++)] = Brightness(Shoot(), {270, 600});
            const std::array<std::pair<TutorialSpeechPosition, const char*>, 3> speeches{
                {{TutorialSpeechPosition::Top, "TutorialSpeech_Welcome_1"},
                 {TutorialSpeechPosition::Middle, "TutorialSpeech_Welcome_2"},
                 {TutorialSpeechPosition::Bottom, "TutorialSpeech_Welcome_11"}}};
            for (const auto& [position, key] : speeches) {
                auto run = std::make_unique<Game::HardTutorialDialogController>();
                run->Init();
                // runs is empty for the first bubble only, so one controller shows the fade and
                // the other two add just their speech.
                if (runs.empty()) run->ShowFade(true);
                run->ShowDialogSpeech(nullptr, position, key, position == TutorialSpeechPosition::Bottom);
                runs.push_back(std::move(run));
            }
            Player->Frames(2);
            for (auto& run : runs) run->TryStopSpeechOnEmptyClick();  // the whole texts
        },
        [&](size_t) {
            // Each bubble hangs from the left edge at its height of the screen.
            const float want[3] = {static_cast<float>(Height), Height * 0.5f, 0.0f};
            // want follows the order of speeches above: the top bubble is expected at the full
            // height, the middle one at half of it, the bottom one at 0.
            for (size_t i = 0; i < runs.size(); ++i) {
                auto* bubble = runs[i]->Speech()->ContainerMain();
                glm::vec3 c[4];
                bubble->GetWorldCorners(c);
                EXPECT_NEAR(c[0].x, 0.0f, 1.0f);
                // The pivot's height is found along the edge from corner 0 to corner 1. With those
                // corners at y 100 and 300 and a pivot of 0.5 it is 200. Checking the pivot and
                // not a corner keeps the length of the text out of the expected value.
                const float pivotY = c[0].y + (c[1].y - c[0].y) * bubble->pivot().y;
                EXPECT_NEAR(pivotY, want[i], 2.0f);
                EXPECT_FALSE(runs[i]->Speech()->LabelSpeech()->text().empty());
            }
            // The checks above read the live bubbles, so the controllers are let go only after
            // them.
            runs.clear();
        });
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "English" : "Russian");
        ASSERT_EQ(frames[i].Width, Width);
        // The comparison is in whole numbers and asks for a drop of more than a fifth: a reference
        // of 300 passes only below 240.
        EXPECT_LT(Brightness(frames[i], {270, 600}), before[i] * 8 / 10) << "the fade dims the game";
    }
    // Equal pixels would mean that the change of language did not reach the picture.
    EXPECT_NE(frames[0].Pixels, frames[1].Pixels);
}

// The lobby has no quest widgets yet: the soft pointer shows on the shop button.
TEST_F(TutorialPicturesTest, TheSoftPointerPointsAtALobbyButton) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    const auto frames = ShootInBothLanguages("tutorial-pointer.png", [&] {
        auto screens = Get<Game::GameScreensController>();
        auto* button = screens->GetLobbyButton(AppSystems::LobbyMenuButtonType::Shop);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Get<Game::TutorialPointerController>()->TryShowTutorialPointer(
            Game::TutorialPointerPriorityType::SoftTutorial, button->ButtonUiRect(), screens->GetParentForTutorialPointerOverlay(), 0.0f));
        Player->Frames(3);
    }, [&](size_t) {
        // The locals of the first lambda are gone by now, so the controller and the button are
        // looked up again.
        auto pointers = Get<Game::TutorialPointerController>();
        auto* button = Get<Game::GameScreensController>()->GetLobbyButton(AppSystems::LobbyMenuButtonType::Shop);
        const glm::vec2 at = TestSupport::PlayerInput::CentreOf(pointers->ActiveWidget()->transform());
        const glm::vec2 want = TestSupport::PlayerInput::CentreOf(button->ButtonUiRect()->transform());
        EXPECT_NEAR(at.x, want.x, 1.5f);
        EXPECT_NEAR(at.y, want.y, 1.5f);
        // Hidden under the same priority it was shown with.
        pointers->HideTutorialPointer(Game::TutorialPointerPriorityType::SoftTutorial);
    });
    EXPECT_EQ(frames[0].Width, Width);
}

} // namespace
