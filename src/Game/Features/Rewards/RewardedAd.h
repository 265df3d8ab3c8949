#pragma once
// The one way a feature pays "for an ad": it shows the rewarded ad itself and grants
// only from the ad manager's reward callback (a completed show, or No Ads), never on
// a caller's word. The callback may come frames later; it does nothing once the
// feature's token is gone (the session was torn down meanwhile).
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/Ads/GameAdManager.h"
#include "Log/Log.h"

namespace Game {

class RewardedAd {
public:
    // False when no ad manager is in the scope (nothing shown, nothing granted).
    // onFail (optional) runs instead of onReward when the show ends without a reward.
    static bool Show(const std::string& placement, const std::weak_ptr<void>& token, std::function<void()> onReward,
                     std::function<void()> onFail = nullptr) {
        const auto& scope = AppSystems::DependencyScope::Game();
        auto ads = scope ? scope->TryResolve<Ads::GameAdManager>() : nullptr;
        if (!ads) {
            platform::Log::ForContext("RewardedAd").Warning("No ad manager: {placement} is not offered", placement);
            return false;
        }
        ads->ShowAd(
            [token, onReward = std::move(onReward)] {
                if (!token.expired()) onReward();
            },
            [token, onFail = std::move(onFail)](Ads::AdsFailedAction, int, const std::string&) {
                if (onFail && !token.expired()) onFail();
            },
            placement);
        return true;
    }
};

} // namespace Game
