// The manager figure's stroll between walk spots on the level's walkable ground.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Art/SpriteBook.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameView/Managers/ManagerEmojiView.h"
#include "Game/GameView/Managers/ManagerView.h"
#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Game/GameView/WorldViewsFixture.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Checks how a manager figure turns, shows its emoji, waits and walks on, by stepping a loaded
// game session at 30 frames a second and reading the figure's place, yaw and animator. The tests
// before the last one place their own spots and build a figure by hand, after any change to the
// behaviour data. Its emoji events feed two counters, which tell how far the stroll has come. The
// last test instead takes the figure the game makes when a manager is assigned to a mine.
class ManagerStroll : public ::testing::Test {
protected:
    ManagerStroll() : app("manager_stroll") { app.LoadGame(); }

    // Walk spots in the open, east of the stock building, each turned its own way.
    std::vector<platform::Transform*> Spots(int count) {
        std::vector<platform::Transform*> spots;
        for (int i = 0; i < count; ++i) {
            auto go = platform::GameObject::Create("Spot_" + std::to_string(i));
            // Three spots stand at x 30, 33 and 36, so the 0.3 tolerance on arrival can't mistake
            // one for its neighbour.
            go->transform().SetPosition({30.0f + 3.0f * static_cast<float>(i), 0, -30.0f});
            // The yaws are 40, 80 and 120 degrees, far enough apart for a one-degree check to tell
            // which spot the figure faces.
            go->transform().SetRotation(glm::angleAxis(glm::radians(40.0f * static_cast<float>(i + 1)), glm::vec3(0, 1, 0)));
            spots.push_back(&go->transform());
        }
        return spots;
    }
    ManagerView* Figure(std::vector<platform::Transform*> spots, bool purchase) {
        platform::GameObject* go = WorldFigures::Create(nullptr, "ManagerTemplate_01", "Manager", nullptr);
        ManagerView* view = go->AddComponent<ManagerView>(&random);
        // Both counters are attached before Init, so an emoji raised during Init would be counted
        // too.
        view->OnShowEmoji.Subscribe([this] { ++shown; });
        view->OnHideEmoji.Subscribe([this] { ++hidden; });
        view->Init(nullptr, std::move(spots), purchase);
        return view;
    }
    // Replaces the managers' view behaviour (null: the data has none).
    void Behaviour(std::shared_ptr<Definitions::Managers::ManagersViewBehaviourDef> behaviour) {
        // The holder's copy still shares its managers' data through a pointer, so that part is
        // copied as well before it is changed. The definitions in app.Defs keep their behaviour,
        // and only the session's context sees the new one.
        auto defs = std::make_shared<Definitions::DefinitionsHolder>(*app.Defs);
        defs->Managers = std::make_shared<Definitions::Managers::ManagersDef>(*defs->Managers);
        defs->Managers->ViewBehaviour = std::move(behaviour);
        app.Context->Defs = defs;
    }
    bool Walking(ManagerView* v) {
        return v->gameObject().GetComponentInChildren<platform::Animator>()->GetBool(ManagerView::AnimatorIsWalking);
    }

    WorldViewsFixture app;
    // A fixed seed gives each test the same draws on every run.
    platform::Random random{7};
    int shown = 0, hidden = 0;
};

TEST_F(ManagerStroll, WithOneSpotItStandsAndRepeatsTurnEmojiAndWait) {
    auto spots = Spots(1);
    ManagerView* figure = Figure(spots, false);
    const glm::vec3 start = figure->transform().position();
    // Init has put the figure on its first spot already; no frame has run yet.
    EXPECT_NEAR(glm::distance(start, spots[0]->position()), 0.0f, 1e-4f);
    // Turn (1 s), emoji (2 s), stay (3 to 8 s less the emoji): at least two cycles in 20 s.
    app.Frames(20 * 30, 1.0 / 30);
    // The longest cycle is 1 + 2 + 6 = 9 s, so two take at most 18 of the 20 s.
    EXPECT_GE(shown, 2);
    // The run may stop while an emoji is still up, which leaves one show without its hide.
    EXPECT_GE(hidden, shown - 1);
    EXPECT_NEAR(glm::distance(figure->transform().position(), start), 0.0f, 0.3f);
    EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), WorldViewsFixture::Yaw(spots[0]->rotation()), 1.0f);
}

TEST_F(ManagerStroll, ConsecutiveSpotsDifferAndEachIsReachedAndFaced) {
    auto spots = Spots(3);
    ManagerView* figure = Figure(spots, false);
    std::vector<int> visited;
    // The checks run inside the event, at the moment the emoji appears, because the figure walks
    // on later and its place after the run would prove nothing.
    figure->OnShowEmoji.Subscribe([&] {
        visited.push_back(figure->CurrentWalkPointIndex());
        const platform::Transform* spot = spots[static_cast<size_t>(figure->CurrentWalkPointIndex())];
        EXPECT_LT(glm::distance(figure->transform().position(), spot->position()), 0.3f);
        EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), WorldViewsFixture::Yaw(spot->rotation()), 1.0f);
    });
    app.Frames(60 * 30, 1.0 / 30);
    // Stops here if too few stops were made, since the next line reads the first entry.
    ASSERT_GE(visited.size(), 4u);
    EXPECT_NE(visited[0], 0);  // the first pick never is the spot it stands on
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]);
}

