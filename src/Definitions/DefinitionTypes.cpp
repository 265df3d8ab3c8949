/*
 * Gathers the names of the concrete polymorphic records from six groups into one list, filled once
 * however many callers ask for it.
 */
#include "Definitions/DefinitionTypes.h"

#include <mutex>

#include "Definitions/Types/DefinitionTypeGroups.h"

namespace Definitions {

namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

void RegisterAll() {
    auto& names = Names();
    RegisterRewardsTypes(names);
    RegisterBonusesTypes(names);
    RegisterDropsTypes(names);
    RegisterOffersTypes(names);
    RegisterTutorialStepsTypes(names);
    RegisterTutorialConditionsTypes(names);
}

} // namespace

void RegisterDefinitionTypes() {
    // Concurrent first callers wait here until the list is complete.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

const std::vector<std::string>& RegisteredDefinitionTypeNames() {
    RegisterDefinitionTypes();
    return Names();
}

} // namespace Definitions
