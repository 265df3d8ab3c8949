/*
 * Declares the free functions through which other code opens the offers' dialogs and places the
 * lobby widgets; the views are forward declared, so a caller needs their own header only to use
 * the returned pointer. The dialogs take claim and close callbacks, the widgets a parent and a
 * pivot.
 */
#pragma once
// The show and create operations of the offers' views, beside them.
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Shop/ShopDef.h"

namespace Ui {

class DialogBaseOffer;
class DialogOfferStarterPack;
class WidgetOfferOnScreen;
class WidgetOffersContainer;

using ViewBuilder = AppSystems::ViewBuilderManager;
// `layoutKey`: one of the five DialogBaseOffer layouts.
DialogBaseOffer* ShowOfferDialog(ViewBuilder& builder, std::string_view layoutKey, const std::string& offerId, std::function<void()> onClaim,
                                 std::function<void()> onClose);
// The definition is a reference, so a pointer from FindCompositeOfferDef has to be checked for
// null before it is dereferenced for this call.
DialogOfferStarterPack* ShowOfferStarterPack(ViewBuilder& builder, const Definitions::Shop::CompositeShopOfferDef& def,
                                             const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose);

WidgetOffersContainer* CreateOffersContainer(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);
WidgetOfferOnScreen* CreateOfferOnScreen(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);

void RegisterOffersComponents();

} // namespace Ui
