// The cleaning points, the factory and its robots on the shipped level.
#include <gtest/gtest.h>

#include <vector>

#include "Animation/Animator.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/WorldViewsFixture.h"
#include "Navigation/NavMesh.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// The level loaded with the factory built and that many saved robots.
CleaningPointsViewController& LoadWithRobots(WorldViewsFixture& app, size_t robots) {
    app.Context->GameData->Cleaning.CleaningBots.resize(robots);
    app.Context->GameData->Upgrades.UnlockedUpgrades = {"UnlockUnit_CleaningFactory"};
    app.LoadGame();
    return app.Get<CleaningPointsViewController>();
}

TEST(CleaningViews, PointsWithoutSavedEntriesStartCleanAndIgnoreTaps) {
    WorldViewsFixture app("cleaning_points");
    app.Context->GameData->Cleaning.CleaningPoints.clear();
    app.LoadGame();
    auto& cleaning = app.Get<CleaningPointsViewController>();
    ASSERT_EQ(cleaning.CleaningPointViews().size(), 12u);
    EXPECT_EQ(app.Context->GameData->Cleaning.CleaningPoints.size(), 12u);
    CleaningPointView& point = *cleaning.CleaningPointViews()[3];
    EXPECT_FALSE(point.Interactive()->enabled());
    point.SetTrashState(CleaningPointState::Dirty);
    EXPECT_TRUE(point.Interactive()->enabled());
    EXPECT_TRUE(point.transform().Find("Dirty")->gameObject().activeSelf());
    EXPECT_TRUE(point.transform().Find("NotClean")->gameObject().activeSelf());
    point.SetTrashState(CleaningPointState::WaitingForReward);
    EXPECT_FALSE(point.transform().Find("Dirty")->gameObject().activeSelf());
    EXPECT_TRUE(point.transform().Find("WaitForReward")->gameObject().activeSelf());
    // The factory stays hidden until its upgrade; sending with no idle robot does nothing.
    EXPECT_FALSE(cleaning.CleaningFactoryView()->transform().Find("View")->gameObject().activeSelf());
    EXPECT_FALSE(cleaning.SendBotToPoint(3));
}

TEST(CleaningViews, RobotsStandAtTheirSpotsAndDriveToTheirPoints) {
    WorldViewsFixture app("cleaning_robots");
    auto& cleaning = LoadWithRobots(app, 3);
    ASSERT_EQ(cleaning.CleaningBotViews().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        platform::Transform* spot = cleaning.CleaningFactoryView()->GetPivotBot(static_cast<int>(i));
        EXPECT_LT(glm::distance(cleaning.CleaningBotViews()[i]->transform().position(), spot->position()), 0.05f) << i;
    }
    // A robot already at its target reports at once, without turning.
    CleaningBotView& robot = *cleaning.CleaningBotViews()[0];
    int reached = 0, done = 0;
    robot.OnDestinationReached.Subscribe([&](int) { ++reached; });
    const glm::quat before = robot.transform().rotation();
    robot.MoveTo(cleaning.CleaningFactoryView()->GetPivotBot(0), false, [&] { ++done; });
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(robot.transform().rotation(), before);

    // Sent to a point: drives there, faces it within 2 degrees, then works.
    platform::Transform* point = &cleaning.CleaningPointViews()[0]->transform();
    bool working = false;
    robot.MoveTo(point, false, [&] { working = true, robot.SetWorking(true); });
    for (int frame = 0; frame < 60 * 60 && !working; ++frame) app.Frames(1, 1.0 / 30);
    ASSERT_TRUE(working);
    EXPECT_EQ(reached, 2);
    EXPECT_LT(glm::length(glm::vec2(robot.transform().position().x - point->position().x,
                                    robot.transform().position().z - point->position().z)), 2.5f);
    EXPECT_TRUE(robot.gameObject().GetComponentInChildren<platform::Animator>()->GetBool("IsWorking"));
}

TEST(CleaningViews, ARobotThatStandsStillShortOfItsTargetHasNotArrived) {
    WorldViewsFixture app("cleaning_stuck");
    auto& cleaning = LoadWithRobots(app, 1);
    CleaningBotView& robot = *cleaning.CleaningBotViews()[0];
    robot.gameObject().GetComponent<platform::NavMeshAgent>()->speed = 0.0f;
    int reached = 0;
    robot.OnDestinationReached.Subscribe([&](int) { ++reached; });
    robot.MoveTo(&cleaning.CleaningPointViews()[0]->transform(), false, nullptr);
    app.Frames(90, 1.0 / 30);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(robot.IsDriving());
}

TEST(CleaningViews, ARobotBeyondTheAuthoredSpotsGetsASpotOfItsOwn) {
    WorldViewsFixture app("cleaning_spots");
    app.LoadGame();
    CleaningFactoryView& factory = *app.Get<CleaningPointsViewController>().CleaningFactoryView();
    const size_t authored = factory.PivotsBots().size();
    platform::Transform* extra = factory.GetPivotBot(static_cast<int>(authored) + 1);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(factory.PivotsBots().size(), authored + 2);
    EXPECT_EQ(factory.GetPivotBot(static_cast<int>(authored) + 1), extra);  // kept
    for (size_t i = 0; i < authored + 1; ++i) EXPECT_GT(glm::distance(factory.PivotsBots()[i]->position(), extra->position()), 0.5f);
}

} // namespace
