/*
 * Carries rewarded-ad events from the service's handlers to whoever polls the queue. Initialize
 * hooks the service's initialised event and starts it; that event adds the rewarded handlers,
 * which copy their arguments into records and append them under the mutex. TryDequeue hands the
 * records out in arrival order and gives up their ownership.
 */
#include "AppSystems/AdManager/AdSdkCallbacksQueue.h"

namespace AppSystems {

using namespace platform::sdk;

void AdSdkCallbacksQueue::Initialize(const AdMediationSettings& settings) {
    {
        // The lock ends with this block, before the service is called: a service that raised its
        // event inside InitializeSdk would reach SubscribeRewardedEvents, which locks the same
        // non-recursive mutex.
        std::lock_guard lock(_mutex);
        if (_initializeRequested) return;
        _initializeRequested = true;
    }
    // The queue owns the service, so a strong pointer stored in a handler would form a cycle and
    // keep both alive.
    std::weak_ptr<AdSdkCallbacksQueue> weak = weak_from_this();
    // Added before InitializeSdk so that the event cannot fire unheard.
    _sdk->AddInitializedHandler([weak] {
        if (auto self = weak.lock()) self->SubscribeRewardedEvents();
    });
    _sdk->SetSdkKey(settings.SdkKey);
    _sdk->InitializeSdk();
}

void AdSdkCallbacksQueue::SubscribeRewardedEvents() {
    {
        std::lock_guard lock(_mutex);
        if (_subscribed) return;
        _subscribed = true;
    }
    std::weak_ptr<AdSdkCallbacksQueue> weak = weak_from_this();
    auto enqueue = [weak](std::unique_ptr<IAdSdkCallbackArgs> args) {
        if (auto self = weak.lock()) self->Enqueue(std::move(args));
    };
    RewardedAdHandlers h;
    h.OnLoaded = [enqueue](const std::string& unit, const AdInfo& info) {
        enqueue(std::make_unique<AdLoadedCallbackArgs>(unit, info));
    };
    h.OnLoadFailed = [enqueue](const std::string& unit, const AdErrorInfo& error) {
        enqueue(std::make_unique<AdLoadFailedCallbackArgs>(unit, error));
    };
    h.OnDisplayFailed = [enqueue](const std::string& unit, const AdErrorInfo& error, const AdInfo& info) {
        enqueue(std::make_unique<AdDisplayFailedCallbackArgs>(unit, error, info));
    };
    h.OnHidden = [enqueue](const std::string& unit, const AdInfo& info) {
        enqueue(std::make_unique<AdClosedCallbackArgs>(unit, info));
    };
    h.OnRewardReceived = [enqueue](const std::string& unit, const AdReward& reward, const AdInfo& info) {
        enqueue(std::make_unique<AdRewardedCallbackArgs>(unit, reward, info));
    };
    h.OnClicked = [enqueue](const std::string& unit, const AdInfo& info) {
        enqueue(std::make_unique<AdClickedCallbackArgs>(unit, info));
    };
    _sdk->AddRewardedAdHandlers(std::move(h));
}

void AdSdkCallbacksQueue::Enqueue(std::unique_ptr<IAdSdkCallbackArgs> args) {
    std::lock_guard lock(_mutex);
    _cachedCallbackArgs.push_back(std::move(args));
}

std::unique_ptr<IAdSdkCallbackArgs> AdSdkCallbacksQueue::TryDequeue() {
    std::lock_guard lock(_mutex);
    // Null means empty, so a caller can drain without asking Count, whose answer may be outdated
    // by another thread.
    if (_cachedCallbackArgs.empty()) return nullptr;
    auto front = std::move(_cachedCallbackArgs.front());
    _cachedCallbackArgs.pop_front();
    return front;
}

std::size_t AdSdkCallbacksQueue::Count() const {
    std::lock_guard lock(_mutex);
    return _cachedCallbackArgs.size();
}

} // namespace AppSystems
