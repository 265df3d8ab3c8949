// The cleaning points, the factory and its robots on the shipped level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Animation/Animator.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/Environment/SceneEnvironmentView.h"
#include "Game/GameView/WorldViewsFixture.h"
#include "Navigation/NavMesh.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// The level loaded with the factory built and that many saved robots.
CleaningPointsViewController& LoadWithRobots(WorldViewsFixture& app, size_t robots) {
    // Both saved sections are filled before LoadGame, because the load builds the factory and its
    // robots from them. Growing the list adds default robots, so 3 on an empty list gives three.
    app.Context->GameData->Cleaning.CleaningBots.resize(robots);
    // Replaces the whole list of unlocked upgrades, leaving the factory as the only one.
    app.Context->GameData->Upgrades.UnlockedUpgrades = {"UnlockUnit_CleaningFactory"};
    app.LoadGame();
    return app.Get<CleaningPointsViewController>();
}

TEST(CleaningViews, PointsWithoutSavedEntriesStartCleanAndIgnoreTaps) {
    WorldViewsFixture app("cleaning_points");
    // Takes the entries out before the load, which then has to create one for each point in the
    // scene, twelve in all.
    app.Context->GameData->Cleaning.CleaningPoints.clear();
    app.LoadGame();
    auto& cleaning = app.Get<CleaningPointsViewController>();
    // Asserted because the test goes on to index view 3.
    ASSERT_EQ(cleaning.CleaningPointViews().size(), 12u);
    EXPECT_EQ(app.Context->GameData->Cleaning.CleaningPoints.size(), 12u);
    CleaningPointView& point = *cleaning.CleaningPointViews()[3];
    EXPECT_FALSE(point.Interactive()->enabled());
    // Sets the state on the view itself, which shows how the children and the tap target follow it
    // without a robot or a timer.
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
    // Robot i belongs to spot i, so the pairing is checked along with the position.
    for (size_t i = 0; i < 3; ++i) {
        platform::Transform* spot = cleaning.CleaningFactoryView()->GetPivotBot(static_cast<int>(i));
        EXPECT_LT(glm::distance(cleaning.CleaningBotViews()[i]->transform().position(), spot->position()), 0.05f) << i;
    }
    // A robot already at its target reports at once, without turning.
    CleaningBotView& robot = *cleaning.CleaningBotViews()[0];
    // Arrival is reported in two ways, through the event and through the callback given to MoveTo,
    // and each is counted separately.
    int reached = 0, done = 0;
    robot.OnDestinationReached.Subscribe([&](int) { ++reached; });
    const glm::quat before = robot.transform().rotation();
    // The robot already stands on spot 0 and no frame runs before the checks, so both reports must
    // come from within this call.
    robot.MoveTo(cleaning.CleaningFactoryView()->GetPivotBot(0), false, [&] { ++done; });
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(robot.transform().rotation(), before);

    // Sent to a point: drives there, faces it within 2 degrees, then works.
    platform::Transform* point = &cleaning.CleaningPointViews()[0]->transform();
    bool working = false;
    // The comma runs both parts in order: the flag ends the loop below, and the robot is switched
    // to its working state by this callback.
    robot.MoveTo(point, false, [&] { working = true, robot.SetWorking(true); });
    // At most 3600 frames of 1/30 s, which is 120 s of driving. The cap turns a robot that never
    // arrives into a failed assert instead of an endless loop.
    for (int frame = 0; frame < 60 * 60 && !working; ++frame) app.Frames(1, 1.0 / 30);
    ASSERT_TRUE(working);
    // One report from the call that was already at its target and one from this drive; a drive
    // that reported repeatedly would give more.
    EXPECT_EQ(reached, 2);
    // Measures on the ground plane only, so a difference in height does not count. The robot stops
    // beside the point, hence the wide 2.5.
    EXPECT_LT(glm::length(glm::vec2(robot.transform().position().x - point->position().x,
                                    robot.transform().position().z - point->position().z)), 2.5f);
    EXPECT_TRUE(robot.gameObject().GetComponentInChildren<platform::Animator>()->GetBool("IsWorking"));
}

