// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

DRAVOLT_JSON_INSTANTIATE(Definitions::Managers::ManagersDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Managers::ManagersDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Ranks::RanksHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Ranks::RanksHolderDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Boosters::BoostersHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Boosters::BoostersHolderDef>)
