/*
 * Simulates a rewarded-ad service as a state machine that moves on when Tick is called. Calls such
 * as LoadRewardedAd, ShowRewardedAd and CloseClip record flags, deadlines or failures under one
 * mutex; Tick advances the clock, copies out what has become due and calls the handlers once the
 * mutex is free. The usual path is a key, InitializeSdk, a tick, a load, a tick at least
 * LoadSeconds later, a show, then ticks until the clip ends or is closed. One ad unit is held at a
 * time.
 */
#include "Sdk/Ads/AdMediationSdk.h"

#include <algorithm>

#include "Log/Log.h"

namespace platform::sdk {

namespace {
const Logger& SdkLog() {
    static const Logger log = Log::ForContext("DesktopAdMediationSdk");
    return log;
}
} // namespace

bool DesktopAdMediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void DesktopAdMediationSdk::SetSdkKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _sdkKey = key;
}

void DesktopAdMediationSdk::InitializeSdk() {
    std::lock_guard lock(_mutex);
    if (_initialized || _initializing) return;
    // A real service refuses to start without its key; so does the stand-in, so a
    // missing key in the settings shows on desktop too.
    if (_sdkKey.empty()) {
        SdkLog().Error("Ad mediation not initialized: the SDK key is empty");
        return;
    }
    // Just a request: _initialized turns true in the next Tick, so a load issued right after this
    // call still fails with code -2.
    _initializing = true;
}

void DesktopAdMediationSdk::AddInitializedHandler(std::function<void()> handler) {
    std::lock_guard lock(_mutex);
    // Tick goes through this list once, when initialization completes, so a handler added after
    // that is not called.
    _initializedHandlers.push_back(std::move(handler));
}

void DesktopAdMediationSdk::AddRewardedAdHandlers(RewardedAdHandlers handlers) {
    std::lock_guard lock(_mutex);
    _handlers.push_back(std::move(handlers));
}

bool DesktopAdMediationSdk::IsRewardedAdReady(const std::string& unit) const {
    std::lock_guard lock(_mutex);
    return _initialized && _ready && !_playing && !unit.empty() && unit == _unit;
}

void DesktopAdMediationSdk::LoadRewardedAd(const std::string& unit) {
    std::lock_guard lock(_mutex);
    if (unit.empty()) {
        // Queued for Tick rather than reported here, because a handler called under this
        // non-recursive mutex would deadlock on calling back in.
        _loadFailures.push_back({unit, AdErrorInfo{-1, "Ad unit id is empty"}});
        return;
    }
    if (!_initialized) {
        _loadFailures.push_back({unit, AdErrorInfo{-2, "SDK is not initialized"}});
        return;
    }
    if (_ready && unit == _unit) return; // already loaded
    _unit = unit;
    _ready = false;
    _loading = true;
    // Counted from the last tick's time: with _now at 12.0 the ad becomes ready on the first tick
    // at 12.5 or later. Loading again before that moves the deadline.
    _loadDoneAt = _now + LoadSeconds;
}

void DesktopAdMediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement,
                                           const std::string& /*customData*/) {
    std::lock_guard lock(_mutex);
    if (!_initialized || _playing || !_ready || unit.empty() || unit != _unit) {
        _displayFailures.push_back({unit, AdErrorInfo{-3, _playing ? "Another ad is showing" : "Ad is not ready"}});
        return;
    }
    // Showing uses the ad up, so another load is needed before the next show.
    _ready = false;
    _playing = true;
    _clipEndsAt = _now + ClipSeconds;
    _placement = placement;
    // Tick leaves this flag set after an early close; without the reset the next clip would be
    // hidden on its first tick.
    _closeRequested = false;
    _clickRequested = false;
    SdkLog().Information("Playing a rewarded clip of {seconds} s", ClipSeconds);
}

void DesktopAdMediationSdk::ShowMediationDebugger() {
    std::lock_guard lock(_mutex);
    SdkLog().Information("Mediation debugger: initialized {initialized}, unit {unit}, ready {ready}, playing {playing}",
                         _initialized, _unit, _ready, _playing);
}