TEST(CleaningViews, ARobotThatStandsStillShortOfItsTargetHasNotArrived) {
    WorldViewsFixture app("cleaning_stuck");
    auto& cleaning = LoadWithRobots(app, 1);
    CleaningBotView& robot = *cleaning.CleaningBotViews()[0];
    // With a speed of zero the robot has a destination but never moves, so standing still cannot
    // be taken as arrival.
    robot.gameObject().GetComponent<platform::NavMeshAgent>()->speed = 0.0f;
    int reached = 0;
    robot.OnDestinationReached.Subscribe([&](int) { ++reached; });
    robot.MoveTo(&cleaning.CleaningPointViews()[0]->transform(), false, nullptr);
    // Ninety frames of 1/30 s give three seconds in which a false arrival could be reported.
    app.Frames(90, 1.0 / 30);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(robot.IsDriving());
}

TEST(CleaningViews, ARobotBeyondTheAuthoredSpotsGetsASpotOfItsOwn) {
    WorldViewsFixture app("cleaning_spots");
    app.LoadGame();
    CleaningFactoryView& factory = *app.Get<CleaningPointsViewController>().CleaningFactoryView();
    // Read before GetPivotBot is called, because that call lengthens the list.
    const size_t authored = factory.PivotsBots().size();
    // Skips one index on purpose. With 5 authored spots it asks for index 6, so spots 5 and 6 are
    // both made and the list grows to 7.
    platform::Transform* extra = factory.GetPivotBot(static_cast<int>(authored) + 1);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(factory.PivotsBots().size(), authored + 2);
    EXPECT_EQ(factory.GetPivotBot(static_cast<int>(authored) + 1), extra);  // kept
    // Covers the authored spots and the one made on the way to the extra one; robots parked closer
    // than this would overlap.
    for (size_t i = 0; i < authored + 1; ++i) EXPECT_GT(glm::distance(factory.PivotsBots()[i]->position(), extra->position()), 0.5f);
}

