#pragma once
// The registration of the concrete polymorphic records, one group per file: each record's
// reader and writer are instantiated where it is registered, and one file holding them all
// took 2 GB to compile.
#include <string>
#include <vector>

#include "Definitions/DefinitionTypes.h"
#include "Json/Json.h"

namespace Definitions {

template <class Concrete, class Base>
void AddDefinitionType(std::vector<std::string>& names) {
    platform::json::RegisterType<Concrete, Base>(AssemblyName);
    names.push_back(platform::QualifiedTypeName<Concrete>());
}

void RegisterRewardsTypes(std::vector<std::string>& names);
void RegisterBonusesTypes(std::vector<std::string>& names);
void RegisterDropsTypes(std::vector<std::string>& names);
void RegisterOffersTypes(std::vector<std::string>& names);
void RegisterTutorialStepsTypes(std::vector<std::string>& names);
void RegisterTutorialConditionsTypes(std::vector<std::string>& names);

} // namespace Definitions
