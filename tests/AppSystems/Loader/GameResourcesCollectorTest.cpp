/*
 * Fills a definitions holder section by section and checks the list of template names gathered
 * from it, then the reduced list used for preloading. The full list keeps section order, repeats
 * and empty names; Distinct removes the last two.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/Loader/GameResourcesCollector.h"
#include "Definitions/DefinitionsHolder.h"

namespace {

using AppSystems::GameResourcesCollector;

TEST(GameResourcesCollectorTest, CollectsTemplatesInOrderAndPreloadsEachOnce) {
    Definitions::DefinitionsHolder defs;
    defs.LootBoxes = std::make_shared<Definitions::LootBoxes::LootBoxesDef>();
    // Document order (b before a), not key order.
    Definitions::LootBoxes::LootBoxViewDef view;
    // One view object is reused for both entries: each insert copies its current template, so "b"
    // keeps Lootbox_2 after the name changes.
    view.Template = "Lootbox_2";
    defs.LootBoxes->LootBoxViews.insert_or_assign("b", view);
    view.Template = "Lootbox_1";
    defs.LootBoxes->LootBoxViews.insert_or_assign("a", view);
    Definitions::LootBoxes::LootBoxTierSettingsDef tier;
    tier.VfxLootBoxTouch = "Touch";
    tier.VfxLootBoxOpenedIdle = "Idle";
    tier.VfxUiCardGlow = "Glow";
    defs.LootBoxes->LootBoxTierSettings.insert_or_assign(Definitions::Enums::Tier::Rare, tier);
    defs.VipOffers = std::make_shared<Definitions::VipOffers::VipOffersHolderDef>();
    auto robot = std::make_shared<Definitions::VipOffers::Offers::VipOfferSoftDef>();
    robot->RobotTemplate = "Robot";
    defs.VipOffers->VipOffers.insert_or_assign("vip", robot);
    defs.Managers = std::make_shared<Definitions::Managers::ManagersDef>();
    Definitions::Managers::ManagerDef manager;
    manager.Template = "Lootbox_1"; // a repeat
    defs.Managers->Managers.insert_or_assign("m", manager);
    defs.Resources = std::make_shared<Definitions::Resources::ProductionResourcesHolderDef>();
    // The default-constructed resource has no template name, yet it still yields an entry in the
    // full list.
    defs.Resources->Resources.insert_or_assign("r", {}); // empty template
    defs.MiningPoints = std::make_shared<Definitions::MiningPoints::MiningPointsHolderDef>();
    defs.MiningPoints->ShipDef.ShipTemplate = "Ship";
    defs.MiningPoints->ShipDef.SpeedGradeTemplates = {"Ship_1", "Ship_2"};

    auto all = GameResourcesCollector::GetAllTemplates(defs);
    // Thirteen names: views, tier effects, VIP offer, manager, resource, ship and its speed
    // grades, then two fixed names that come from no definition. Lootbox_1 stands twice, from view
    // "a" and from the manager.
    EXPECT_EQ(all, (std::vector<std::string>{"Lootbox_2", "Lootbox_1", "Touch", "Idle", "Glow", "Robot", "Lootbox_1", "",
                                             "Ship", "Ship_1", "Ship_2", "LootBoxSceneView", "Cleaning_Bot"}));
    // Eleven of the thirteen remain: the empty name goes, and Lootbox_1 keeps only its first
    // place, so the order is otherwise unchanged.
    EXPECT_EQ(GameResourcesCollector::Distinct(all),
              (std::vector<std::string>{"Lootbox_2", "Lootbox_1", "Touch", "Idle", "Glow", "Robot", "Ship", "Ship_1",
                                        "Ship_2", "LootBoxSceneView", "Cleaning_Bot"}));
}

TEST(GameResourcesCollectorTest, MissingSectionsGiveOnlyTheFixedNames) {
    // No section is assigned here, so the collector has to cope with absent sections and still add
    // its fixed names.
    Definitions::DefinitionsHolder defs;
    EXPECT_EQ(GameResourcesCollector::GetAllTemplates(defs),
              (std::vector<std::string>{"LootBoxSceneView", "Cleaning_Bot"}));
}

} // namespace
