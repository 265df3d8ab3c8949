/*
 * The contract through which a rewarded ad is checked for, preloaded and shown. ShowAd returns
 * nothing: its outcome arrives through the success or failure callback, and the start callback
 * reports seconds since the request.
 */
#pragma once
// The system's rewarded-ad service as the game sees it.
#include <functional>
#include <string>

#include "AppSystems/AdManager/AdsFailedAction.h"

namespace AppSystems {

using AdSuccessCallback = std::function<void(bool clicked)>;
using AdFailCallback = std::function<void(AdsFailedAction reason, int code, const std::string& description,
                                          const std::string& network)>;
using AdStartCallback = std::function<void(float secondsSinceRequest)>;

class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual bool CanShowAd() = 0;
    virtual void ShowAd(AdSuccessCallback onSuccess, AdFailCallback onFail, AdStartCallback onStart) = 0;
    virtual void InitialPreloadAd() = 0;
};

} // namespace AppSystems
