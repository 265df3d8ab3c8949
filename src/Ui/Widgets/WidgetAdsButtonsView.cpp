/*
 * Shows one of two buttons depending on the saved No Ads flag and turns a tap on either into a
 * single claim. The claim runs the owner's payment if one is set and an ad for the stored
 * placement otherwise, and both report to HandleAdEnded, which calls the owner's success or
 * failure callback. BuildView needs the game data loaded, since the flag is read there and then
 * polled by a coroutine.
 */
#include "Ui/Widgets/WidgetAdsButtonsView.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

void WidgetAdsButtonsView::CustomCreate() {
    if (auto* t = transform().Find("AdsButton")) _widgetAdsButton = t->gameObject().GetComponent<SystemUi::WidgetButton>();
    if (auto* t = transform().Find("NoAdsClaimButton")) _widgetNoAdsClaimButton = t->gameObject().GetComponent<SystemUi::WidgetButton>();
}

bool WidgetAdsButtonsView::HasNoAds() const {
    if (!_gameContext || !_gameContext->GameData) throw platform::NullReferenceException("GameData");
    return _gameContext->GameData->Ads.NoAds;
}

void WidgetAdsButtonsView::BuildView(const std::string& placement, const std::string& adsButtonText, const std::string& noAdsButtonText,
                                     std::function<void()> onSuccess, std::function<void()> onFail, bool isMainPlacement) {
    _placement = placement;
    _onSuccess = std::move(onSuccess);
    _onFail = std::move(onFail);
    // Both buttons share one click handler, so the claim path does not depend on which of them is
    // visible.
    const auto configFor = [this](const std::string& text) {
        return SystemUi::ButtonConfig::CreateYellow()
            .SetText(text, SystemUi::ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase)
            .SetActiveClick([this] { HandleClaimClicked(); })
            .SetInactiveClick([] {})
            .SetMarker(false);
    };
    if (_widgetAdsButton) _viewBuilder->AddInnerView(this, _widgetAdsButton, configFor(adsButtonText));
    if (_widgetNoAdsClaimButton) _viewBuilder->AddInnerView(this, _widgetNoAdsClaimButton, configFor(noAdsButtonText));
    const bool hasNoAds = HasNoAds();
    ShowButtonFor(hasNoAds);
    _processAggregator->RegisterCoroutine(WatchNoAds(hasNoAds), 0);
    _subscribeAggregator->ListenGameEvent(_gameAdManager->CanShowAdStateChanged(), this, &WidgetAdsButtonsView::HandleCanShowAdChanged);
    // The event reports changes, so the present state is applied by hand once after subscribing.
    HandleCanShowAdChanged(_gameAdManager->CanShowAd());
    // Counted when the ad button is the one on display, and not for main placements.
    if (!hasNoAds && !isMainPlacement) _analytics->TrackRewardedAdButtonShowed(placement);
}

void WidgetAdsButtonsView::ShowButtonFor(bool hasNoAds) {
    if (_widgetAdsButton) _widgetAdsButton->gameObject().SetActive(!hasNoAds);
    if (_widgetNoAdsClaimButton) _widgetNoAdsClaimButton->gameObject().SetActive(hasNoAds);
}

// Polls the flag each time it is resumed and touches the buttons when the value differs from the
// last one shown, so a No Ads purchase made while the view is open swaps them.
Core::Client::Routine WidgetAdsButtonsView::WatchNoAds(bool shown) {
    while (true) {
        co_yield nullptr;
        if (const bool now = HasNoAds(); now != shown) {
            shown = now;
            ShowButtonFor(now);
        }
    }
}

void WidgetAdsButtonsView::HandleCanShowAdChanged(bool canShow) {
    if (_widgetAdsButton) _widgetAdsButton->SetInteractable(canShow);
}

void WidgetAdsButtonsView::HandleClaimClicked() {
    // Both lock, the claim button too: it grants without an ad, so a second tap would
    // grant again.
    if (_widgetAdsButton) _widgetAdsButton->SetInteractable(false);
    if (_widgetNoAdsClaimButton) _widgetNoAdsClaimButton->SetInteractable(false);
    if (_payment) return _payment([this](bool success) { HandleAdEnded(success); });
    _gameAdManager->ShowAd([this] { HandleAdEnded(true); },
                           [this](Game::Ads::AdsFailedAction, int, const std::string&) { HandleAdEnded(false); }, _placement);
}

void WidgetAdsButtonsView::HandleAdEnded(bool success) {
    if (success) {
        if (_onSuccess) _onSuccess();
        return;
    }
    if (_widgetAdsButton) _widgetAdsButton->SetInteractable(true);
    if (_onFail) _onFail();
}

// Set on both buttons, so the marker is still right after WatchNoAds swaps them.
void WidgetAdsButtonsView::SetMarker(bool marker) {
    if (_widgetAdsButton) _widgetAdsButton->SetMarker(marker, "");
    if (_widgetNoAdsClaimButton) _widgetNoAdsClaimButton->SetMarker(marker, "");
}

// Dropping the callbacks releases whatever they captured, and a result handled after this finds no
// owner callback to run.
void WidgetAdsButtonsView::CustomUninit() {
    _onSuccess = nullptr;
    _onFail = nullptr;
    _payment = nullptr;
    WidgetGameBase::CustomUninit();
}

} // namespace Ui