TEST_F(ManagerStroll, AFreshlyAssignedManagerFacesTheCameraAndWaitsFiveSeconds) {
    auto spots = Spots(2);
    ManagerView* figure = Figure(spots, true);
    EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), ManagerView::ToCameraYawDegrees, 0.5f);
    // Four seconds in, the figure must still stand on its spot; two more take it past the
    // five-second wait.
    app.Frames(4 * 30, 1.0 / 30);
    EXPECT_FALSE(Walking(figure));
    EXPECT_NEAR(glm::distance(figure->transform().position(), spots[0]->position()), 0.0f, 1e-3f);
    app.Frames(2 * 30, 1.0 / 30);
    EXPECT_TRUE(Walking(figure));
}

TEST_F(ManagerStroll, AStayNoLongerThanTheEmojiWalksOnRightAfterIt) {
    // With these values the stay is used up by the time the emoji hides, so no waiting remains
    // before the next walk.
    Behaviour(std::make_shared<Definitions::Managers::ManagersViewBehaviourDef>(Definitions::Managers::ManagersViewBehaviourDef{1, 1, 2}));
    auto spots = Spots(2);
    ManagerView* figure = Figure(spots, false);
    // Runs frame by frame to stop right where the first emoji hides, giving up after 900 frames,
    // or 30 s.
    for (int frame = 0; hidden == 0 && frame < 30 * 30; ++frame) app.Frames(1, 1.0 / 30);
    ASSERT_EQ(hidden, 1);
    EXPECT_FALSE(Walking(figure));
    // Two frames, about 0.07 s, are all the figure gets to set off, so a leftover wait would show.
    app.Frames(2, 1.0 / 30);
    EXPECT_TRUE(Walking(figure));
}

TEST_F(ManagerStroll, MissingViewBehaviourDataFallsBackToDefaults) {
    Behaviour(nullptr);
    ManagerView* figure = Figure(Spots(2), false);
    // Compares addresses: the view must use the shared default object itself, not equal values.
    EXPECT_EQ(&figure->ViewBehaviour(), &ManagerView::DefaultViewBehaviour());
    EXPECT_GT(figure->ViewBehaviour().MaxStayTime, figure->ViewBehaviour().EmojiDuration);
    app.Frames(15 * 30, 1.0 / 30);
    EXPECT_GE(shown, 1);
}

// The figure an employed manager gets at its mine shows a drawn emoji over its head
// exactly while its view raises it.
TEST_F(ManagerStroll, TheFigureAtAMineShowsAnEmojiOverItsHeadWhileItsViewSaysSo) {
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
    app.Get<ManagersLogicManager>().UnlockManager("Manager_01");
    // Both the mine and the manager are unlocked before the assignment, which is what creates the
    // figure.
    app.Get<ManagersLogicManager>().SetManagerToPoint("Manager_01", "Mine_01");
    ManagerView* figure = app.Mine("Mine_01").CurrentManagerView();
    ASSERT_NE(figure, nullptr);
    auto* emoji = figure->gameObject().GetComponent<ManagerEmojiView>();
    ASSERT_NE(emoji, nullptr);
    platform::SpriteRenderer* sprite = emoji->Sprite();
    EXPECT_EQ(&sprite->transform(), figure->transform().Find("Emoji"));
    EXPECT_GT(sprite->transform().position().y, figure->transform().position().y + 2.0f);
    EXPECT_FALSE(sprite->enabled());

    const platform::art::SpriteBook book = platform::art::SpriteBook::LoadShipped();
    std::set<std::string> drawn;
    int shows = 0, hides = 0;
    // The fixture's counters are wired only to figures made by its own helper, so this one gets
    // its own.
    figure->OnShowEmoji.Subscribe([&] { ++shows; });
    figure->OnHideEmoji.Subscribe([&] { ++hides; });
    // Ends at the sixth show, or after 3600 frames (120 s) if the emojis stay away.
    for (int frame = 0; frame < 120 * 30 && shows < 6; ++frame) {
        app.Frames(1, 1.0 / 30);
        // One more show than hides means an emoji is up, so the sprite must be on in just those
        // frames.
        ASSERT_EQ(sprite->enabled(), shows > hides) << frame;
        if (sprite->enabled()) {
            EXPECT_NE(book.Find(sprite->sprite()), nullptr) << sprite->sprite();
            drawn.insert(sprite->sprite());
        }
    }
    EXPECT_GE(shows, 6);
    EXPECT_GE(drawn.size(), 2u);  // drawn at random, not one emoji for ever
}

} // namespace
