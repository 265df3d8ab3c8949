/*
 * Presents one offer as a priced button, an ad button or a cooldown, and carries out its purchase.
 * BuildView prepares the inner views and starts Initialize, which subscribes to reward events and
 * draws the first state. From then on RefreshView redraws everything from the offer logic after
 * each reward event, purchase result or finished cooldown. Purchases answer through callbacks, so
 * each one carries a weak token that expires when the view is rebuilt or torn down.
 */
#include "Ui/Widgets/WidgetOfferButton.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace Ui {

using Definitions::Offers::OfferPriceType;
using SystemUi::ButtonContentPlacement;
using SystemUi::ButtonConfig;

namespace {
void Show(Core::Client::Ui::WidgetBase* view, bool visible) {
    if (view) view->gameObject().SetActive(visible);
}
} // namespace

void WidgetOfferButton::CustomCreate() {
    _widgetButton = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "Button");
    _widgetAdsButtonsView = ScreenParts::Find<WidgetAdsButtonsView>(transform(), "AdsButtonsView");
    _widgetTimer = ScreenParts::Find<SystemUi::WidgetTimer>(transform(), "Timer");
}

// The screens service is optional: when it cannot be resolved the pointer is null and
// HandlePurchaseResult skips the flight effects.
void WidgetOfferButton::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    WidgetGameBase::InjectViewFields(scope);
    scope.ResolveAll(_offersLogicManager, _gameContext);
    _gameScreens = scope.TryResolve<AppSystems::IGameScreensService>();
}

void WidgetOfferButton::BuildView(const std::string& offerId, bool isMainPlacement) { BuildView(offerId, isMainPlacement, nullptr); }

void WidgetOfferButton::BuildView(const std::string& offerId, bool isMainPlacement, std::function<void()> onPurchaseSucceed) {
    _initialized = false;
    // A new token replaces the one from an earlier build, so the answer to a purchase begun for
    // the previous offer is dropped instead of being applied to this one. The int's value is not
    // used.
    _alive = std::make_shared<int>(0);
    _isMainPlacement = isMainPlacement;
    _onPurchaseSucceed = std::move(onPurchaseSucceed);
    _offerLogic = &_offersLogicManager->GetOffer(offerId);

    if (_widgetAdsButtonsView) {
        const std::string free = Localization->GetLabel("AdsButton_Free");
        // The success and failure callbacks are empty because the outcome arrives through the
        // payment set below.
        _viewBuilder->AddInnerView(this, _widgetAdsButtonsView, _offerLogic->Def().PlacementId, free, free, [] {}, [] {}, isMainPlacement);
        // The offer shows its ad itself when it is taken, so the tap takes it instead of
        // showing an ad of its own first.
        _widgetAdsButtonsView->SetPayment([this](std::function<void(bool)> done) {
            if (!_initialized) return done(false);
            const std::weak_ptr<int> token = _alive;
            _offerLogic->Purchase([this, token, done = std::move(done)](bool purchased) {
                if (token.expired()) return;
                // The ad buttons hear the outcome first, since HandlePurchaseResult runs the
                // owner's callback, which may close this view.
                done(purchased);
                HandlePurchaseResult(purchased);
            });
        });
    }
    if (_widgetButton) {
        _viewBuilder->AddInnerView(this, _widgetButton, ButtonConfig::CreateGreen());
        // Stays disabled until RefreshView has chosen a price or a cooldown for it.
        _widgetButton->SetInteractable(false);
    }
    if (_widgetTimer) _viewBuilder->AddInnerView(this, _widgetTimer, SystemUi::WidgetTimerConfig::CreateDefault());
    _processAggregator->RegisterCoroutine(Initialize(), 0);
}

Core::Client::Routine WidgetOfferButton::Initialize() {
    _subscribeAggregator->ListenGameEvent(_offersLogicManager->OnOfferRewardsReceived, this,
                                          &WidgetOfferButton::HandleOfferRewardsReceived);
    // Must be set before the refresh, which returns at once while the flag is false.
    _initialized = true;
    RefreshView();
    co_return;
}

void WidgetOfferButton::HandleOfferRewardsReceived(std::string) { RefreshView(); }

