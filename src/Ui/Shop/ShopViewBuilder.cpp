/*
 * Ties each shop widget's class to its layout key and gives the rest of the shop typed functions
 * to create them. The arguments after the key match the parameters of the widget's BuildView, so a
 * change to one has to be made in the other. DialogShop creates the blocks through these
 * functions, and the blocks create their cells and slots the same way. RegisterShopComponents
 * separately registers the classes by name.
 */
#include "Ui/Shop/ShopViewBuilder.h"

#include "Definitions/Offers/OffersDef.h"
#include "Scene/SceneFile.h"
#include "Ui/Boosters/WidgetBooster.h"
#include "Ui/Shop/DialogShop.h"
#include "Ui/Shop/ShopBlocks.h"

namespace Ui {

using Definitions::Offers::OffersConstants;

// The parent is the view that asks for the widget and the pivot is the transform it is placed
// under: DialogShop passes itself and the content of its scroll list. The returned pointer is kept
// there for the booster lookup.
WidgetBoostersShopBlock* CreateBoostersShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                 const ShopBlocks::BoostersShopBlockDef& def) {
    return builder.CreateWidget<WidgetBoostersShopBlock>(parent, pivot, "WidgetBoostersShopBlock", def);
}

// Also kept by DialogShop, as the second block searched for a booster.
WidgetTimeSkipBoostersShopBlock* CreateTimeSkipBoostersShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot, const ShopBlocks::TimeSkipBoostersShopBlockDef& def) {
    return builder.CreateWidget<WidgetTimeSkipBoostersShopBlock>(parent, pivot, "WidgetTimeSkipBoostersShopBlock", def);
}

// The grid makes its own cells through CreateSimpleShopOfferView, so only the definition is passed
// in.
WidgetGridShopBlock* CreateGridShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                         const ShopBlocks::GridShopBlockDef& def) {
    return builder.CreateWidget<WidgetGridShopBlock>(parent, pivot, "WidgetGridShopBlock", def);
}

// Called only when the dynamic items feature is unlocked; that check is made in DialogShop, not
// here.
WidgetDynamicItemsShopBlock* CreateDynamicItemsShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                         const ShopBlocks::DynamicItemsShopBlockDef& def) {
    return builder.CreateWidget<WidgetDynamicItemsShopBlock>(parent, pivot, "WidgetDynamicItemsShopBlock", def);
}

// One class serves several layouts, so the key is a parameter here and not a fixed name. It comes
// from OfferShopBlockLayout, whose null result must be filtered out first, as a string_view cannot
// be made from a null pointer.
WidgetOfferShopBlockBase* CreateOfferShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                               std::string_view layoutKey, const std::string& offerId, std::function<void()> onBackgroundClick) {
    return builder.CreateWidget<WidgetOfferShopBlockBase>(parent, pivot, layoutKey, offerId, std::move(onBackgroundClick));
}

// Has a class of its own because it adds inner offers and a timer to the single-offer block. The
// id is passed beside the definition since the shared offer code works from the id alone.
WidgetOfferStarterPackShopBlock* CreateOfferStarterPackShopBlock(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                                 const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId,
                                                                 std::function<void()> onBackgroundClick) {
    return builder.CreateWidget<WidgetOfferStarterPackShopBlock>(parent, pivot, "WidgetOfferStarterPackShopBlock", def, offerId,
                                                                 std::move(onBackgroundClick));
}

WidgetSimpleShopOfferView* CreateSimpleShopOfferView(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const Definitions::Shop::SimpleShopOfferDef& def) {
    return builder.CreateWidget<WidgetSimpleShopOfferView>(parent, pivot, "WidgetSimpleShopOfferView", def);
}

// The index is zero-based and names a position in the shop's list of dynamic slots.
WidgetDynamicShopItem* CreateDynamicShopItem(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot, int slotIndex) {
    return builder.CreateWidget<WidgetDynamicShopItem>(parent, pivot, "WidgetDynamicShopItem", slotIndex);
}

// Gives the layout key for a single-offer block, or null for other ids. An offer added to the
// design data without a line here is skipped by DialogShop without an error. The results are
// string literals, so the pointer stays valid for the whole run.
const char* OfferShopBlockLayout(const std::string& offerId) {
    if (offerId == OffersConstants::DoubleMining) return "WidgetOfferDoubleMiningShopBlock";
    if (offerId == OffersConstants::NoAds) return "WidgetOfferNoAdsShopBlock";
    if (offerId == OffersConstants::OfflineIncome) return "WidgetOfferOfflineIncomeShopBlock";
    if (offerId == OffersConstants::SpeedUpProduction) return "WidgetOfferSpeedUpProductionShopBlock";
    return nullptr;
}

// The names stand for component classes, not layouts: the single-offer layouts listed in
// OfferShopBlockLayout share WidgetOfferShopBlockBase, which is registered once. The two booster
// row classes are included because the booster blocks create them. A new shop widget class needs a
// line here as well as a function above.
void RegisterShopComponents() {
    using platform::SceneComponents;
    SceneComponents::Register<WidgetBooster>("WidgetBooster");
    SceneComponents::Register<WidgetTimeSkipBooster>("WidgetTimeSkipBooster");
    SceneComponents::Register<DialogShop>("DialogShop");
    SceneComponents::Register<WidgetBoostersShopBlock>("WidgetBoostersShopBlock");
    SceneComponents::Register<WidgetTimeSkipBoostersShopBlock>("WidgetTimeSkipBoostersShopBlock");
    SceneComponents::Register<WidgetGridShopBlock>("WidgetGridShopBlock");
    SceneComponents::Register<WidgetDynamicItemsShopBlock>("WidgetDynamicItemsShopBlock");
    SceneComponents::Register<WidgetOfferShopBlockBase>("WidgetOfferShopBlockBase");
    SceneComponents::Register<WidgetOfferStarterPackShopBlock>("WidgetOfferStarterPackShopBlock");
    SceneComponents::Register<WidgetSimpleShopOfferView>("WidgetSimpleShopOfferView");
    SceneComponents::Register<WidgetDynamicShopItem>("WidgetDynamicShopItem");
}

} // namespace Ui
