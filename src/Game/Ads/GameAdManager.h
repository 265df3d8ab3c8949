#pragma once
// What features and widgets call to show a rewarded ad: adds No Ads, a switch that
// disables ads, a per-frame "can show" event, the saved count of watched ads and
// the ad analytics events. Rewards reach the caller only from a completed show
// (the service's reward event) or from No Ads.
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/AdManager/IAdManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Log/Log.h"

namespace AppSystems {
class GameContext;
class AnalyticsEventManager;
} // namespace AppSystems

namespace Game::Ads {

using AppSystems::AdsFailedAction;

class GameAdManager : public Core::Client::BaseManager {
public:
    static constexpr int EmptyPlacementCode = -140;

    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(AdsFailedAction reason, int code, const std::string& description)>;

    GameAdManager() = default;

    bool CanShowAd();
    bool HasNoAds();
    // An empty placement is refused through onFail before any ad is shown.
    void ShowAd(SuccessCallback onSuccess, FailCallback onFail, const std::string& placement);
    void InitialPreloadAd();
    // Also counts the "NoAds" offer as bought once, or not at all. Does not save.
    void SetNoAds(bool hasNoAds);
    void SetAdsActive(bool active) { _adsDisabled = !active; }
    bool AdsDisabled() const { return _adsDisabled; }
    void SetAdsDisabled(bool disabled) { _adsDisabled = disabled; }

    Core::Client::GameEvent<bool>& CanShowAdStateChanged() { return *_canShowAdStateChanged; }

protected:
    void Init() override;
    void Uninit() override;

private:
    Core::Client::Routine UpdateAdsState();

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::IAdManager* _systemAdManager = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_processAggregator, _gameContext, _systemAdManager, _analytics)

    std::unique_ptr<Core::Client::GameEvent<bool>> _canShowAdStateChanged =
        std::make_unique<Core::Client::GameEvent<bool>>();
    bool _hasAd = false;
    bool _adsDisabled = false;
    platform::Logger _logger = platform::Log::ForContext("GameAdManager");
};

} // namespace Game::Ads