bool DesktopAdMediationSdk::IsClipPlaying() const {
    std::lock_guard lock(_mutex);
    return _playing;
}

double DesktopAdMediationSdk::ClipRemainingSeconds() const {
    std::lock_guard lock(_mutex);
    return _playing ? std::max(0.0, _clipEndsAt - _now) : 0.0;
}

void DesktopAdMediationSdk::CloseClip() {
    std::lock_guard lock(_mutex);
    if (_playing) _closeRequested = true;
}

void DesktopAdMediationSdk::ClickClip() {
    std::lock_guard lock(_mutex);
    if (_playing) _clickRequested = true;
}

// Takes no lock: Tick calls it with the mutex already held, and locking again would deadlock.
AdInfo DesktopAdMediationSdk::Info() const { return AdInfo{_unit, NetworkName, _placement}; }

void DesktopAdMediationSdk::Deliver(const std::function<void(const RewardedAdHandlers&)>& call) {
    // Handlers run outside the lock: they may call back into the stand-in.
    std::vector<RewardedAdHandlers> handlers;
    {
        std::lock_guard lock(_mutex);
        // Looping over a copy lets a handler register more handlers without invalidating the
        // iteration.
        handlers = _handlers;
    }
    for (const auto& h : handlers) call(h);
}

void DesktopAdMediationSdk::Tick(double nowSeconds) {
    std::vector<std::function<void()>> initialized;
    std::vector<std::pair<std::string, AdErrorInfo>> loadFailures, displayFailures;
    bool loaded = false, clicked = false, rewarded = false, hidden = false;
    AdInfo info;
    std::string unit;
    {
        std::lock_guard lock(_mutex);
        // Time never runs backwards: a smaller nowSeconds leaves _now as it was.
        _now = std::max(_now, nowSeconds);
        if (_initializing) {
            _initializing = false;
            _initialized = true;
            initialized = _initializedHandlers;
        }
        // Swapping empties the queues, so a failure is reported once, and one queued by a handler
        // during this tick waits for the next.
        loadFailures.swap(_loadFailures);
        displayFailures.swap(_displayFailures);
        if (_loading && _now >= _loadDoneAt) {
            _loading = false;
            _ready = true;
            loaded = true;
        }
        if (_playing) {
            clicked = _clickRequested;
            _clickRequested = false;
            // An early close wins over the end of the clip. With the end at 25.0 and a close
            // pending, a tick at 25.1 gives hidden without a reward.
            if (_closeRequested) {
                hidden = true;
            } else if (_now >= _clipEndsAt) {
                rewarded = true;
                hidden = true;
            }
            if (hidden) _playing = false;
        }
        // Built only for a handler to get: the stand-in ticks every frame.
        if (loaded || clicked || rewarded || hidden) {
            // Taken under the lock, so handlers get this tick's unit and placement even if one of
            // them starts another load.
            info = Info();
            unit = _unit;
        }
    }
    for (auto& h : initialized) h();
    // Pairs, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (auto& f : loadFailures)
        Deliver([&](const RewardedAdHandlers& h) { if (h.OnLoadFailed) h.OnLoadFailed(f.first, f.second); });
    for (auto& f : displayFailures) {
        AdInfo failed{f.first, NetworkName, ""};
        Deliver([&](const RewardedAdHandlers& h) { if (h.OnDisplayFailed) h.OnDisplayFailed(f.first, f.second, failed); });
    }
    if (loaded) Deliver([&](const RewardedAdHandlers& h) { if (h.OnLoaded) h.OnLoaded(unit, info); });
    if (clicked) Deliver([&](const RewardedAdHandlers& h) { if (h.OnClicked) h.OnClicked(unit, info); });
    if (rewarded) {
        AdReward reward{"reward", 1};
        Deliver([&](const RewardedAdHandlers& h) { if (h.OnRewardReceived) h.OnRewardReceived(unit, reward, info); });
    }
    if (hidden) Deliver([&](const RewardedAdHandlers& h) { if (h.OnHidden) h.OnHidden(unit, info); });
}

} // namespace platform::sdk
