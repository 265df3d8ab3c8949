// The view builder's rows of the common widgets.
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace AppSystems {

::Ui::WidgetEmpty* ViewBuilderManager::CreateEmpty(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetEmpty>(parent, pivot, "WidgetEmpty");
}
::Ui::WidgetGroupHeader* ViewBuilderManager::CreateGroupHeader(Parent* parent, Pivot* pivot, const std::string& labelText) {
    return CreateWidget<::Ui::WidgetGroupHeader>(parent, pivot, "WidgetGroupHeader", labelText);
}
::Ui::WidgetWarning* ViewBuilderManager::CreateWarning(Parent* parent, Pivot* pivot, const std::string& message) {
    return CreateWidget<::Ui::WidgetWarning>(parent, pivot, "WidgetWarning", message);
}
::Ui::WidgetTabButton* ViewBuilderManager::CreateTabButton(Parent* parent, Pivot* pivot, std::function<void()> onClick) {
    return CreateWidget<::Ui::WidgetTabButton>(parent, pivot, "WidgetTabButton", std::move(onClick));
}
::Ui::WidgetSliderWithLabel* ViewBuilderManager::CreateSliderWithLabel(Parent* parent, Pivot* pivot, const std::string& titleEnabled,
                                                                       const std::string& titleDisabled, float value,
                                                                       std::function<void(float)> handleValueChanged) {
    return CreateWidget<::Ui::WidgetSliderWithLabel>(parent, pivot, "WidgetSliderWithLabel", titleEnabled, titleDisabled, value,
                                                     std::move(handleValueChanged));
}
::Ui::WidgetProgressBar* ViewBuilderManager::CreateProgressBar(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetProgressBar>(parent, pivot, "WidgetProgressBar");
}
::Ui::WidgetProgressBarSlicedImage* ViewBuilderManager::CreateProgressBarSlicedImage(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetProgressBarSlicedImage>(parent, pivot, "WidgetProgressBarSlicedImage");
}
::Ui::WidgetAdsButtonsView* ViewBuilderManager::CreateAdsButtonsView(Parent* parent, Pivot* pivot, const std::string& placement,
                                                                     const std::string& adsButtonText, const std::string& noAdsButtonText,
                                                                     std::function<void()> onSuccess, std::function<void()> onFail,
                                                                     bool isMainPlacement) {
    return CreateWidget<::Ui::WidgetAdsButtonsView>(parent, pivot, "WidgetAdsButtonsView", placement, adsButtonText, noAdsButtonText,
                                                    std::move(onSuccess), std::move(onFail), isMainPlacement);
}
::Ui::WidgetCurrency* ViewBuilderManager::CreateCurrency(Parent* parent, Pivot* pivot, const std::string& currencyId) {
    return CreateWidget<::Ui::WidgetCurrency>(parent, pivot, "WidgetCurrency", currencyId);
}

::Ui::WidgetOfferButton* ViewBuilderManager::CreateOfferButton(Parent* parent, Pivot* pivot, const std::string& offerId,
                                                               bool isMainPlacement) {
    return CreateWidget<::Ui::WidgetOfferButton>(parent, pivot, "WidgetOfferButton", offerId, isMainPlacement);
}
::Ui::WidgetOfferButton* ViewBuilderManager::CreateOfferButton(Parent* parent, Pivot* pivot, const std::string& offerId,
                                                               bool isMainPlacement, std::function<void()> onPurchaseSucceed) {
    return CreateWidget<::Ui::WidgetOfferButton>(parent, pivot, "WidgetOfferButton", offerId, isMainPlacement,
                                                  std::move(onPurchaseSucceed));
}

} // namespace AppSystems
