/*
 * Declares the free functions that create the shop's blocks, offer views and items, each taking
 * the view builder, a parent view and a pivot. The block, offer and item functions return typed
 * widget pointers, while the definitions or ids passed in say what to show. For single offers the
 * calls chain: OfferShopBlockLayout turns an offer id into a layout key, which
 * CreateOfferShopBlock then takes. That result must be checked for null first, because a
 * std::string_view must not be built from a null character pointer.
 */
#pragma once
// The create operations of the shop's blocks, beside them (the shop itself opens through the
// lobby's ShowShop).
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Shop/ShopDef.h"

namespace Ui {

// Names alone are enough here, since the functions below only return pointers to these classes.
// Code that calls a member of a returned widget has to include that widget's own header.
class WidgetBoostersShopBlock;
class WidgetTimeSkipBoostersShopBlock;
class WidgetGridShopBlock;
class WidgetDynamicItemsShopBlock;
class WidgetOfferShopBlockBase;
class WidgetOfferStarterPackShopBlock;
class WidgetSimpleShopOfferView;
class WidgetDynamicShopItem;

using ViewBuilder = AppSystems::ViewBuilderManager;
namespace ShopBlocks = Definitions::Shop::ShopBlocks;

WidgetBoostersShopBlock* CreateBoostersShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                 const ShopBlocks::BoostersShopBlockDef& def);
WidgetTimeSkipBoostersShopBlock* CreateTimeSkipBoostersShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot, const ShopBlocks::TimeSkipBoostersShopBlockDef& def);
WidgetGridShopBlock* CreateGridShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                         const ShopBlocks::GridShopBlockDef& def);
WidgetDynamicItemsShopBlock* CreateDynamicItemsShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                         const ShopBlocks::DynamicItemsShopBlockDef& def);
// `layoutKey`: one of the four single-offer layouts.
WidgetOfferShopBlockBase* CreateOfferShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                               std::string_view layoutKey, const std::string& offerId, std::function<void()> onBackgroundClick);
// The offer id is passed beside the definition, so the caller has to hand over a matching pair.
WidgetOfferStarterPackShopBlock* CreateOfferStarterPackShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                                 const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId,
                                                                 std::function<void()> onBackgroundClick);
WidgetSimpleShopOfferView* CreateSimpleShopOfferView(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const Definitions::Shop::SimpleShopOfferDef& def);
// Identified by slot number alone; unlike the other creators it gets no definition or offer id
// from its caller.
WidgetDynamicShopItem* CreateDynamicShopItem(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot, int slotIndex);

// The single-offer block layout of an offer id, or null for an id the shop shows no block for.
const char* OfferShopBlockLayout(const std::string& offerId);

void RegisterShopComponents();

} // namespace Ui
