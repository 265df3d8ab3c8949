#pragma once
// The ad service's events as records, queued where they arrive (any thread) and
// taken on the main loop. Only the service's own handlers can add records, so no
// other code can forge a reward.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "AppSystems/Settings/ApplicationSettings.h"
#include "Sdk/Ads/AdMediationSdk.h"

namespace AppSystems {

struct IAdSdkCallbackArgs {
    explicit IAdSdkCallbackArgs(std::string adUnitId) : AdUnitId(std::move(adUnitId)) {}
    virtual ~IAdSdkCallbackArgs() = default;
    std::string AdUnitId;
};

struct AdLoadedCallbackArgs : IAdSdkCallbackArgs {
    AdLoadedCallbackArgs(std::string unit, platform::sdk::AdInfo info) : IAdSdkCallbackArgs(std::move(unit)), AdInfo(std::move(info)) {}
    platform::sdk::AdInfo AdInfo;
};
struct AdLoadFailedCallbackArgs : IAdSdkCallbackArgs {
    AdLoadFailedCallbackArgs(std::string unit, platform::sdk::AdErrorInfo error)
        : IAdSdkCallbackArgs(std::move(unit)), ErrorInfo(std::move(error)) {}
    platform::sdk::AdErrorInfo ErrorInfo;
};
struct AdDisplayFailedCallbackArgs : IAdSdkCallbackArgs {
    AdDisplayFailedCallbackArgs(std::string unit, platform::sdk::AdErrorInfo error, platform::sdk::AdInfo info)
        : IAdSdkCallbackArgs(std::move(unit)), ErrorInfo(std::move(error)), AdInfo(std::move(info)) {}
    platform::sdk::AdErrorInfo ErrorInfo;
    platform::sdk::AdInfo AdInfo;
};
struct AdClosedCallbackArgs : IAdSdkCallbackArgs {
    AdClosedCallbackArgs(std::string unit, platform::sdk::AdInfo info) : IAdSdkCallbackArgs(std::move(unit)), AdInfo(std::move(info)) {}
    platform::sdk::AdInfo AdInfo;
};
struct AdRewardedCallbackArgs : IAdSdkCallbackArgs {
    AdRewardedCallbackArgs(std::string unit, platform::sdk::AdReward reward, platform::sdk::AdInfo info)
        : IAdSdkCallbackArgs(std::move(unit)), Reward(std::move(reward)), AdInfo(std::move(info)) {}
    platform::sdk::AdReward Reward;
    platform::sdk::AdInfo AdInfo;
};
struct AdClickedCallbackArgs : IAdSdkCallbackArgs {
    AdClickedCallbackArgs(std::string unit, platform::sdk::AdInfo info) : IAdSdkCallbackArgs(std::move(unit)), AdInfo(std::move(info)) {}
    platform::sdk::AdInfo AdInfo;
};

// Made as a shared object: the service's handlers hold it weakly, so a queue dropped
// before the service (a test's reset) is never called back.
class AdSdkCallbacksQueue : public std::enable_shared_from_this<AdSdkCallbacksQueue> {
public:
    explicit AdSdkCallbacksQueue(std::shared_ptr<platform::sdk::IAdMediationSdk> sdk) : _sdk(std::move(sdk)) {}
    AdSdkCallbacksQueue(const AdSdkCallbacksQueue&) = delete;
    AdSdkCallbacksQueue& operator=(const AdSdkCallbacksQueue&) = delete;

    // Subscribes to the service's initialised event, sets the key and starts it;
    // once it is up, subscribes the six rewarded-ad handlers (once per queue).
    void Initialize(const AdMediationSettings& settings);

    // The oldest record, or null when the queue is empty.
    std::unique_ptr<IAdSdkCallbackArgs> TryDequeue();
    std::size_t Count() const;
    platform::sdk::IAdMediationSdk& Sdk() const { return *_sdk; }
    const std::shared_ptr<platform::sdk::IAdMediationSdk>& SdkHandle() const { return _sdk; }

private:
    void SubscribeRewardedEvents();
    void Enqueue(std::unique_ptr<IAdSdkCallbackArgs> args);

    std::shared_ptr<platform::sdk::IAdMediationSdk> _sdk;
    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<IAdSdkCallbackArgs>> _cachedCallbackArgs;
    bool _initializeRequested = false;
    bool _subscribed = false;
};

} // namespace AppSystems
