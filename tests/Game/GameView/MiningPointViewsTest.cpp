// The mining point views on the shipped level: the ship on its path by the saved progress,
// the ship's pace by level, the billboard's labels and icons, the effects and the figure
// of the manager employed there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Animation/Animator.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/GameView/WorldViewsFixture.h"
#include "Game/GameView/Managers/ManagerView.h"
#include "Particles/ParticleSystem.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

// Checks the mining point views against the game logic that drives them. Two table tests call the
// ship's path and pace functions directly, with no session. The others each load a session of
// their own, unlock mines through the logic and then act on upgrades, boosters or managers,
// reading the views mostly right after the call, without a frame between. Frames are run where
// time itself matters: the ship's turn, the upgrade effect's pause and the boosters' expiry.
TEST(ShipPath, PositionBySavedProgress) {
    // With the ends at x 0 and 10, x alone tells the place. Progress 0 to 1 runs out to the mine
    // and 1 to 2 back, so 1.5 gives 10 * (2 - 1.5) = 5 and 1.9 gives 1. Values outside 0 to 2 put
    // the ship at the unloading end.
    const glm::vec3 unload(0, 0, 0), load(10, 0, 0);
    struct Case {
        float progress, x;
    } cases[] = {{0.0f, 0}, {0.25f, 2.5f}, {1.0f, 10}, {1.5f, 5}, {2.0f, 0}, {-0.5f, 0}, {2.5f, 0}, {1.9f, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(MiningPointView::ShipPositionAt(c.progress, unload, load).x, c.x, 1e-4f) << c.progress;
}

TEST(ShipPath, AnimationSpeedByLevel) {
    // The cases fit a gain of 2 for every 25 levels above the first: level 26 gives 1 + 2 * 25 /
    // 25 = 3 and level 51 gives 5. Level 200 must stay at 5, and level 0 must not drop below 1.
    struct Case {
        int level;
        float speed;
    } cases[] = {{0, 1}, {1, 1}, {26, 3}, {51, 5}, {200, 5}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShipView::AnimationSpeedForLevel(c.level), c.speed) << c.level;
}

TEST(MiningPointViews, ALockedPointIsHiddenAndAppearsOnUnlockWithItsShipOnThePath) {
    WorldViewsFixture app("mine_unlock");
    app.LoadGame();
    // The view exists while its point is locked, so this reference stays good across the unlock.
    MiningPointView& mine = app.Mine("Mine_01");
    EXPECT_FALSE(mine.gameObject().activeSelf());
    // The ship has an active flag of its own, checked beside the mine's before and after the
    // unlock.
    EXPECT_FALSE(mine.Ship()->gameObject().activeSelf());
    // The count takes in locked points, while the unlocked list starts empty.
    EXPECT_EQ(app.Get<MiningPointsViewController>().GetMiningPointsCount(), 40);
    EXPECT_TRUE(app.Get<MiningPointsViewController>().GetUnlockedMiningPoints().empty());

    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
    EXPECT_TRUE(mine.gameObject().activeSelf());
    EXPECT_TRUE(mine.Ship()->gameObject().activeSelf());
    ASSERT_EQ(app.Get<MiningPointsViewController>().GetUnlockedMiningPoints().size(), 1u);

    // The path: from 3 units short of the stock building to 3 units out from the mine.
    const glm::vec3 stock = app.Get<FacilityBuildingsViewController>().StockBuildingView()->transform().position();
    const glm::vec3 m = mine.transform().position();
    EXPECT_NEAR(glm::distance(mine.UnloadPosition(), stock), 3.0f, 1e-3f);
    // The mine's height is dropped first, because the loading point is measured on the ground and
    // a raised mine would add to the 3 units.
    EXPECT_NEAR(glm::distance(mine.LoadPosition(), glm::vec3(m.x, 0, m.z)), 3.0f, 1e-3f);
    // The ship path is as long as the design's distance.
    EXPECT_NEAR(glm::distance(mine.UnloadPosition(), mine.LoadPosition()),
                app.Defs->GetMiningPoint("Mine_01").Distance, 0.05f);

    // A tap on its target raises the point's event.
    std::vector<std::string> clicked;
    app.Get<MiningPointsViewController>().OnMiningPointClicked.Subscribe([&](const std::string& id) { clicked.push_back(id); });
    ASSERT_NE(mine.WorldSpaceInteractive(), nullptr);
    mine.WorldSpaceInteractive()->NotifyClicked(m);
    // Comparing the whole list also proves that one tap raises the event just once.
    EXPECT_EQ(clicked, std::vector<std::string>{"Mine_01"});

    // Halfway back: between the two ends, turned toward the stock building.
    app.Context->GameData->MiningPoints.MiningPoints["Mine_01"].ShipProgress = 1.5f;
    // The 120 frames add up to only 0.00012 s, so the view gets its updates while the progress
    // stays practically at 1.5.
    app.Frames(120, 1e-6);
    const glm::vec3 ship = mine.Ship()->transform().position();
    const glm::vec3 middle = (mine.UnloadPosition() + mine.LoadPosition()) * 0.5f;
    // Progress 1.5 is half of the way back, which is the middle of the path.
    EXPECT_NEAR(glm::distance(ship, middle), 0.0f, 0.01f);
    app.Frames(200, 0.01);  // turning takes time by the ship's speed; still on the way back
    // Turns the forward axis, +z, by the ship's rotation to get the direction its bow points in.
    const glm::vec3 heading = mine.Ship()->transform().rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 toStock = glm::normalize(mine.UnloadPosition() - mine.LoadPosition());
    // A dot product above 0.99 allows about 8 degrees off the line to the stock building.
    EXPECT_GT(glm::dot(heading, toStock), 0.99f);
}

TEST(MiningPointViews, BillboardShowsLevelsAndResourceIconsAndHidesNumbersWhenZoomedOut) {
    WorldViewsFixture app("mine_billboard");
    app.LoadGame();
    auto& logic = app.Get<MiningPointsLogicManager>();
    // One, two and three resources.
    struct Case {
        const char* id;
        // Expected z of each visible icon. The row is centred with 0.77 between neighbours, so two
        // icons sit at minus and plus 0.385, and three at -0.77, 0 and 0.77.
        std::vector<float> z;
    } cases[] = {{"Mine_01", {0.0f}}, {"Mine_03", {-0.385f, 0.385f}}, {"Mine_40", {-0.77f, 0.0f, 0.77f}}};
    for (const Case& c : cases) {
        logic.UnlockMiningPointNoCharge(c.id);
        const auto& icons = app.Mine(c.id).BillboardView()->SpriteRenderers();
        // A billboard has three renderers whatever its mine yields; those beyond the resource
        // count are switched off.
        ASSERT_EQ(icons.size(), 3u);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->enabled(), i < c.z.size()) << c.id << " " << i;
            if (i < c.z.size()) {
                EXPECT_NEAR(icons[i]->transform().localPosition().z, c.z[i], 1e-5f) << c.id << " " << i;
                EXPECT_FALSE(icons[i]->sprite().empty());
            }
        }
    }
    MiningPointBillboardView& billboard = *app.Mine("Mine_01").BillboardView();
    // Gives enough currency for the upgrade, which would otherwise be refused for its price.
    app.Get<CurrencyLogicManager>().AddNoQuestsNotify("Soft", 1e9, "test");
    ASSERT_TRUE(logic.GetMiningPoint("Mine_01")->TryUpgrade(Stat::ShipSpeed));
    EXPECT_EQ(billboard.StatLabels()[0]->text(), "1");
    // Only the ship's speed was upgraded, so the middle label alone moves from 1 to 2.
    EXPECT_EQ(billboard.StatLabels()[1]->text(), "2");
    EXPECT_EQ(billboard.StatLabels()[2]->text(), "1");

    struct Size {
        float size;
        bool shown;
    } sizes[] = {{10, true}, {14.99f, true}, {15, false}, {40, false}};
    for (const Size& s : sizes) {
        // Calls the handler directly, so no camera has to zoom. The limit is exclusive: 14.99
        // still shows the numbers and 15 hides them.
        billboard.HandleCameraTargetSizeChanged(s.size);
        for (auto* label : billboard.StatLabels()) EXPECT_EQ(label->enabled(), s.shown) << s.size;
    }
}

