#pragma once
// Owns the ad mediation service: initialises it, keeps one rewarded ad loaded, shows
// it and turns the service's queued events into one result per show. The events
// are taken once per frame by a routine at order 0.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppSystems/AdManager/AdSdkCallbacksQueue.h"
#include "AppSystems/AdManager/IAdManager.h"
#include "AppSystems/Settings/ApplicationSettings.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Log/Log.h"

namespace AppSystems {

struct AdInProcess {
    AdSuccessCallback OnSuccess;
    AdStartCallback OnStart;
    AdFailCallback OnFail;
    float StartLoadingTime = 0;
    bool Clicked = false;
    // The service said the ad was closed; its reward may still be on the way.
    std::optional<double> HiddenAt;
    std::string HiddenNetwork;
};

class MediatedAdManager : public Core::Client::BaseManager, public IAdManager {
public:
    static constexpr float CooldownSeconds = 300;
    // How long a closed ad waits for a reward the service reports after the close.
    static constexpr double RewardGraceSeconds = 2.0;
    static constexpr int NotInitedCode = -100;
    static constexpr int CanceledCode = -120;
    static constexpr int AlreadyInProcessCode = -130;

    explicit MediatedAdManager(AdMediationSettings settings);
    ~MediatedAdManager() override;

    // The process's one queue over the process's ad service; it outlives restarts.
    static AdSdkCallbacksQueue& CallbacksQueue();
    // Forgets the queue (tests, together with the service).
    static void ResetCallbacksQueue();

    bool CanShowAd() override;
    // A second show while one is in process fails at once; the first keeps its callbacks.
    void ShowAd(AdSuccessCallback onSuccess, AdFailCallback onFail, AdStartCallback onStart) override;
    void InitialPreloadAd() override;

    // The unit of this device family: the iOS unit on an iPhone, else the Android one.
    const std::string& RewardedVideoAdUnitId() const;
    bool HasAdInProcess() const { return _adInProcess != nullptr; }
    void ShowMediationDebugger();

    // Real seconds since start-up (tests give their own clock).
    void SetRealtimeSource(std::function<double()> source) { _realtime = std::move(source); }

protected:
    void Init() override;
    void Uninit() override;

private:
    bool SdkIsInitialized() const;
    double Now() const;
    Core::Client::Routine InfiniteCallbacksCheck();
    Core::Client::Routine LoadAdDelayed(float delay);
    void PreloadAdInner(float delay);
    void ManageCachedCallbacks();
    void HandleRecord(const IAdSdkCallbackArgs& record);
    void FailAdInProcess(AdsFailedAction reason, int code, const std::string& message, const std::string& network);
    void SuccessAdInProcess();

    AdMediationSettings _settings;
    std::unique_ptr<AdInProcess> _adInProcess;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::function<double()> _realtime;
    platform::Logger _logger = platform::Log::ForContext("MediatedAdManager");
};

} // namespace AppSystems
