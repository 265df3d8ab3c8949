/*
 * Each function here pairs a widget class with its template name and passes its own arguments on
 * to ViewBuilder::CreateWidget, which returns the widget. They keep no state, so the values that
 * reach the widget are exactly those given by the caller. The arguments after the template name
 * must stay in the order the widget's BuildView expects. The includes supply the full classes that
 * the header only names.
 */
#include "Ui/Widgets/WidgetsViewBuilder.h"

#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace Ui {

WidgetEmpty* CreateEmpty(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetEmpty>(parent, pivot, "WidgetEmpty");
}

WidgetGroupHeader* CreateGroupHeader(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& labelText) {
    return builder.CreateWidget<WidgetGroupHeader>(parent, pivot, "WidgetGroupHeader", labelText);
}

// The message is the widget's whole content; its timing and fade offset come from the template's
// settings instead.
WidgetWarning* CreateWarning(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                             const std::string& message) {
    return builder.CreateWidget<WidgetWarning>(parent, pivot, "WidgetWarning", message);
}

// The callback is taken by value and moved on, as in the other functions with callbacks, so a
// caller's temporary is not copied on the way.
WidgetTabButton* CreateTabButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                 std::function<void()> onClick) {
    return builder.CreateWidget<WidgetTabButton>(parent, pivot, "WidgetTabButton", std::move(onClick));
}

// The title for the enabled state comes before the one for the disabled state. Both are strings,
// so swapping them compiles without a complaint.
WidgetSliderWithLabel* CreateSliderWithLabel(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const std::string& titleEnabled, const std::string& titleDisabled, float value,
                                             std::function<void(float)> handleValueChanged) {
    return builder.CreateWidget<WidgetSliderWithLabel>(parent, pivot, "WidgetSliderWithLabel", titleEnabled, titleDisabled, value,
                                                       std::move(handleValueChanged));
}

WidgetProgressBar* CreateProgressBar(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetProgressBar>(parent, pivot, "WidgetProgressBar");
}

// A function of its own, because both the class and the template name differ from the plain bar.
// The result can still be used as a WidgetProgressBar, which the sliced class derives from.
WidgetProgressBarSlicedImage* CreateProgressBarSlicedImage(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                           ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetProgressBarSlicedImage>(parent, pivot, "WidgetProgressBarSlicedImage");
}

// Three strings stand side by side: the placement, the text with ads and the text without them.
// The main-placement flag comes last, behind both callbacks, and not next to the placement.
WidgetAdsButtonsView* CreateAdsButtonsView(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                           const std::string& placement, const std::string& adsButtonText,
                                           const std::string& noAdsButtonText, std::function<void()> onSuccess,
                                           std::function<void()> onFail, bool isMainPlacement) {
    return builder.CreateWidget<WidgetAdsButtonsView>(parent, pivot, "WidgetAdsButtonsView", placement, adsButtonText,
                                                      noAdsButtonText, std::move(onSuccess), std::move(onFail), isMainPlacement);
}

WidgetCurrency* CreateCurrency(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                               const std::string& currencyId) {
    return builder.CreateWidget<WidgetCurrency>(parent, pivot, "WidgetCurrency", currencyId);
}

// The number of arguments picks the overload: these two reach the BuildView of WidgetOfferButton
// that takes no purchase callback. An offer id the offers do not hold raises its exception from
// there.
WidgetOfferButton* CreateOfferButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& offerId, bool isMainPlacement) {
    return builder.CreateWidget<WidgetOfferButton>(parent, pivot, "WidgetOfferButton", offerId, isMainPlacement);
}

// Reaches the three-argument BuildView, which also takes the callback for a successful purchase.
WidgetOfferButton* CreateOfferButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& offerId, bool isMainPlacement, std::function<void()> onPurchaseSucceed) {
    return builder.CreateWidget<WidgetOfferButton>(parent, pivot, "WidgetOfferButton", offerId, isMainPlacement,
                                                   std::move(onPurchaseSucceed));
}

} // namespace Ui
