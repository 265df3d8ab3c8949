// The concrete upgrade and booster bonuses: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Definitions/Boosters/BoostersHolderDef.h"

namespace Definitions {

// Appends 16 names to the caller's list, 11 upgrade bonuses and then 5 booster bonuses, in call
// order. Entries already in the list stay, and a second call would append the same names again.
// Each name is added only after RegisterType has returned for that type.
void RegisterBonusesTypes(std::vector<std::string>& names) {
    // IUpgradeBonusDef
    AddDefinitionType<Upgrades::Bonuses::MiningPointStatIncreaseUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::ResourcesSellPriceIncreaseUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::CraftUnitIncreaseSpeedUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::CraftUnitResourcesDiscountUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::CraftUnitDoubleProductionChanceUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    // This type lacks the UpgradeBonusDef ending of its neighbours. The listed name is taken from
    // the type itself, so renaming the struct changes it.
    AddDefinitionType<Upgrades::Bonuses::UpgradeCleaningSpeed, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::UnlockCraftUnitUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::UnlockMiningPointsUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    // Has no fields, yet needs its own entry: the type is all that tells it from the other
    // bonuses.
    AddDefinitionType<Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::UnlockCleaningFactoryUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    AddDefinitionType<Upgrades::Bonuses::UnlockCleaningBotUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>(names);
    // IBoosterBonusDef
    AddDefinitionType<Boosters::BoosterBonusDef::AllMiningPointsStatsBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>(names);
    // The second template argument is now IBoosterBonusDef. The names list does not record the
    // base, so only the call order separates booster bonuses from upgrade bonuses there.
    AddDefinitionType<Boosters::BoosterBonusDef::MiningPointStatsBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>(names);
    AddDefinitionType<Boosters::BoosterBonusDef::CraftSpeedBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>(names);
    AddDefinitionType<Boosters::BoosterBonusDef::SoftBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>(names);
    AddDefinitionType<Boosters::BoosterBonusDef::TimeSkipBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>(names);
}

} // namespace Definitions