// Hides all three parts and stops the old countdown before choosing, so nothing from the previous
// state, such as the ad button of an offer now on cooldown, remains visible.
void WidgetOfferButton::RefreshView() {
    if (!_initialized || !IsInited() || !_offerLogic) return;
    Show(_widgetTimer, false);
    Show(_widgetAdsButtonsView, false);
    Show(_widgetButton, false);
    if (_widgetTimer) _widgetTimer->StopTimer();

    if (_offerLogic->IsOnCooldown()) {
        if (_widgetButton) {
            _widgetButton->SetConfig(ButtonConfig::CreateGreen());
            _widgetButton->SetInteractable(false);
        }
        if (_widgetTimer) {
            // Refreshed on the next frame: the timer's own routine is the one ending.
            _widgetTimer->SetTimer(SystemUi::WidgetTimerConfig::Create(
                _offerLogic->GetNextAvailableTime(), Tools::TimeFormatMode::Text_Auto,
                [this] { _processAggregator->FireOnNextFrame([this] { RefreshView(); }, 1); }));
        }
        return;
    }
    ShowPrice(_offerLogic->GetPriceType());
}

void WidgetOfferButton::ShowPrice(OfferPriceType priceType) {
    ButtonConfig config = ButtonConfig::CreateGreen().SetActiveClick([this] { HandleClick(); });
    bool purchasable = true;
    switch (priceType) {
    case OfferPriceType::Free:
        config.SetLocalization("AdsButton_Free", ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase).SetMarker(true);
        break;
    case OfferPriceType::InAppPurchase:
        // Shown for what it is, never sold: a store's verified receipt alone could grant it.
        config = ButtonConfig::Create(SystemUi::WidgetButtonStyle::Disabled)
                     .SetLocalization(UnavailableLabel, ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase);
        // The config above is a new one, so it also lacks the click handler set at the top; the
        // button is disabled and has no purchase attached.
        purchasable = false;
        break;
    case OfferPriceType::Currency: {
        const auto& price = _offerLogic->Def().CurrencyPrice;
        // Price type and price are separate fields of the definition and can disagree; throwing
        // here names the offer instead of reading an empty price.
        if (!price) throw platform::InvalidOperationException("Offer " + _offerLogic->Id() + " has a currency price type but no price");
        config.SetPrice({price->CurrencyId, price->Amount}, true, ButtonContentPlacement::Lower);
        break;
    }
    case OfferPriceType::Ad:
        Show(_widgetAdsButtonsView, true);
        if (_widgetAdsButtonsView) _widgetAdsButtonsView->SetMarker(true);
        // Leaves before the plain button is shown; RefreshView has hidden it already, so the ad
        // view stands alone.
        return;
    default:
        throw platform::ArgumentOutOfRangeException("Unknown offer price type " + std::to_string(static_cast<int>(priceType)));
    }
    if (!_widgetButton) return;
    Show(_widgetButton, true);
    _widgetButton->SetInteractable(purchasable);
    _widgetButton->SetConfig(config);
}

void WidgetOfferButton::HandleClick() {
    if (!_initialized) return;
    // The purchase may answer after this view is gone. The weak token is tested before any member
    // is touched, and it does not keep the view's token alive.
    const std::weak_ptr<int> token = _alive;
    _offerLogic->Purchase([this, token](bool purchased) {
        if (!token.expired()) HandlePurchaseResult(purchased);
    });
}

void WidgetOfferButton::HandlePurchaseResult(bool purchased) {
    if (purchased) {
        if (_gameScreens) {
            // One flight starts per currency reward, from this widget's position. Null entries and
            // other reward kinds are passed over, so a list of one currency, one null and one
            // other reward gives a single flight.
            for (const auto& reward : _offerLogic->Def().Rewards)
                if (const auto* currency = reward ? Helpers::As<Definitions::Rewards::CurrencyRewardDef>(reward->Kind()) : nullptr)
                    _gameScreens->ShowCurrencyFlightEffect(currency->Reward.CurrencyId, transform().position(), false);
        }
        if (_onPurchaseSucceed) _onPurchaseSucceed();
    }
    // Runs after a failed purchase too, so the view shows the offer's present state either way.
    RefreshView();
}

void WidgetOfferButton::CustomUninit() {
    // Expires the tokens held by pending purchases, so their answers are ignored from here on.
    _alive.reset();
    _initialized = false;
    _onPurchaseSucceed = nullptr;
    WidgetGameBase::CustomUninit();
}

} // namespace Ui