TEST(MiningPointViews, ABurstOfUpgradesRestartsTheEffectAtMostEveryFourTenths) {
    WorldViewsFixture app("mine_upgrade_effect");
    app.LoadGame();
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
    app.Get<CurrencyLogicManager>().AddNoQuestsNotify("Soft", 1e9, "test");
    MiningPointLogic& logic = *app.Get<MiningPointsLogicManager>().GetMiningPoint("Mine_01");
    platform::ParticleSystem& effect =
        *app.Mine("Mine_01").transform().Find("EffectsUpgrade")->gameObject().GetComponent<platform::ParticleSystem>();
    EXPECT_FALSE(effect.isPlaying());
    ASSERT_TRUE(logic.TryUpgrade(Stat::ProductionSpeed));
    EXPECT_TRUE(effect.isPlaying());
    app.Frames(12, 1.0 / 60);  // 0.2 s into the run
    const float first = effect.time();
    // Makes sure the effect has run far enough for a restart to show as a drop in its time; near
    // zero the next check would prove little.
    ASSERT_GT(first, 0.1f);
    ASSERT_TRUE(logic.TryUpgrade(Stat::ProductionSpeed));
    // No frame lies between the two readings, so the time can differ only if the upgrade restarted
    // the effect.
    EXPECT_FLOAT_EQ(effect.time(), first);  // not restarted
    // With the earlier 12 frames this makes 30, or 0.5 s since the start, which is past the 0.4 s
    // pause.
    app.Frames(18, 1.0 / 60);              // 0.5 s into the run
    ASSERT_TRUE(logic.TryUpgrade(Stat::ProductionSpeed));
    EXPECT_LT(effect.time(), 0.05f);        // restarted
    EXPECT_TRUE(effect.isPlaying());
}

