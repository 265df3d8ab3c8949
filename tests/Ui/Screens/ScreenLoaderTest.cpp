#include <gtest/gtest.h>

#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"
#include "Random/Random.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/ScreensViewBuilder.h"

namespace {

class ScreenLoaderTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UseShipped("ScreenLoader");
        platform::Random::SetShared(std::make_shared<platform::Random>(7));
    }
    void TearDown() override {
        platform::Random::SetShared(nullptr);
        ScreensFixture::TearDown();
    }
    void Register(AppSystems::ContainerBuilder& b) override { b.RegisterInstance(sleep); }
    Ui::ScreenLoader* Show() {
        return Ui::ShowScreenLoader(*builder, [this] {
            ++finished;
            finishedAtText = screen->LabelProgress()->text();
        });
    }
    std::string Progress() const { return screen->LabelProgress()->text(); }
    std::string Hint() const { return screen->LabelHint()->text(); }

    std::shared_ptr<Core::Client::ScreenSleepTimeoutManager> sleep = std::make_shared<Core::Client::ScreenSleepTimeoutManager>();
    Ui::ScreenLoader* screen = nullptr;
    int finished = 0;
    std::string finishedAtText;
};

TEST_F(ScreenLoaderTest, TheShownProgressGlidesTowardTheRealOneByFrameTime) {
    struct Case {
        double dt;
        float real, expected;
    };
    // clamp01(dt x 20) of the remaining distance: a third at 60 fps, all of it from 50 ms on.
    const Case cases[] = {{1.0 / 60, 0.9f, 0.3f}, {1.0 / 120, 0.6f, 0.1f}, {0.05, 0.7f, 0.7f}, {0.25, 0.4f, 0.4f}};
    for (const auto& c : cases) {
        screen = Show();
        EXPECT_EQ(Progress(), "0%");
        screen->NotifyRealProgress(c.real);
        Frames(1, c.dt);
        EXPECT_NEAR(screen->DisplayedProgress(), c.expected, 1e-5f) << c.dt;
        builder->CloseScreen(screen); // pooled: the next show starts from 0 again
    }
    screen = Show();
    EXPECT_EQ(screen->DisplayedProgress(), 0.0f);
    EXPECT_EQ(screen->SliderProgress()->value(), 0.0f);
}

TEST_F(ScreenLoaderTest, ThePercentageIsTruncatedSoItNeverReadsHundredEarly) {
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {4.0f / 9.0f, "44%"}, {1.0f, "100%"}};
    screen = Show();
    for (const auto& [real, text] : cases) {
        screen->NotifyRealProgress(real);
        Frames(1, 0.1);
        EXPECT_EQ(Progress(), text) << real;
    }
    // The bar lags behind the label: a quarter of the way per 1/16 s at most.
    screen->NotifyRealProgress(0.0f);
    Frames(1, 0.1);
    const float before = screen->SliderProgress()->value();
    screen->NotifyRealProgress(1.0f);
    Frames(1, 1.0 / 16);
    EXPECT_EQ(Progress(), "100%");
    EXPECT_NEAR(screen->SliderProgress()->value(), before + (1.0f - before) * 0.25f, 1e-4f);
}

TEST_F(ScreenLoaderTest, FinishingShowsTheRealProgressAndRunsTheActionInTheSameFrameOnce) {
    screen = Show();
    EXPECT_TRUE(sleep->IsLoading());
    screen->NotifyRealProgress(0.9f);
    Frames(1);
    screen->NotifyRealProgress(1.0f);
    screen->NotifyFinishedAllTasks(false);
    EXPECT_EQ(finished, 0); // the screen finishes on its own step
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedAtText, "100%");
    EXPECT_LT(screen->SliderProgress()->value(), 1.0f); // only its usual partial step
    Frames(10);
    EXPECT_EQ(finished, 1);
    builder->CloseScreen(screen);
    EXPECT_FALSE(sleep->IsLoading());

    // After an error the screen keeps easing toward the last progress and never finishes.
    screen = Show();
    screen->NotifyRealProgress(0.6f);
    screen->NotifyFinishedAllTasks(true);
    Frames(30, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Progress(), "60%");
}

TEST_F(ScreenLoaderTest, HintsChangeEvery15SecondsCountedFromTheBuild) {
    screen = Show();
    EXPECT_FALSE(screen->HintPanel()->activeSelf());
    Frames(16 * 4, 0.25); // 16 s without hints: nothing shown
    EXPECT_EQ(Hint(), "");
    builder->CloseScreen(screen);

    screen = Show();
    Frames(10 * 4, 0.25); // t = 10 s
    screen->SetHints({"Loading_Hint_A", "Loading_Hint_B"});
    EXPECT_TRUE(screen->HintPanel()->activeSelf());
    const std::string first = Hint(); // shown at once (a missing key reads as itself)
    ASSERT_TRUE(first == "Loading_Hint_A" || first == "Loading_Hint_B") << first;
    const std::string second = first == "Loading_Hint_A" ? "Loading_Hint_B" : "Loading_Hint_A";
    Frames(4 * 4, 0.25); // t = 14 s
    EXPECT_EQ(Hint(), first);
    Frames(2 * 4, 0.25); // t = 16 s: the 15 s tick came from the build, not from SetHints
    EXPECT_EQ(Hint(), second);
    Frames(15 * 4, 0.25);
    EXPECT_EQ(Hint(), first);

    // A single hint is shown again at every tick.
    screen->SetHints({"Loading_Hint_Only"});
    screen->LabelHint()->SetText("");
    Frames(15 * 4, 0.25);
    EXPECT_EQ(Hint(), "Loading_Hint_Only");
}

TEST_F(ScreenLoaderTest, ShufflingKeepsEveryHint) {
    screen = Show();
    const std::vector<std::string> hints = {"H1", "H2", "H3", "H4", "H5"};
    screen->SetHints(hints);
    std::vector<std::string> seen = {Hint()};
    for (int i = 0; i < 4; ++i) {
        Frames(15 * 2, 0.5);
        seen.push_back(Hint());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, hints);
    screen->SetUserId("player-7");
    EXPECT_EQ(screen->LabelUserId()->text(), "User ID: player-7");
}

} // namespace
