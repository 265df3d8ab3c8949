// The facility buildings on the shipped level: shown by their unlocks, the craft boost
// aura, and the part groups' looks by the unlocked upgrades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/WorldViewsFixture.h"
#include "Particles/ParticleSystem.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Starts from a game with only the stock building showing, then unlocks upgrades one at a time and
// checks that exactly the matching building appears and is reported.
TEST(FacilityViews, BuildingsShowWithTheirUnlocksAndReportThem) {
    WorldViewsFixture app("facility_unlocks");
    app.LoadGame();
    auto& facilities = app.Get<FacilityBuildingsViewController>();
    EXPECT_TRUE(facilities.StockBuildingView()->gameObject().activeSelf());
    EXPECT_FALSE(facilities.CraftMaterialsBuildingView()->gameObject().activeSelf());
    EXPECT_FALSE(facilities.CraftProductsBuildingView()->gameObject().activeSelf());
    EXPECT_FALSE(facilities.PassiveIncomeBuildingView()->gameObject().activeSelf());
    // The passive income's logic knows its building's view (the income bar follows it).
    EXPECT_EQ(app.Get<PassiveIncomeLogicManager>().PassiveIncomeBuildingView(), facilities.PassiveIncomeBuildingView());
    int reported = 0;
    // Subscribed after loading, so the counter holds only the unlocks made below.
    facilities.OnFacilityBuildingUnlocked.Subscribe([&](ScenePropsObject*) { ++reported; });

    auto& upgrades = app.Get<UpgradesLogicManager>();
    // The unlock goes through the upgrades logic and not through the views, so this covers the
    // whole way from an upgrade to a visible building and its event.
    upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Products");
    EXPECT_TRUE(facilities.CraftProductsBuildingView()->gameObject().activeSelf());
    EXPECT_FALSE(facilities.CraftMaterialsBuildingView()->gameObject().activeSelf());
    EXPECT_EQ(reported, 1);
    upgrades.UnlockUpgradeNoCharge("UnlockPassiveIncome");
    EXPECT_TRUE(facilities.PassiveIncomeBuildingView()->gameObject().activeSelf());
    EXPECT_EQ(reported, 2);

    // Taps become the lobby's events.
    std::vector<std::string> taps;
    facilities.OnStockBuildingClicked.Subscribe([&] { taps.push_back("stock"); });
    facilities.OnCraftBuildingClicked.Subscribe([&](const std::string& unit) { taps.push_back(unit); });
    facilities.OnPassiveIncomeBuildingClicked.Subscribe([&] { taps.push_back("passive"); });
    // The materials building is left out because it is still locked here. The order of this list
    // is the order expected in `taps`.
    for (FacilityBuildingView* b : std::initializer_list<FacilityBuildingView*>{
             facilities.StockBuildingView(), facilities.CraftProductsBuildingView(), facilities.PassiveIncomeBuildingView()}) {
        // An ASSERT, because the next line calls through this pointer.
        ASSERT_NE(b->WorldSpaceInteractive(), nullptr);
        b->WorldSpaceInteractive()->NotifyClicked(b->transform().position());
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"stock", "CraftUnitProducts", "passive"}));
}

TEST(FacilityViews, TheCraftBoostAuraFollowsTheCraftBoosterAndShowsOneRunningAtLoad) {
    WorldViewsFixture app("facility_boost");
    app.LoadGame();
    // The aura is read from the materials building, so that building is unlocked before the
    // booster starts.
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
    auto& boosters = app.Get<BoostersLogicManager>();
    boosters.AddBooster("CraftSpeedUp", 1);
    // Everything below assumes a running booster, so the test stops here if it cannot be
    // activated.
    ASSERT_TRUE(boosters.ActivateBooster("CraftSpeedUp"));
    // Looks the view up afresh on each call. The app is restarted further down, and a stored
    // pointer would still refer to the views from before that.
    auto aura = [&] { return app.Get<FacilityBuildingsViewController>().CraftMaterialsBuildingView()->EffectsBoost(); };
    EXPECT_TRUE(aura()->isEmitting());
    // Another booster ending while the craft booster runs keeps the aura.
    boosters.OnBoosterExpired.Invoke("MiningSpeedUp");
    EXPECT_TRUE(aura()->isEmitting());

    // Saved and loaded again while it runs: the aura shows at once.
    app.Saves->SaveData();
    app.Restart();
    app.LoadGame();
    EXPECT_TRUE(aura()->isEmitting());
    // Removing the craft booster itself is what must end the aura, also when it came from a save.
    app.Get<BoostersLogicManager>().ForceRemoveActiveBooster("CraftSpeedUp");
    EXPECT_FALSE(aura()->isEmitting());
}

