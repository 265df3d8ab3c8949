// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

DRAVOLT_JSON_INSTANTIATE(Definitions::LootBoxes::LootBoxesDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::LootBoxes::LootBoxesDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Offers::OffersDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Offers::OffersDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Placements::PlacementsHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Placements::PlacementsHolderDef>)
