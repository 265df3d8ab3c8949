/*
 * Keeps the whole set of design data in one object, a shared pointer per section, and offers
 * lookups by id or number over it. The field list drives the loading: the loader walks it to
 * derive the section file names and to fill the members, so a member's name is also the name of
 * its file. The lookups return references into the sections, so a caller must keep the holder
 * alive while it uses a record.
 */
#pragma once
// The design data: one section per feature, in the document's order. A section the
// document lacks stays null; the lookups below raise KeyNotFoundException naming the id
// when the section or the record is missing.
#include <memory>
#include <string>

#include "Definitions/Boosters/BoostersHolderDef.h"
#include "Definitions/Cleaning/CleaningPointsDef.h"
#include "Definitions/Common/CommonSettingsDef.h"
#include "Definitions/Craft/CraftDef.h"
#include "Definitions/Currencies/CurrenciesHolderDef.h"
#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Definitions/LootBoxes/LootBoxesDef.h"
#include "Definitions/Managers/ManagersDef.h"
#include "Definitions/MiningPoints/MiningPointsHolderDef.h"
#include "Definitions/Offers/OffersDef.h"
#include "Definitions/PassiveIncome/PassiveIncomeDef.h"
#include "Definitions/Placements/PlacementsHolderDef.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Definitions/Resources/ProductionResourcesHolderDef.h"
#include "Definitions/Shop/ShopDef.h"
#include "Definitions/SoftTutorials/SoftTutorialsDef.h"
#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Definitions/VipOffers/VipOffersHolderDef.h"
#include "Json/JsonFwd.h"
#include "Json/Reflect.h"

namespace Definitions {

// Several members carry the same name as a namespace inside Definitions, and within the class the
// bare name then means the member. That is why the types are spelled from the global namespace
// with a leading "::".
class DefinitionsHolder {
public:
    std::shared_ptr<::Definitions::Common::CommonSettingsDef> Common;
    std::shared_ptr<::Definitions::Currencies::CurrenciesHolderDef> Currencies;
    // Mining points, recipes, prices and rewards refer to the keys of this section's resource map.
    std::shared_ptr<::Definitions::Resources::ProductionResourcesHolderDef> Resources;
    std::shared_ptr<::Definitions::MiningPoints::MiningPointsHolderDef> MiningPoints;
    // Holds craft units in a map and recipes in a list, so a recipe is found by its output
    // resource and not by a key.
    std::shared_ptr<::Definitions::Craft::CraftDef> Craft;
    // Upgrades and upgrade groups are two maps with separate ids; an upgrade names its group by a
    // key of the second.
    std::shared_ptr<::Definitions::Upgrades::UpgradesHolderDef> Upgrades;
    std::shared_ptr<::Definitions::PassiveIncome::PassiveIncomeDef> PassiveIncome;
    std::shared_ptr<::Definitions::Managers::ManagersDef> Managers;
    std::shared_ptr<::Definitions::Ranks::RanksHolderDef> Ranks;
    std::shared_ptr<::Definitions::Boosters::BoostersHolderDef> Boosters;
    // Boxes and their views are separate maps; a box names its view by id.
    std::shared_ptr<::Definitions::LootBoxes::LootBoxesDef> LootBoxes;
    std::shared_ptr<::Definitions::Offers::OffersDef> Offers;
    std::shared_ptr<::Definitions::Placements::PlacementsHolderDef> Placements;
    std::shared_ptr<::Definitions::Shop::ShopDef> Shop;
    // The map's values are pointers to a polymorphic base, so an entry can exist and still be
    // null.
    std::shared_ptr<::Definitions::VipOffers::VipOffersHolderDef> VipOffers;
    std::shared_ptr<::Definitions::HardTutorials::HardTutorialsDef> HardTutorials;
    std::shared_ptr<::Definitions::Cleaning::CleaningPointsDef> CleaningPoints;
    std::shared_ptr<::Definitions::SoftTutorials::SoftTutorialsDef> SoftTutorials;
    // ForEachField visits the members in the order given here, which sets the order of the section
    // files and decides which failed section is raised first. A member left out of this list gets
    // no section file and is not filled by the folder load, so a new section has to be added both
    // above and here.
    DRAVOLT_FIELDS(DefinitionsHolder, Common, Currencies, Resources, MiningPoints, Craft, Upgrades, PassiveIncome,
                   Managers, Ranks, Boosters, LootBoxes, Offers, Placements, Shop, VipOffers, HardTutorials,
                   CleaningPoints, SoftTutorials)

