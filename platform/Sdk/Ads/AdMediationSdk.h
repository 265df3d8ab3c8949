#pragma once
// The rewarded-video ad mediation service: initialise with a key, load and show a
// rewarded ad of a unit, and six events about it. A phone build puts the vendor
// library behind this interface; the desktop build plays a short in-game clip.
// Handlers may be called on any thread: receivers must only record what came.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::sdk {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
};

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

struct RewardedAdHandlers {
    std::function<void(const std::string& unit, const AdInfo&)> OnLoaded;
    std::function<void(const std::string& unit, const AdErrorInfo&)> OnLoadFailed;
    std::function<void(const std::string& unit, const AdErrorInfo&, const AdInfo&)> OnDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> OnHidden;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> OnRewardReceived;
    std::function<void(const std::string& unit, const AdInfo&)> OnClicked;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void AddInitializedHandler(std::function<void()> handler) = 0;
    virtual void AddRewardedAdHandlers(RewardedAdHandlers handlers) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement = "",
                                const std::string& customData = "") = 0;
    virtual void ShowMediationDebugger() = 0;
};

// Desktop stand-in. Loading takes LoadSeconds; a shown ad is a clip of ClipSeconds
// that the player watches to the end (reward, then hidden) or closes early
// (hidden only). Time comes from Tick, which the frame calls with the real clock;
// events are delivered from Tick, in the order they happened.
class DesktopAdMediationSdk : public IAdMediationSdk {
public:
    static constexpr double LoadSeconds = 0.5;
    static constexpr double ClipSeconds = 5.0;
    static constexpr const char* NetworkName = "DesktopClip";

    bool IsInitialized() const override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void AddInitializedHandler(std::function<void()> handler) override;
    void AddRewardedAdHandlers(RewardedAdHandlers handlers) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void LoadRewardedAd(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "",
                        const std::string& customData = "") override;
    void ShowMediationDebugger() override;

    // Advances the stand-in to `nowSeconds` (real seconds since start-up).
    void Tick(double nowSeconds);

    // The clip, for the view that draws it and for the player's close and tap.
    bool IsClipPlaying() const;
    double ClipRemainingSeconds() const;
    void CloseClip(); // skipped: hidden without a reward
    void ClickClip();

private:
    void Deliver(const std::function<void(const RewardedAdHandlers&)>& call);
    AdInfo Info() const;

    mutable std::mutex _mutex;
    std::string _sdkKey;
    bool _initialized = false;
    bool _initializing = false;
    std::vector<std::function<void()>> _initializedHandlers;
    std::vector<RewardedAdHandlers> _handlers;
    double _now = 0.0;
    // The loaded or loading ad.
    std::string _unit;
    bool _loading = false;
    double _loadDoneAt = 0.0;
    bool _ready = false;
    // Failures to report on the next tick.
    std::vector<std::pair<std::string, AdErrorInfo>> _loadFailures;
    std::vector<std::pair<std::string, AdErrorInfo>> _displayFailures;
    // The clip.
    bool _playing = false;
    double _clipEndsAt = 0.0;
    std::string _placement;
    bool _closeRequested = false;
    bool _clickRequested = false;
};

} // namespace platform::sdk
