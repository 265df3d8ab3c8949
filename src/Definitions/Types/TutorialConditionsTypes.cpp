// The concrete tutorial conditions: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/HardTutorials/HardTutorialsDef.h"

namespace Definitions {

// Appends 12 names in call order. The conditions come from the same header as the tutorial steps
// but are instantiated here, so the compile cost of that header's records is split between two
// source files.
void RegisterTutorialConditionsTypes(std::vector<std::string>& names) {
    // ITutorialConditionDef
    AddDefinitionType<HardTutorials::Conditions::TutorialConditionAggregatorDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    // Shares its base with the aggregator registered just before it, so a pointer to
    // ITutorialConditionDef can hold either a single condition or an aggregator.
    AddDefinitionType<HardTutorials::Conditions::RankEqualsOrHigherTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    // Ends in ConditionDef without the word Tutorial, as does AnyManagerCanBeUnlockedConditionDef
    // below. The listed names come from the types, so code that looks one up must not assume a
    // uniform ending.
    AddDefinitionType<HardTutorials::Conditions::IsRankUpgradeAvailableConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::IsEnoughMoneyToBuildMiningPointTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::IsUpgradeUnlockedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::HasBoosterTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::AnyManagerCanBeUnlockedConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::DoubleProductionIsUnlockedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::VipOfferIsActiveTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::TutorialLineIsNotCompletedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    AddDefinitionType<HardTutorials::Conditions::TimePassedSinceTutorialFinishedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
    // A new condition needs its own call in this function, and its place among the calls fixes its
    // place in the names list.
    AddDefinitionType<HardTutorials::Conditions::TutorialScopeHasBindObjectTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>(names);
}

} // namespace Definitions
