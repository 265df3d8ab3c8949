/*
 * Resolves ids to records for code that reads the design data. Most getters pass their section
 * pointer and the section's map to one shared lookup, so an absent section is reported in the same
 * way as an absent key. Recipes and ranks go through a getter of their own section, and VIP offers
 * need one more null check because their map holds pointers.
 */
#include "Definitions/DefinitionsHolder.h"

namespace Definitions {

namespace {

[[noreturn]] void Missing(const std::string& key) {
    throw platform::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
}

// The map comes as a pointer to member, so one template serves sections of unrelated types. The
// result refers into the section and is valid only while that section lives.
template <class Section, class Map>
const typename Map::mapped_type& Lookup(const std::shared_ptr<Section>& section, Map Section::*map,
                                        const std::string& id) {
    if (!section) Missing(id);
    return ((*section).*map).Get(id);
}

} // namespace

const Currencies::CurrencyDef& DefinitionsHolder::GetCurrency(const std::string& id) const {
    return Lookup(Currencies, &Currencies::CurrenciesHolderDef::Currencies, id);
}

const Resources::ProductionResourceDef& DefinitionsHolder::GetResource(const std::string& id) const {
    return Lookup(Resources, &Resources::ProductionResourcesHolderDef::Resources, id);
}

const MiningPoints::MiningPointDef& DefinitionsHolder::GetMiningPoint(const std::string& id) const {
    return Lookup(MiningPoints, &MiningPoints::MiningPointsHolderDef::MiningPoints, id);
}

const Craft::CraftUnitDef& DefinitionsHolder::GetCraftUnit(const std::string& id) const {
    return Lookup(Craft, &Craft::CraftDef::CraftUnits, id);
}

const Craft::CraftRecipeDef& DefinitionsHolder::GetRecipe(const std::string& outputResourceId) const {
    if (!Craft) Missing(outputResourceId);
    return Craft->GetRecipe(outputResourceId);
}

const Upgrades::UpgradeDef& DefinitionsHolder::GetUpgrade(const std::string& id) const {
    return Lookup(Upgrades, &Upgrades::UpgradesHolderDef::Upgrades, id);
}

const Managers::ManagerDef& DefinitionsHolder::GetManager(const std::string& id) const {
    return Lookup(Managers, &Managers::ManagersDef::Managers, id);
}

const Boosters::BoosterDef& DefinitionsHolder::GetBooster(const std::string& id) const {
    return Lookup(Boosters, &Boosters::BoostersHolderDef::Boosters, id);
}

const LootBoxes::LootBoxDef& DefinitionsHolder::GetLootBox(const std::string& id) const {
    return Lookup(LootBoxes, &LootBoxes::LootBoxesDef::LootBoxes, id);
}

const Offers::OfferDef& DefinitionsHolder::GetOffer(const std::string& id) const {
    return Lookup(Offers, &Offers::OffersDef::Offers, id);
}

const VipOffers::Offers::VipOfferBaseDef& DefinitionsHolder::GetVipOffer(const std::string& id) const {
    const auto& offer = Lookup(VipOffers, &VipOffers::VipOffersHolderDef::VipOffers, id);
    // A key can be present with a null value. It counts as missing, because the returned reference
    // cannot express null.
    if (!offer) Missing(id);
    return *offer;
}

const HardTutorials::TutorialLineDef& DefinitionsHolder::GetTutorialLine(const std::string& id) const {
    return Lookup(HardTutorials, &HardTutorials::HardTutorialsDef::Lines, id);
}

// The number becomes text only for the message when the section is absent.
const Ranks::RankDef& DefinitionsHolder::GetRank(int32_t rank) const {
    if (!Ranks) Missing(std::to_string(rank));
    return Ranks->GetRank(rank);
}

} // namespace Definitions
