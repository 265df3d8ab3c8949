// The manager figure's stroll between walk spots on the level's walkable ground.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Animation/Animator.h"
#include "Game/GameView/Managers/ManagerView.h"
#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Game/GameView/WorldViewsFixture.h"

using namespace Game;
using namespace Game::Testing;

namespace {

class ManagerStroll : public ::testing::Test {
protected:
    ManagerStroll() : app("manager_stroll") { app.LoadGame(); }

    // Walk spots in the open, east of the stock building, each turned its own way.
    std::vector<platform::Transform*> Spots(int count) {
        std::vector<platform::Transform*> spots;
        for (int i = 0; i < count; ++i) {
            auto go = platform::GameObject::Create("Spot_" + std::to_string(i));
            go->transform().SetPosition({30.0f + 3.0f * static_cast<float>(i), 0, -30.0f});
            go->transform().SetRotation(glm::angleAxis(glm::radians(40.0f * static_cast<float>(i + 1)), glm::vec3(0, 1, 0)));
            spots.push_back(&go->transform());
        }
        return spots;
    }
    ManagerView* Figure(std::vector<platform::Transform*> spots, bool purchase) {
        platform::GameObject* go = WorldFigures::Create(nullptr, "ManagerTemplate_01", "Manager", nullptr);
        ManagerView* view = go->AddComponent<ManagerView>(&random);
        view->OnShowEmoji.Subscribe([this] { ++shown; });
        view->OnHideEmoji.Subscribe([this] { ++hidden; });
        view->Init(nullptr, std::move(spots), purchase);
        return view;
    }
    // Replaces the managers' view behaviour (null: the data has none).
    void Behaviour(std::shared_ptr<Definitions::Managers::ManagersViewBehaviourDef> behaviour) {
        auto defs = std::make_shared<Definitions::DefinitionsHolder>(*app.Defs);
        defs->Managers = std::make_shared<Definitions::Managers::ManagersDef>(*defs->Managers);
        defs->Managers->ViewBehaviour = std::move(behaviour);
        app.Context->Defs = defs;
    }
    bool Walking(ManagerView* v) {
        return v->gameObject().GetComponentInChildren<platform::Animator>()->GetBool(ManagerView::AnimatorIsWalking);
    }

    WorldViewsFixture app;
    platform::Random random{7};
    int shown = 0, hidden = 0;
};

TEST_F(ManagerStroll, WithOneSpotItStandsAndRepeatsTurnEmojiAndWait) {
    auto spots = Spots(1);
    ManagerView* figure = Figure(spots, false);
    const glm::vec3 start = figure->transform().position();
    EXPECT_NEAR(glm::distance(start, spots[0]->position()), 0.0f, 1e-4f);
    // Turn (1 s), emoji (2 s), stay (3 to 8 s less the emoji): at least two cycles in 20 s.
    app.Frames(20 * 30, 1.0 / 30);
    EXPECT_GE(shown, 2);
    EXPECT_GE(hidden, shown - 1);
    EXPECT_NEAR(glm::distance(figure->transform().position(), start), 0.0f, 0.3f);
    EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), WorldViewsFixture::Yaw(spots[0]->rotation()), 1.0f);
}

TEST_F(ManagerStroll, ConsecutiveSpotsDifferAndEachIsReachedAndFaced) {
    auto spots = Spots(3);
    ManagerView* figure = Figure(spots, false);
    std::vector<int> visited;
    figure->OnShowEmoji.Subscribe([&] {
        visited.push_back(figure->CurrentWalkPointIndex());
        const platform::Transform* spot = spots[static_cast<size_t>(figure->CurrentWalkPointIndex())];
        EXPECT_LT(glm::distance(figure->transform().position(), spot->position()), 0.3f);
        EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), WorldViewsFixture::Yaw(spot->rotation()), 1.0f);
    });
    app.Frames(60 * 30, 1.0 / 30);
    ASSERT_GE(visited.size(), 4u);
    EXPECT_NE(visited[0], 0);  // the first pick never is the spot it stands on
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]);
}

TEST_F(ManagerStroll, AFreshlyAssignedManagerFacesTheCameraAndWaitsFiveSeconds) {
    auto spots = Spots(2);
    ManagerView* figure = Figure(spots, true);
    EXPECT_NEAR(WorldViewsFixture::Yaw(figure->transform().rotation()), ManagerView::ToCameraYawDegrees, 0.5f);
    app.Frames(4 * 30, 1.0 / 30);
    EXPECT_FALSE(Walking(figure));
    EXPECT_NEAR(glm::distance(figure->transform().position(), spots[0]->position()), 0.0f, 1e-3f);
    app.Frames(2 * 30, 1.0 / 30);
    EXPECT_TRUE(Walking(figure));
}

TEST_F(ManagerStroll, AStayNoLongerThanTheEmojiWalksOnRightAfterIt) {
    Behaviour(std::make_shared<Definitions::Managers::ManagersViewBehaviourDef>(Definitions::Managers::ManagersViewBehaviourDef{1, 1, 2}));
    auto spots = Spots(2);
    ManagerView* figure = Figure(spots, false);
    for (int frame = 0; hidden == 0 && frame < 30 * 30; ++frame) app.Frames(1, 1.0 / 30);
    ASSERT_EQ(hidden, 1);
    EXPECT_FALSE(Walking(figure));
    app.Frames(2, 1.0 / 30);
    EXPECT_TRUE(Walking(figure));
}

TEST_F(ManagerStroll, MissingViewBehaviourDataFallsBackToDefaults) {
    Behaviour(nullptr);
    ManagerView* figure = Figure(Spots(2), false);
    EXPECT_EQ(&figure->ViewBehaviour(), &ManagerView::DefaultViewBehaviour());
    EXPECT_GT(figure->ViewBehaviour().MaxStayTime, figure->ViewBehaviour().EmojiDuration);
    app.Frames(15 * 30, 1.0 / 30);
    EXPECT_GE(shown, 1);
}

} // namespace
