/*
 * Shows the player how long they were away, pays out what was earned meanwhile and lists it.
 * CustomCreate looks up the template's parts, and BuildView then fills the labels, hooks up the
 * offer, applies the income into _resourcesDelta and creates the rows from it. The claim button
 * moves no resources itself: it starts the flight effect from the same map and closes the window.
 * CustomUninit is where the caller's close action finally runs.
 */
#include "Ui/CoreDialogs/DialogOfflineIncome.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/CoreDialogs/CoreDialogsViewBuilder.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Tools/TimeFormatter.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace Ui {

namespace {
constexpr const char* OfferOfflineIncome = "OfflineIncome";
constexpr std::int64_t HourMs = 3600LL * 1000;
} // namespace

// Integer division drops a started hour: 9,000,000 ms divided by 3,600,000 gives 2.
int LimitHours(std::int64_t limitMs) { return static_cast<int>(limitMs / HourMs); }

void WidgetResourceOfflineCount::CustomCreate() {
    _imageResourceIcon = ScreenParts::Find<platform::ui::Image>(transform(), "Icon");
    _labelAmount = ScreenParts::Find<platform::ui::Text>(transform(), "Amount");
}

void WidgetResourceOfflineCount::BuildView(const std::string& resourceId, double amount) {
    _resourceId = resourceId;
    if (_imageResourceIcon) _imageResourceIcon->SetSpriteName(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, resourceId));
    if (_labelAmount) _labelAmount->SetText(Tools::ScientificNotation::ShowResourcePossession(amount));
}

void DialogOfflineIncome::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& t = transform();
    if (auto* content = t.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _labelTimeAway = ScreenParts::Find<platform::ui::Text>(t, "Content/TimeAway");
    _labelMaxTime = ScreenParts::Find<platform::ui::Text>(t, "Content/Offer/MaxTime");
    if (auto* offer = t.Find("Content/Offer")) _goOfferContainer = &offer->gameObject();
    _imageBackgroundOfflineIncome = ScreenParts::Find<platform::ui::Image>(t, "Content/Background");
    // The template's own colour serves as the look without the purchase, so it is read here before
    // UpdateOfferView can overwrite it.
    if (_imageBackgroundOfflineIncome) _colorBackgroundNoOfflineTimeIncrease = _imageBackgroundOfflineIncome->color();
    _containerOfflineProducts = t.Find("Content/Products");
    _widgetButtonOk = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/PivotOk/ButtonOk");
    _widgetOfferButton = ScreenParts::Find<WidgetOfferButton>(t, "Content/Offer/OfferButton");
}

void DialogOfflineIncome::BuildView(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    WrapWindow(GetNotCloseableConfig().SetLocalization("DialogHeader_OfflineIncome"));
    if (_widgetButtonOk)
        _viewBuilder->AddInnerView(this, _widgetButtonOk,
                                   SystemUi::ButtonConfig::CreateGreen()
                                       .SetLocalization("Button_Great")
                                       .SetActiveClick([this] { HandleClaimClick(); }));

    const std::int64_t limit = _offlineIncome->GetMaxOfflineIncomeTimeMs();
    // A device clock that is behind the last active time would give a negative span, so the result
    // stops at zero.
    const std::int64_t away = std::max<std::int64_t>(0, _gameContext->TimeManager->TimestampMs() - _offlineIncome->Data().LastActiveTime);
    if (_labelTimeAway) {
        // Only a span beyond the limit gets the limit text. With a limit of 7,200,000 ms, exactly
        // that span still shows as a duration, while 7,200,001 ms shows the limit as 2 hours.
        if (away > limit)
            _labelTimeAway->SetText(Localization->GetLabelFormat("TimeAway_Bad", LimitHours(limit)));
        else
            _labelTimeAway->SetText(Localization->GetLabelFormat(
                "TimeAway_Good", Tools::TimeFormatter::TimeFormat(Tools::TimeFormatMode::Text_Auto, std::chrono::milliseconds(away), *Localization)));
    }
    if (_labelMaxTime) _labelMaxTime->SetText(Localization->GetLabelFormat("MaximumOfflineTime", LimitHours(limit)));

    // The offer may be absent, so GetOffer is called only after TryGetOffer has found it.
    if (_widgetOfferButton && _offers->TryGetOffer(OfferOfflineIncome)) {
        _viewBuilder->AddInnerView(this, _widgetOfferButton, std::string(OfferOfflineIncome), false);
        _subscribeAggregator->ListenGameEvent(_offers->GetOffer(OfferOfflineIncome).OnRewardsReceived, this,
                                              &DialogOfflineIncome::HandleOfferRewardsReceived);
    }
    UpdateOfferView();

    // The map is emptied first so that it holds this payment alone. The payment does not depend on
    // the row container being present. An amount of 0.4 stays in the map but gets no row.
    _resourcesDelta.clear();
    _offlineIncome->ApplyCurrentOfflineIncome(_resourcesDelta);
    _rows.clear();
    if (_containerOfflineProducts)
        for (const auto& [resource, amount] : _resourcesDelta)
            if (amount >= 1.0) _rows.push_back(CreateResourceOfflineCount(*_viewBuilder, this, _containerOfflineProducts, resource, amount));
}

// Runs once during the build and again when the offer's rewards arrive, so buying it while the
// dialog is open hides the offer and changes the background. A run without the purchase also
// reports the offer as shown.
void DialogOfflineIncome::UpdateOfferView() {
    const bool owned = _permanentOffers->IncreasedOfflineIncomePurchased();
    if (_goOfferContainer) _goOfferContainer->SetActive(!owned);
    if (_imageBackgroundOfflineIncome)
        _imageBackgroundOfflineIncome->SetColor(owned ? _colorBackgroundOfflineTimeIncrease : _colorBackgroundNoOfflineTimeIncrease);
    if (!owned && _offers->TryGetOffer(OfferOfflineIncome)) _offers->TrackOfferShowed(OfferOfflineIncome);
}

// Uses the same threshold of one as the rows, so the icons that fly match the resources listed.
void DialogOfflineIncome::HandleClaimClick() {
    if (_exitLocked) return;
    if (_gameScreens && _widgetButtonOk) {
        std::vector<std::pair<std::string, double>> gained;
        for (const auto& [resource, amount] : _resourcesDelta)
            if (amount >= 1.0) gained.emplace_back(resource, amount);
        if (!gained.empty()) _gameScreens->ShowResourcesFlightEffect(gained, _widgetButtonOk->transform().position());
    }
    HandleCloseClicked();
}

void DialogOfflineIncome::CustomUninit() {
    // Every way out (the button, the back key, a layer close) releases the caller.
    if (auto onClose = std::move(_onClose)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. This
        // happens before the call, so that an action leading back here cannot run twice.
        _onClose = nullptr;
        onClose();
    }
    _rows.clear();
    _resourcesDelta.clear();
    DialogBase::CustomUninit();
}

} // namespace Ui
