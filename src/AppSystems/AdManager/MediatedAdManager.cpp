/*
 * Runs rewarded-ad shows and settles them from the queued service events. Init starts the service
 * through the shared queue; InitialPreloadAd registers the routine that drains that queue and
 * requests the first load, so without it queued events settle nothing. ShowAd keeps the caller's
 * callbacks in _adInProcess until a reward, a failure or the grace time after a close moves them
 * out. Failures, closes and rewards each request the next load.
 */
#include "AppSystems/AdManager/MediatedAdManager.h"

#include <typeinfo>

#include "Backend/ProcessState.h"
#include "App/Time.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Sdk/RuntimePlatform.h"
#include "Sdk/SdkServices.h"

namespace AppSystems {

using Core::Client::CoroutineSystemWaitForSeconds;
using Core::Client::Routine;

namespace {
// Returns a reference to the static pointer itself, so callers can replace or reset the one shared
// queue.
std::shared_ptr<AdSdkCallbacksQueue>& QueueHolder() {
    static std::shared_ptr<AdSdkCallbacksQueue> queue;
    return queue;
}
} // namespace

MediatedAdManager::MediatedAdManager(AdMediationSettings settings) : _settings(std::move(settings)) {}

MediatedAdManager::~MediatedAdManager() = default;

AdSdkCallbacksQueue& MediatedAdManager::CallbacksQueue() {
    auto& queue = QueueHolder();
    // The queue owns the service it listens to; once the process's service was replaced
    // (a test's reset), a new queue listens to the new one. Asked every frame: the reset
    // is added once.
    static const bool resetAdded = [] {
        platform::ProcessState::AddReset("AdSdkCallbacksQueue", [] { ResetCallbacksQueue(); });
        return true;
    }();
    (void)resetAdded;
    auto sdk = platform::sdk::SdkServices::AdsHandle();
    // A replacement queue starts with clear flags and no handlers; it receives events only after
    // Initialize is called on it.
    if (!queue || queue->SdkHandle() != sdk) queue = std::make_shared<AdSdkCallbacksQueue>(std::move(sdk));
    return *queue;
}

void MediatedAdManager::ResetCallbacksQueue() { QueueHolder().reset(); }

const std::string& MediatedAdManager::RewardedVideoAdUnitId() const {
    if (platform::sdk::Runtime::Platform() == platform::sdk::RuntimePlatform::IPhonePlayer)
        return _settings.RewardedVideoAdId_Ios;
    return _settings.RewardedVideoAdId_Android;
}

bool MediatedAdManager::SdkIsInitialized() const { return CallbacksQueue().Sdk().IsInitialized(); }

// Unscaled time keeps the grace period running while the game's time scale is 0.
double MediatedAdManager::Now() const { return _realtime ? _realtime() : platform::Time::unscaledTime(); }

void MediatedAdManager::Init() {
    // After a restart of the client the service is up already, with its handlers.
    if (SdkIsInitialized()) return;
    CallbacksQueue().Initialize(_settings);
}

void MediatedAdManager::Uninit() {
    if (_processAggregator) _processAggregator->Uninit();
    // With the pointer empty, PreloadAdInner returns early, so records handled later schedule no
    // loads.
    _processAggregator.reset();
}

bool MediatedAdManager::CanShowAd() {
    return SdkIsInitialized() && CallbacksQueue().Sdk().IsRewardedAdReady(RewardedVideoAdUnitId());
}

void MediatedAdManager::ShowAd(AdSuccessCallback onSuccess, AdFailCallback onFail, AdStartCallback onStart) {
    if (!SdkIsInitialized()) {
        if (onFail) onFail(AdsFailedAction::NotInited, NotInitedCode, "Not inited", "");
        return;
    }
    if (_adInProcess) {
        // Replacing the running show would leave its caller without any result.
        _logger.Warning("Ad show requested while another one is in process");
        if (onFail) onFail(AdsFailedAction::Display, AlreadyInProcessCode, "Ad already in process", "");
        return;
    }
    // The show is recorded before the service is called, so events that follow find its callbacks.
    _adInProcess = std::make_unique<AdInProcess>();
    _adInProcess->OnSuccess = std::move(onSuccess);
    _adInProcess->OnFail = std::move(onFail);
    _adInProcess->OnStart = std::move(onStart);
    _adInProcess->StartLoadingTime = static_cast<float>(Now());
    if (_adInProcess->OnStart) _adInProcess->OnStart(static_cast<float>(Now()) - _adInProcess->StartLoadingTime);
    CallbacksQueue().Sdk().ShowRewardedAd(RewardedVideoAdUnitId());
}

void MediatedAdManager::InitialPreloadAd() {
    // A repeated call drops the earlier aggregator first, so two draining routines do not run side
    // by side.
    if (_processAggregator) _processAggregator->Uninit();
    _processAggregator = DependencyScope::Resolve<Core::Client::ProcessAggregator>();
    _processAggregator->RegisterCoroutine(InfiniteCallbacksCheck(), Core::Client::CoroutineOrder::Default);
    PreloadAdInner(0);
}

void MediatedAdManager::ShowMediationDebugger() { CallbacksQueue().Sdk().ShowMediationDebugger(); }

Routine MediatedAdManager::InfiniteCallbacksCheck() {
    // Has no end of its own: it drains once per resume and runs for as long as the aggregator
    // keeps resuming it.
    for (;;) {
        ManageCachedCallbacks();
        co_yield nullptr;
    }
}

Routine MediatedAdManager::LoadAdDelayed(float delay) {
    if (delay > 0) {
        CoroutineSystemWaitForSeconds wait(delay, true);
        co_yield wait;
    }
    CallbacksQueue().Sdk().LoadRewardedAd(RewardedVideoAdUnitId());
}

void MediatedAdManager::PreloadAdInner(float delay) {
    if (!_processAggregator) return;
    _processAggregator->RegisterCoroutine(LoadAdDelayed(delay), Core::Client::CoroutineOrder::Default);
}

// Records are handled before the deadline is checked, so a reward already queued wins even if the
// grace time has just run out. For an ad hidden at 10.0, the check at 11.9 keeps waiting and the
// one at 12.0 cancels.
void MediatedAdManager::ManageCachedCallbacks() {
    auto& queue = CallbacksQueue();
    while (auto record = queue.TryDequeue()) HandleRecord(*record);
    // A close without its reward within the grace time is a cancel.
    if (_adInProcess && _adInProcess->HiddenAt && Now() - *_adInProcess->HiddenAt >= RewardGraceSeconds)
        FailAdInProcess(AdsFailedAction::Canceled, CanceledCode, "Canceled", _adInProcess->HiddenNetwork);
}

void MediatedAdManager::HandleRecord(const IAdSdkCallbackArgs& record) {
    // Events of another unit are not about our ad.
    if (record.AdUnitId != RewardedVideoAdUnitId()) return;
    // The reference is to a polymorphic base, so typeid gives the record's dynamic type. The match
    // is exact: a type derived from one of these records would fall through every branch.
    const std::type_info& type = typeid(record);
    if (type == typeid(AdLoadedCallbackArgs)) {
        if (_adInProcess && _adInProcess->OnStart)
            _adInProcess->OnStart(static_cast<float>(Now()) - _adInProcess->StartLoadingTime);
    } else if (type == typeid(AdLoadFailedCallbackArgs)) {
        const auto& r = static_cast<const AdLoadFailedCallbackArgs&>(record);
        // Also reached when a background preload fails; with no show in process it reports to
        // nobody, and only the retry after CooldownSeconds follows.
        FailAdInProcess(AdsFailedAction::Load, r.ErrorInfo.Code, r.ErrorInfo.Message, "undefined");
        PreloadAdInner(CooldownSeconds);
    } else if (type == typeid(AdDisplayFailedCallbackArgs)) {
        const auto& r = static_cast<const AdDisplayFailedCallbackArgs&>(record);
        FailAdInProcess(AdsFailedAction::Display, r.ErrorInfo.Code, r.ErrorInfo.Message, r.AdInfo.NetworkName);
        PreloadAdInner(0);
    } else if (type == typeid(AdClosedCallbackArgs)) {
        const auto& r = static_cast<const AdClosedCallbackArgs&>(record);
        // The reward can come after the close: the show settles on the reward or
        // on the grace time, whichever is first.
        if (_adInProcess && !_adInProcess->HiddenAt) {
            // Only the first close sets the time, so a repeated close cannot extend the wait.
            _adInProcess->HiddenAt = Now();
            _adInProcess->HiddenNetwork = r.AdInfo.NetworkName;
        }
        PreloadAdInner(0);
    } else if (type == typeid(AdRewardedCallbackArgs)) {
        // Clears the show, so a grace period already started can no longer turn into a cancel.
        SuccessAdInProcess();
        PreloadAdInner(0);
    } else if (type == typeid(AdClickedCallbackArgs)) {
        // Reaches the success callback only if this record is handled before the reward.
        if (_adInProcess) _adInProcess->Clicked = true;
    }
}

void MediatedAdManager::FailAdInProcess(AdsFailedAction reason, int code, const std::string& message,
                                        const std::string& network) {
    // Moving the pointer out first empties _adInProcess, so the callback may call ShowAd again
    // without being refused as already in process. The object lives on in `ad` until the end,
    // which matters on a cancel: `network` then refers to that object's own HiddenNetwork.
    auto ad = std::move(_adInProcess);
    if (ad && ad->OnFail) ad->OnFail(reason, code, message, network);
}

void MediatedAdManager::SuccessAdInProcess() {
    // Emptied before the callback as in FailAdInProcess; a second reward for the same show then
    // finds nothing and is ignored.
    auto ad = std::move(_adInProcess);
    if (ad && ad->OnSuccess) ad->OnSuccess(ad->Clicked);
}

} // namespace AppSystems