TEST(MiningPointViews, BoostEffectsFollowTheBoostersOfThePointAndOfAllPoints) {
    WorldViewsFixture app("mine_boost_effects");
    app.LoadGame();
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_02");
    // Looks an effect up by mine and child name: EffectsBoostSingle for a booster on one point,
    // EffectsBoost for one on all points.
    auto effect = [&](const char* mine, const char* child) {
        return app.Mine(mine).transform().Find(child)->gameObject().GetComponent<platform::ParticleSystem>();
    };
    auto& boosters = app.Get<BoostersLogicManager>();
    boosters.AddBooster("MiningPointStats", 1);
    ASSERT_TRUE(boosters.ActivateMiningPointStatsBooster("MiningPointStats", "Mine_01"));
    EXPECT_TRUE(effect("Mine_01", "EffectsBoostSingle")->isPlaying());
    // The second mine is unlocked too, so its effect is off because the booster belongs to the
    // other point, not because the mine is locked.
    EXPECT_FALSE(effect("Mine_02", "EffectsBoostSingle")->isPlaying());
    EXPECT_FALSE(effect("Mine_01", "EffectsBoost")->isPlaying());
    boosters.AddBooster("MiningSpeedUp", 1);
    ASSERT_TRUE(boosters.ActivateBooster("MiningSpeedUp"));
    EXPECT_TRUE(effect("Mine_01", "EffectsBoost")->isPlaying());
    EXPECT_TRUE(effect("Mine_02", "EffectsBoost")->isPlaying());
    // The all-points booster ends: only its aura stops.
    boosters.ForceRemoveActiveBooster("MiningSpeedUp");
    // From here the checks ask for emission rather than playing, since particles already in the
    // air may outlast the end of a booster.
    EXPECT_FALSE(effect("Mine_01", "EffectsBoost")->isEmitting());
    EXPECT_TRUE(effect("Mine_01", "EffectsBoostSingle")->isEmitting());
    // Both end when their time runs out.
    boosters.ForceSubtractTimeActiveBoosters(1e6f);
    // The time is taken off at once, but the session gets two frames to act on the expiry before
    // the effect is read.
    app.Frames(2);
    EXPECT_FALSE(effect("Mine_01", "EffectsBoostSingle")->isEmitting());
}

TEST(MiningPointViews, TheManagerFigureFollowsWhoIsEmployedAtThePoint) {
    WorldViewsFixture app("mine_manager");
    app.LoadGame();
    app.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
    auto& managers = app.Get<ManagersLogicManager>();
    managers.UnlockManager("Manager_01");
    managers.UnlockManager("Manager_02");
    MiningPointView& mine = app.Mine("Mine_01");
    EXPECT_EQ(mine.CurrentManagerView(), nullptr);

    managers.SetManagerToPoint("Manager_01", "Mine_01");
    ManagerView* first = mine.CurrentManagerView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mine.CurrentManagerId(), "Manager_01");
    // Freshly assigned: faces the camera and presents itself.
    EXPECT_NEAR(WorldViewsFixture::Yaw(first->transform().rotation()), ManagerView::ToCameraYawDegrees, 0.5f);
    auto* animator = first->gameObject().GetComponentInChildren<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // The presentation state is read before any frame runs, so the assignment itself must have
    // started it.
    EXPECT_TRUE(animator->IsInState(ManagerView::AnimationStatePresentation));

    // Another manager takes the place: the first figure goes, a new one comes.
    platform::GameObjectRef firstObject = first->gameObject().Ref();
    // The new manager is assigned straight over the old one, with no reset between, so the mine
    // itself must clear the first figure.
    managers.SetManagerToPoint("Manager_02", "Mine_01");
    // Accepts both ways of going: the object already freed, or still held somewhere but marked
    // destroyed. The lock is reached only when the reference has not expired.
    EXPECT_TRUE(firstObject.expired() || firstObject.lock()->IsDestroyed());
    ASSERT_NE(mine.CurrentManagerView(), nullptr);
    EXPECT_EQ(mine.CurrentManagerId(), "Manager_02");

    // A reset removes the figure and makes none.
    managers.ResetPointManager("Manager_02");
    EXPECT_EQ(mine.CurrentManagerView(), nullptr);
    EXPECT_EQ(mine.CurrentManagerId(), "");
}

} // namespace
