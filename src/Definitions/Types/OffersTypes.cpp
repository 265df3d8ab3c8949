// The concrete VIP offers and shop blocks: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/VipOffers/VipOffersHolderDef.h"
#include "Definitions/Shop/ShopDef.h"

namespace Definitions {

void RegisterOffersTypes(std::vector<std::string>& names) {
    // VipOfferBaseDef
    AddDefinitionType<VipOffers::Offers::VipOfferBoosterDef, VipOffers::Offers::VipOfferBaseDef>(names);
    AddDefinitionType<VipOffers::Offers::VipOfferSoftDef, VipOffers::Offers::VipOfferBaseDef>(names);
    // ShopBlockBaseDef
    AddDefinitionType<Shop::ShopBlocks::BoostersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
    AddDefinitionType<Shop::ShopBlocks::TimeSkipBoostersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
    AddDefinitionType<Shop::ShopBlocks::GridShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
    AddDefinitionType<Shop::ShopBlocks::CompositeOffersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
    AddDefinitionType<Shop::ShopBlocks::IndividualOffersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
    AddDefinitionType<Shop::ShopBlocks::DynamicItemsShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>(names);
}

} // namespace Definitions
