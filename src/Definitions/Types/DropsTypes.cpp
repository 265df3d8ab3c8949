// The concrete cleaning reward groups, quest triggers and loot box drop groups: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/Cleaning/CleaningPointsDef.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Definitions/LootBoxes/LootBoxesDef.h"

namespace Definitions {

// Covers three unrelated hierarchies in one call and appends 15 names: 6 cleaning reward groups, 6
// quest triggers and 3 loot box drop groups. If the list held 10 names on entry, the quest
// triggers take indexes 16 to 21 and the list ends with 25.
void RegisterDropsTypes(std::vector<std::string>& names) {
    // BaseCleaningRewardGroupDef
    AddDefinitionType<Cleaning::BoosterCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    AddDefinitionType<Cleaning::HardCurrencyCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    AddDefinitionType<Cleaning::ManagerCurrencyCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    AddDefinitionType<Cleaning::LootBoxCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    AddDefinitionType<Cleaning::ResourceCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    // Registered directly under the group base, just like BoosterCleaningRewardGroupDef; the two
    // are separate types with separate names.
    AddDefinitionType<Cleaning::SoftBoosterCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>(names);
    // QuestTriggerBaseDef
    AddDefinitionType<Ranks::QuestTriggers::CurrencyQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    // From the quest triggers on, the base argument is QuestTriggerBaseDef. A new trigger needs a
    // line with this base, not the cleaning one used above.
    AddDefinitionType<Ranks::QuestTriggers::ProductionResourceQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    AddDefinitionType<Ranks::QuestTriggers::AccumulateNetWorthQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    AddDefinitionType<Ranks::QuestTriggers::UnlockMiningPointQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    AddDefinitionType<Ranks::QuestTriggers::UnlockUpgradeQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    AddDefinitionType<Ranks::QuestTriggers::UseBoosterQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>(names);
    // LootBoxDropGroupBaseDef
    AddDefinitionType<LootBoxes::DropGroups::BoostersLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>(names);
    // These type names end in DropGroup without Def, and the listed names follow the types, so a
    // search by the Def ending misses them.
    AddDefinitionType<LootBoxes::DropGroups::CurrencyLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>(names);
    AddDefinitionType<LootBoxes::DropGroups::ManagerCardsLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>(names);
}

} // namespace Definitions
