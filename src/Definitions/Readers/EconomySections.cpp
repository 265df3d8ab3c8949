// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

// Each section is named twice, as the record and as a shared_ptr to it, because templates treat
// these as two unrelated types. A new section needs both lines, in one source file only, so that
// the same code is not instantiated twice.
DRAVOLT_JSON_INSTANTIATE(Definitions::Common::CommonSettingsDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Common::CommonSettingsDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Currencies::CurrenciesHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Currencies::CurrenciesHolderDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Resources::ProductionResourcesHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Resources::ProductionResourcesHolderDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::MiningPoints::MiningPointsHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::MiningPoints::MiningPointsHolderDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::PassiveIncome::PassiveIncomeDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::PassiveIncome::PassiveIncomeDef>)