// The stock building's looks: [default, "ResourceSellPriceIncrease_Raw", "..._Products"].
TEST(FacilityViews, APartGroupShowsTheLastUnlockedLookAndReportsOnlyLaterChanges) {
    // `shown` is the index of the last look in the group whose upgrade is unlocked. The place in
    // the group decides, not the number of unlocks: Products alone gives 2 although Raw at index 1
    // is missing.
    struct Case {
        std::vector<std::string> unlocked;
        int shown;
    } cases[] = {{{}, 0},
                 {{"ResourceSellPriceIncrease_Raw"}, 1},
                 {{"ResourceSellPriceIncrease_Raw", "ResourceSellPriceIncrease_Products"}, 2},
                 {{"ResourceSellPriceIncrease_Products"}, 2}};
    for (const Case& c : cases) {
        WorldViewsFixture app("facility_parts");
        // The unlocks are written into the game data before loading, so the group finds them when
        // it first picks its look and no unlock event is involved.
        app.Context->GameData->Upgrades.UnlockedUpgrades = c.unlocked;
        app.LoadGame();
        BuildingPartsGroup& group = *app.Get<FacilityBuildingsViewController>().BuildingPartsGroups()[0];
        // The indices 0 to 2 used below only make sense with exactly three parts, so a changed
        // level stops the test here.
        ASSERT_EQ(group.Parts().size(), 3u);
        EXPECT_EQ(group.LastVisiblePartId(), c.shown) << c.unlocked.size();
        // Goes through each part, so a look left visible under the new one is caught as well.
        for (size_t i = 0; i < group.Parts().size(); ++i)
            EXPECT_EQ(group.Parts()[i]->gameObject().activeSelf(), static_cast<int>(i) == c.shown);
    }

    // The first look is set silently; an unlock that changes the look reports it once,
    // one that leaves it does not.
    WorldViewsFixture app("facility_parts_change");
    app.Context->GameData->Upgrades.UnlockedUpgrades = {"ResourceSellPriceIncrease_Products"};
    app.LoadGame();
    BuildingPartsGroup& group = *app.Get<FacilityBuildingsViewController>().BuildingPartsGroups()[0];
    int changes = 0;
    // The group is taken down and set up again to put the test's own callback in place. The look
    // is chosen again during Init, and the count of 0 below shows that this is not reported.
    group.Uninit();
    group.Init([&](BuildingPartsGroup&) { ++changes; });
    EXPECT_EQ(changes, 0);
    // Raw sits at index 1, before the visible look at index 2, so the unlock is handled but
    // nothing visible changes.
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("ResourceSellPriceIncrease_Raw");
    EXPECT_EQ(changes, 0);  // the products look stays: it comes later in the group
    EXPECT_EQ(group.LastVisiblePartId(), 2);
    // A second group with none of its upgrades unlocked yet. It covers the opposite case, where an
    // unlock does change the look.
    BuildingPartsGroup& materials = *app.Get<FacilityBuildingsViewController>().BuildingPartsGroups()[1];
    int materialsChanges = 0;
    materials.Uninit();
    materials.Init([&](BuildingPartsGroup&) { ++materialsChanges; });
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("CraftSpeed_Materials_01");
    // The look moves from index 0 to 1, which is one change and so exactly one report.
    EXPECT_EQ(materialsChanges, 1);
    EXPECT_EQ(materials.LastVisiblePartId(), 1);
}

} // namespace
