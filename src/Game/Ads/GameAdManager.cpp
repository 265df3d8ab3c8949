/*
 * Puts the game's own rules in front of the system ad service. ShowAd settles a request itself
 * when the player owns No Ads, ads are disabled or the placement is empty; otherwise it hands the
 * request on and turns the service's callbacks into saved counts, analytics and the caller's
 * callbacks. Between Init and Uninit a coroutine polls availability and announces changes.
 */
#include "Game/Ads/GameAdManager.h"

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Offers/OffersDef.h"

namespace Game::Ads {

using AppSystems::DependencyScope;

void GameAdManager::Init() {
    DependencyScope::Inject(*this);
    // Replaces the event built with the object, so anyone who subscribed before Init is lost.
    // Injection must come first because the next line uses _processAggregator.
    _canShowAdStateChanged = std::make_unique<Core::Client::GameEvent<bool>>();
    _processAggregator->RegisterCoroutine(UpdateAdsState(), Core::Client::CoroutineOrder::Default);
}

void GameAdManager::Uninit() {
    if (_processAggregator) _processAggregator->Uninit();
    _processAggregator.reset();
    // Listeners of the old start must not hear the next one.
    _canShowAdStateChanged->Clear();
}

bool GameAdManager::CanShowAd() {
    // No Ads is not consulted: such a player can get false here while ShowAd still grants the
    // reward.
    if (_adsDisabled) return false;
    return _systemAdManager && _systemAdManager->CanShowAd();
}

bool GameAdManager::HasNoAds() {
    if (!_gameContext) _gameContext = DependencyScope::Resolve<AppSystems::GameContext>().get();
    if (!_gameContext->GameData) throw platform::NullReferenceException("GameData");
    return _gameContext->GameData->Ads.NoAds;
}

void GameAdManager::ShowAd(SuccessCallback onSuccess, FailCallback onFail, const std::string& placement) {
    // Comes first, so No Ads wins even when ads are disabled or the placement is empty. This path
    // leaves the watch count alone.
    if (HasNoAds()) {
        if (onSuccess) onSuccess();
        _analytics->TrackRewardedAdSuccessNoAds(placement);
        _logger.Warning("Tried to show Ad, but player has No Ads. Auto Success");
        return;
    }
    if (_adsDisabled) {
        if (onFail) onFail(AdsFailedAction::Canceled, 0, "Canceled by client");
        return;
    }
    if (placement.empty()) {
        // Its success could not be reported: refuse before the player watches anything.
        _logger.Error("Placement MUST be not empty");
        if (onFail) onFail(AdsFailedAction::Canceled, EmptyPlacementCode, "Placement MUST be not empty");
        return;
    }
    _systemAdManager->ShowAd(
        [this, onSuccess, placement](bool /*clicked*/) {
            // Counted before onSuccess runs, so with 4 ads watched both the callback and the
            // analytics event see 5.
            auto& ads = _gameContext->GameData->Ads;
            ads.RewardedAdsWatchCount += 1;
            if (onSuccess) onSuccess();
            _analytics->TrackRewardedAdSuccess(ads.RewardedAdsWatchCount, placement);
        },
        [this, onFail, placement](AdsFailedAction reason, int code, const std::string& description,
                                  const std::string& network) {
            if (onFail) onFail(reason, code, description);
            _analytics->TrackRewardedAdFail(placement, reason, code, network);
        },
        [this, placement](float /*seconds*/) { _analytics->TrackRewardedAdStart(placement); });
}

void GameAdManager::InitialPreloadAd() { _systemAdManager->InitialPreloadAd(); }

void GameAdManager::SetNoAds(bool hasNoAds) {
    if (!_gameContext) _gameContext = DependencyScope::Resolve<AppSystems::GameContext>().get();
    if (!_gameContext->GameData) throw platform::NullReferenceException("GameData");
    _gameContext->GameData->Ads.NoAds = hasNoAds;
    // The No Ads offer counts as bought exactly while it is owned.
    _gameContext->GameData->Offers.Offers[Definitions::Offers::OffersConstants::NoAds].Purchase.PurchasesAmount =
        hasNoAds ? 1 : 0;
}

Core::Client::Routine GameAdManager::UpdateAdsState() {
    for (;;) {
        const bool canShow = CanShowAd();
        // Fires on changes only. _hasAd starts as false, so polls of false, true, true, false give
        // two events: true, then false. A new listener must ask CanShowAd for the current state.
        if (canShow != _hasAd) {
            _hasAd = canShow;
            _canShowAdStateChanged->Invoke(canShow);
        }
        // Hands control back after each check; without it the loop would never return.
        co_yield nullptr;
    }
}

} // namespace Game::Ads
