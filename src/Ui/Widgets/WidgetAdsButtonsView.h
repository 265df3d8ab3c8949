#pragma once
// The rewarded-ad button and, for players who own No Ads, the claim button in its place.
// The ad button follows whether an ad can be shown; a tap locks both buttons until the ad
// has ended (a failure unlocks the ad button, a success waits for the next availability
// change). The claim button grants without an ad, so it stays locked after its tap until
// the view is built again: one tap, one reward. An owner whose take shows its own ad (an
// ad-priced offer) sets a payment: the tap then runs it instead of an ad of this view, so the
// player watches one ad, and its outcome locks or unlocks the buttons as an ad's would.
#include <functional>
#include <string>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Ads/GameAdManager.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

class WidgetAdsButtonsView : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;

    void BuildView(const std::string& placement, const std::string& adsButtonText, const std::string& noAdsButtonText,
                   std::function<void()> onSuccess, std::function<void()> onFail, bool isMainPlacement);
    void HandleClaimClicked();
    // Runs in place of this view's ad; it answers whether the take happened. Cleared with
    // the view.
    using Payment = std::function<void(std::function<void(bool)> done)>;
    void SetPayment(Payment payment) { _payment = std::move(payment); }
    void SetMarker(bool marker);
    // The saved flag: the player owns the No Ads offer.
    bool HasNoAds() const;

    SystemUi::WidgetButton* AdsButton() const { return _widgetAdsButton; }
    SystemUi::WidgetButton* NoAdsClaimButton() const { return _widgetNoAdsClaimButton; }

    SystemUi::WidgetButton* _widgetAdsButton = nullptr;
    SystemUi::WidgetButton* _widgetNoAdsClaimButton = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _gameAdManager, _analytics)

private:
    void ShowButtonFor(bool hasNoAds);
    void HandleCanShowAdChanged(bool canShow);
    void HandleAdEnded(bool success);
    // `shown`: whether the claim button is the one shown now.
    Core::Client::Routine WatchNoAds(bool shown);

    AppSystems::GameContext* _gameContext = nullptr;
    Game::Ads::GameAdManager* _gameAdManager = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    std::string _placement;
    std::function<void()> _onSuccess, _onFail;
    Payment _payment;
};

} // namespace Ui
