/*
 * Declares the plain records that describe a shop, with no logic or checks of their own. ShopDef
 * is the root: it holds a list of blocks of differing kinds through pointers to a common base, and
 * beside it one set of slots with dynamic items. Blocks refer to offers and boosters by string id,
 * so nothing here proves that an id exists.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/GameEvents/GameEventTriggerDefs.h"

namespace Definitions::Shop {

struct SimpleShopOfferDef {
    std::string OfferId;
    bool OverrideIcon = false;
    std::string OverrideIconSprite;
    Common::ColorDef ColorBgr;
    DRAVOLT_FIELDS(SimpleShopOfferDef, OfferId, OverrideIcon, OverrideIconSprite, ColorBgr)
};

struct CompositeShopOfferSlotDef {
    std::string OverrideIconSprite;
    Common::ColorDef ColorBgr;
    DRAVOLT_FIELDS(CompositeShopOfferSlotDef, OverrideIconSprite, ColorBgr)
};

struct CompositeShopOfferDef {
    std::string OfferId;
    std::vector<CompositeShopOfferSlotDef> SlotDefs;
    DRAVOLT_FIELDS(CompositeShopOfferDef, OfferId, SlotDefs)
};

namespace ShopBlocks {

// Title: the label "ShopBlock_Name_" + ShopBlockId. Carries "$type".
struct ShopBlockBaseDef {
    // Pure virtual only to make the base abstract, so a block must be one of the concrete kinds.
    // Derived destructors still call it, which is why it has a body below; inline lets several
    // source files include that body.
    virtual ~ShopBlockBaseDef() = 0;
    std::string ShopBlockId;
    int32_t MinRank = 0;
    DRAVOLT_FIELDS(ShopBlockBaseDef, ShopBlockId, MinRank)
};
inline ShopBlockBaseDef::~ShopBlockBaseDef() = default;

struct BoostersShopBlockDef : ShopBlockBaseDef {
    std::vector<std::string> BoosterIds;
    DRAVOLT_FIELDS_BASE(BoostersShopBlockDef, ShopBlockBaseDef, BoosterIds)
};

struct TimeSkipBoostersShopBlockDef : ShopBlockBaseDef {
    std::vector<std::string> BoosterIds;
    DRAVOLT_FIELDS_BASE(TimeSkipBoostersShopBlockDef, ShopBlockBaseDef, BoosterIds)
};

struct GridShopBlockDef : ShopBlockBaseDef {
    std::vector<SimpleShopOfferDef> Offers;
    DRAVOLT_FIELDS_BASE(GridShopBlockDef, ShopBlockBaseDef, Offers)
};

struct CompositeOffersShopBlockDef : ShopBlockBaseDef {
    std::vector<CompositeShopOfferDef> Offers;
    DRAVOLT_FIELDS_BASE(CompositeOffersShopBlockDef, ShopBlockBaseDef, Offers)
};

struct IndividualOffersShopBlockDef : ShopBlockBaseDef {
    std::vector<std::string> OfferIds;
    DRAVOLT_FIELDS_BASE(IndividualOffersShopBlockDef, ShopBlockBaseDef, OfferIds)
};

// Adds no fields of its own: the type alone marks the block, while the slots live in
// ShopDef::DynamicShopItems.
struct DynamicItemsShopBlockDef : ShopBlockBaseDef {
    DRAVOLT_FIELDS_BASE(DynamicItemsShopBlockDef, ShopBlockBaseDef)
};

} // namespace ShopBlocks

namespace DynamicShopItems {

enum class DynamicShopItemType {
    ManagerRare = 0,
    ManagerEpic = 1,
    ManagerLegendary = 2,
    ResourceRaw = 3,
    ResourceMaterial = 4,
    ResourceProduct = 5
};

struct DynamicShopItemDef {
    // ManagerRare is value 0 and the default, so an item whose type was never set looks like a
    // rare manager with weight 0 and amount 0.
    DynamicShopItemType ItemType = DynamicShopItemType::ManagerRare;
    int32_t Weight = 0;
    int32_t Amount = 0;
    DRAVOLT_FIELDS(DynamicShopItemDef, ItemType, Weight, Amount)
};

struct DynamicShopItemSlotDef {
    bool ForAds = false;
    std::vector<DynamicShopItemDef> ShopItems;
    DRAVOLT_FIELDS(DynamicShopItemSlotDef, ForAds, ShopItems)
};

struct DynamicShopItemsDef {
    // Null until set. The concrete trigger type is registered in RegisterRewardsTypes, not with
    // the shop blocks.
    std::shared_ptr<GameEvents::IGameEventTriggerDef> UnlockEvent;
    float RefreshTimeSeconds = 0;
    std::vector<DynamicShopItemSlotDef> Slots;
    DRAVOLT_FIELDS(DynamicShopItemsDef, UnlockEvent, RefreshTimeSeconds, Slots)
};

} // namespace DynamicShopItems

struct ShopDef {
    std::vector<std::shared_ptr<ShopBlocks::ShopBlockBaseDef>> ShopBlocks;
    ::Definitions::Shop::DynamicShopItems::DynamicShopItemsDef DynamicShopItems;
    DRAVOLT_FIELDS(ShopDef, ShopBlocks, DynamicShopItems)
};

} // namespace Definitions::Shop