    const ::Definitions::Currencies::CurrencyDef& GetCurrency(const std::string& id) const;
    const ::Definitions::Resources::ProductionResourceDef& GetResource(const std::string& id) const;
    const ::Definitions::MiningPoints::MiningPointDef& GetMiningPoint(const std::string& id) const;
    // The recipes a unit lists are output resource ids, the same ids GetRecipe takes.
    const ::Definitions::Craft::CraftUnitDef& GetCraftUnit(const std::string& id) const;
    // The first recipe with that output.
    const ::Definitions::Craft::CraftRecipeDef& GetRecipe(const std::string& outputResourceId) const;
    // Searches the upgrades only; the id of an upgrade group is not found here.
    const ::Definitions::Upgrades::UpgradeDef& GetUpgrade(const std::string& id) const;
    const ::Definitions::Managers::ManagerDef& GetManager(const std::string& id) const;
    const ::Definitions::Boosters::BoosterDef& GetBooster(const std::string& id) const;
    // Gives the box alone; its view has to be looked up in the section by LootBoxViewId.
    const ::Definitions::LootBoxes::LootBoxDef& GetLootBox(const std::string& id) const;
    const ::Definitions::Offers::OfferDef& GetOffer(const std::string& id) const;
    // Returns the base record, so a caller that needs a concrete kind must test its type. A null
    // entry raises just as a missing one does.
    const ::Definitions::VipOffers::Offers::VipOfferBaseDef& GetVipOffer(const std::string& id) const;
    // Takes the id of a line, not of a group of lines.
    const ::Definitions::HardTutorials::TutorialLineDef& GetTutorialLine(const std::string& id) const;
    // Rank by its number (the index in the list).
    const ::Definitions::Ranks::RankDef& GetRank(int32_t rank) const;
};

} // namespace Definitions

// Each section's reader and writer is compiled once, in src/Definitions/Readers/: the
// section itself too, which the loader reads on its own from a section file.
DRAVOLT_JSON_EXTERN(Definitions::Common::CommonSettingsDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Common::CommonSettingsDef>)
DRAVOLT_JSON_EXTERN(Definitions::Currencies::CurrenciesHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Currencies::CurrenciesHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::Resources::ProductionResourcesHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Resources::ProductionResourcesHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::MiningPoints::MiningPointsHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::MiningPoints::MiningPointsHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::PassiveIncome::PassiveIncomeDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::PassiveIncome::PassiveIncomeDef>)
DRAVOLT_JSON_EXTERN(Definitions::Craft::CraftDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Craft::CraftDef>)
DRAVOLT_JSON_EXTERN(Definitions::Upgrades::UpgradesHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Upgrades::UpgradesHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::Managers::ManagersDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Managers::ManagersDef>)
DRAVOLT_JSON_EXTERN(Definitions::Ranks::RanksHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Ranks::RanksHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::Boosters::BoostersHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Boosters::BoostersHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::LootBoxes::LootBoxesDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::LootBoxes::LootBoxesDef>)
DRAVOLT_JSON_EXTERN(Definitions::Offers::OffersDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Offers::OffersDef>)
DRAVOLT_JSON_EXTERN(Definitions::Placements::PlacementsHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Placements::PlacementsHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::Shop::ShopDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Shop::ShopDef>)
DRAVOLT_JSON_EXTERN(Definitions::VipOffers::VipOffersHolderDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::VipOffers::VipOffersHolderDef>)
DRAVOLT_JSON_EXTERN(Definitions::HardTutorials::HardTutorialsDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::HardTutorials::HardTutorialsDef>)
DRAVOLT_JSON_EXTERN(Definitions::Cleaning::CleaningPointsDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::Cleaning::CleaningPointsDef>)
DRAVOLT_JSON_EXTERN(Definitions::SoftTutorials::SoftTutorialsDef)
DRAVOLT_JSON_EXTERN(std::shared_ptr<Definitions::SoftTutorials::SoftTutorialsDef>)
