/*
 * Lets a caller create common widgets through plain functions without including the widget
 * classes, which are only forward declared here. The functions take the builder first, then the
 * parent and the pivot, and then whatever the widget itself needs.
 */
#pragma once
// The show and create operations of the common widgets, beside them: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

// Forward declarations are enough because only pointers are returned. A caller that goes on to use
// the widget, or to convert it to a base class, includes that widget's own header.
class WidgetAdsButtonsView;
class WidgetCurrency;
class WidgetEmpty;
class WidgetGroupHeader;
class WidgetOfferButton;
class WidgetProgressBar;
class WidgetProgressBarSlicedImage;
class WidgetSliderWithLabel;
class WidgetTabButton;
class WidgetWarning;

using ViewBuilder = AppSystems::ViewBuilderManager;
// Takes nothing beyond the placing arguments, since the widget has no content to build from.
WidgetEmpty* CreateEmpty(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);
WidgetGroupHeader* CreateGroupHeader(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& labelText);
WidgetWarning* CreateWarning(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                             const std::string& message);
WidgetTabButton* CreateTabButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                 std::function<void()> onClick);
// The callback receives a float, the same type as the starting value passed before it.
WidgetSliderWithLabel* CreateSliderWithLabel(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const std::string& titleEnabled, const std::string& titleDisabled, float value,
                                             std::function<void(float)> handleValueChanged);
WidgetProgressBar* CreateProgressBar(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);
// Returns the derived type. Its relation to WidgetProgressBar is not visible from the forward
// declarations, so passing it as one needs the full class.
WidgetProgressBarSlicedImage* CreateProgressBarSlicedImage(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                           ViewBuilder::Pivot* pivot);
// The success and fail callbacks have the same type, so only their order tells them apart: success
// first.
WidgetAdsButtonsView* CreateAdsButtonsView(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                           const std::string& placement, const std::string& adsButtonText,
                                           const std::string& noAdsButtonText, std::function<void()> onSuccess,
                                           std::function<void()> onFail, bool isMainPlacement);
WidgetCurrency* CreateCurrency(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                               const std::string& currencyId);
// For callers that need no word of the purchase; the overload below adds the callback.
WidgetOfferButton* CreateOfferButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& offerId, bool isMainPlacement);
WidgetOfferButton* CreateOfferButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                     const std::string& offerId, bool isMainPlacement, std::function<void()> onPurchaseSucceed);

} // namespace Ui
