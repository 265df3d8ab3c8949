// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

DRAVOLT_JSON_INSTANTIATE(Definitions::Shop::ShopDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Shop::ShopDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::VipOffers::VipOffersHolderDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::VipOffers::VipOffersHolderDef>)
