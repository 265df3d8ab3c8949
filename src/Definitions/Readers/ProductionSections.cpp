// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

DRAVOLT_JSON_INSTANTIATE(Definitions::Craft::CraftDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Craft::CraftDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Upgrades::UpgradesHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Upgrades::UpgradesHolderDef>)
