#pragma once
// The claim button of an offer: a countdown while the offer is on cooldown, otherwise the
// offer's price by its type (a free label with a marker, a currency price that follows the
// wallet, the rewarded-ad buttons). A take goes through the offer, which charges the price
// (an ad price shows its one ad there) and grants the rewards; a granted take sends each
// currency reward flying from the button. A real-money price is shown but cannot be bought:
// no store here can verify such a purchase.
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/UiServices.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetTimer.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

class WidgetAdsButtonsView;

class WidgetOfferButton : public WidgetGameBase {
public:
    // The label of a real-money price, which cannot be bought here.
    static constexpr const char* UnavailableLabel = "Popup_FunctionalityNotReady_Title";

    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;

    // An offer id the offers do not hold raises KeyNotFoundException.
    void BuildView(const std::string& offerId, bool isMainPlacement);
    void BuildView(const std::string& offerId, bool isMainPlacement, std::function<void()> onPurchaseSucceed);
    void RefreshView();
    void HandleClick();

    Game::OfferLogic* Offer() const { return _offerLogic; }
    bool Initialized() const { return _initialized; }

    // Template parts, bound by child name.
    SystemUi::WidgetButton* _widgetButton = nullptr;
    WidgetAdsButtonsView* _widgetAdsButtonsView = nullptr;
    SystemUi::WidgetTimer* _widgetTimer = nullptr;

private:
    Core::Client::Routine Initialize();
    void HandleOfferRewardsReceived(std::string offerId);
    void HandlePurchaseResult(bool purchased);
    void ShowPrice(Definitions::Offers::OfferPriceType priceType);

    Game::OfferLogic* _offerLogic = nullptr;
    bool _initialized = false;
    bool _isMainPlacement = false;
    std::function<void()> _onPurchaseSucceed;

    Game::OffersLogicManager* _offersLogicManager = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    // The lobby's screens, for the reward flights; none before the lobby is open.
    std::shared_ptr<AppSystems::IGameScreensService> _gameScreens;
    // Gone with the view: a take answered after it closed does nothing.
    std::shared_ptr<int> _alive;
};

} // namespace Ui