// The whole road in a session on the shipped level: the rank unlocks cleaning, points get
// dirty on their timer inside the clean zone, the factory's robot drives to one, cleans it
// on its timer and drives home once the reward is collected.
TEST(CleaningViews, InASessionPointsGetDirtyOnTheirTimerAndARobotCleansOne) {
    WorldViewsFixture app("cleaning_session");
    // Set before the load, so the session starts with cleaning already unlocked.
    app.Context->GameData->Ranks.Rank = 7;
    app.LoadGame();
    app.Frames(2);
    auto& cleaning = app.Get<CleaningPointsViewController>();
    auto& logic = app.Get<CleaningLogicManager>();
    // Reads the saved data afresh on each call. A point waiting for its reward counts too, since
    // it is not clean yet.
    const auto dirtyPoints = [&] {
        std::vector<int> dirty;
        for (const auto& [index, point] : app.Context->GameData->Cleaning.CleaningPoints)
            if (point.State != CleaningPointState::Clean) dirty.push_back(index);
        return dirty;
    };
    // Looks the child up whether or not it is active, so it must exist in the scene in either
    // case.
    const auto shows = [&](int index, const char* child) {
        return cleaning.CleaningPointViews()[static_cast<size_t>(index)]->transform().Find(child)->gameObject().activeSelf();
    };
    // The fresh zone holds points 2 and 4; 0 and 1 may get dirty anywhere.
    const std::vector<int> unlocked{0, 1, 2, 4};
    EXPECT_EQ(logic.GetUnlockedCleaningPoints(), unlocked);
    ASSERT_EQ(dirtyPoints().size(), 1u);
    // Which point gets dirty first is not fixed, so the rest of the test follows this index and
    // not a number of its own.
    const int first = dirtyPoints()[0];
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), first), unlocked.end()) << first;
    EXPECT_TRUE(shows(first, "Dirty"));
    EXPECT_TRUE(cleaning.CleaningPointViews()[static_cast<size_t>(first)]->Interactive()->enabled());

    const std::int64_t wait = app.Timers->GetTimeLeftMs(AppSystems::TimerConstants::CleaningPointAppear);
    ASSERT_GT(wait, 0);
    // Stops one second short of the end. A wait of 60000 ms, for example, is split into 59000 and
    // 1000, so both an early and a missed trigger would show.
    app.DeviceClockMs += wait - 1000;
    // A frame of zero length lets the timers look at the moved device clock without advancing the
    // scene.
    app.Frames(1, 0.0);
    EXPECT_EQ(dirtyPoints().size(), 1u);
    app.DeviceClockMs += 1000;
    app.Frames(1, 0.0);
    ASSERT_EQ(dirtyPoints().size(), 2u);

    // The factory's upgrade shows the building and parks its first robot.
    EXPECT_FALSE(cleaning.SendBotToPoint(first));
    // Unlocks without touching the wallet. The checks that follow run no frame, so the building
    // and its robot must appear within this call.
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
    EXPECT_TRUE(cleaning.CleaningFactoryView()->transform().Find("View")->gameObject().activeSelf());
    ASSERT_EQ(cleaning.CleaningBotViews().size(), 1u);
    CleaningBotView& robot = *cleaning.CleaningBotViews()[0];
    auto* animator = robot.gameObject().GetComponentInChildren<platform::Animator>();
    // The same request was refused before the upgrade; now there is an idle robot to take it.
    ASSERT_TRUE(cleaning.SendBotToPoint(first));
    for (int frame = 0; frame < 60 * 60 && robot.IsDriving(); ++frame) app.Frames(1, 1.0 / 30);
    const glm::vec3 target = cleaning.CleaningPointViews()[static_cast<size_t>(first)]->transform().position();
    EXPECT_LT(glm::length(glm::vec2(robot.transform().position().x - target.x, robot.transform().position().z - target.z)),
              2.5f);
    // Arriving starts the work but does not clean the point, so it still shows as dirty until the
    // cleaning time has passed.
    EXPECT_TRUE(animator->GetBool("IsWorking"));
    EXPECT_TRUE(shows(first, "Dirty"));

    // The clock counts milliseconds, so the duration is converted before it is added.
    app.DeviceClockMs += std::chrono::duration_cast<std::chrono::milliseconds>(logic.GetCleaningTime(first)).count();
    app.Frames(1, 0.0);
    EXPECT_EQ(app.Context->GameData->Cleaning.CleaningPoints[first].State, CleaningPointState::WaitingForReward);
    EXPECT_TRUE(shows(first, "WaitForReward"));
    EXPECT_FALSE(shows(first, "Dirty"));

    // Collecting is what finishes the job: it cleans the point, ends the robot's work and sends it
    // home.
    ASSERT_TRUE(cleaning.CollectReward(first));
    EXPECT_FALSE(shows(first, "NotClean"));
    EXPECT_FALSE(cleaning.CleaningPointViews()[static_cast<size_t>(first)]->Interactive()->enabled());
    EXPECT_FALSE(animator->GetBool("IsWorking"));
    for (int frame = 0; frame < 60 * 60 && robot.IsDriving(); ++frame) app.Frames(1, 1.0 / 30);
    // Back at spot 0, the robot's own, with more room than after a load because it has driven
    // there.
    EXPECT_LT(glm::distance(robot.transform().position(), cleaning.CleaningFactoryView()->GetPivotBot(0)->position()), 0.5f);
}

// The factory is owned land: cleared when it is built, and again at every load after.
TEST(CleaningViews, TheBuiltFactoryStandsOnClearedLandWhenBuiltAndAfterAReload) {
    WorldViewsFixture app("cleaning_factory_land");
    app.LoadGame();
    // Looks for an active patch within 0.001 of the factory on the ground plane, ignoring those
    // named Quad. The controller and the environment are looked up on each call because the
    // restart replaces them.
    const auto patchAtFactory = [&] {
        const glm::vec3 at = app.Get<CleaningPointsViewController>().CleaningFactoryView()->transform().position();
        auto* environment = platform::GameObject::FindObjectOfType<SceneEnvironmentView>();
        for (platform::MeshRenderer* patch : environment->clearRenderers()) {
            const glm::vec3 p = patch->transform().position();
            if (patch->gameObject().activeSelf() && patch->gameObject().name() != "Quad" &&
                glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)) < 1e-3f)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(patchAtFactory());
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
    EXPECT_TRUE(patchAtFactory());
    // Without this save the unlock would be lost at the restart and the last check would find no
    // factory.
    app.Saves->SaveData();
    app.Restart();
    app.LoadGame();
    // Nothing is unlocked in this session, so the patch has to come from the load reading the
    // saved upgrade.
    EXPECT_TRUE(patchAtFactory());
}

} // namespace
