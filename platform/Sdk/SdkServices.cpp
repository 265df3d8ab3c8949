/*
 * Gives the program one shared instance of each SDK service, built on first use and replaceable
 * through the setters. The instances live in a single static State, reached through S(), which
 * takes no lock. The desktop ad service also needs a scene object whose component ticks it every
 * frame, so Ads() checks on each call that this object still exists. Reset destroys that object
 * and empties the state.
 */
#include "Sdk/SdkServices.h"

#include "App/Application.h"
#include "App/Input.h"
#include "App/Time.h"
#include "Scene/GameObject.h"

namespace platform::sdk {

namespace {

// Plays the desktop clip on the frame's real clock; the back key closes it early.
class DesktopAdClipDriver : public Component {
public:
    explicit DesktopAdClipDriver(std::weak_ptr<DesktopAdMediationSdk> sdk) : _sdk(std::move(sdk)) {}

protected:
    void Update() override {
        auto sdk = _sdk.lock();
        // The weak pointer lets the driver go idle, rather than keep the service alive, once its
        // last owner lets go.
        if (!sdk) return;
        // The close is requested before the tick, so the clip is hidden in the same frame as the
        // key press.
        if (sdk->IsClipPlaying() && Input::GetKeyDown(KeyCode::Escape)) sdk->CloseClip();
        sdk->Tick(Time::unscaledTime());
    }

private:
    std::weak_ptr<DesktopAdMediationSdk> _sdk;
};

struct State {
    std::shared_ptr<IAdMediationSdk> Ads;
    // Set only while Ads is the desktop service; gives the clip driver the concrete type with its
    // Tick, while Ads holds the ownership.
    std::weak_ptr<DesktopAdMediationSdk> DesktopAds;
    GameObjectRef AdClipObject;
    std::shared_ptr<IAttributionSdk> Attribution;
    std::shared_ptr<ILocalNotificationsSdk> Notifications;
    std::shared_ptr<IFacebookSdk> Facebook;
    std::shared_ptr<IAppleSignInSdk> Apple;
    std::shared_ptr<IPlayGamesPlatform> PlayGames;
};

State& S() {
    static State state;
    return state;
}

// The clip's object goes with a test's scene reset; the next use brings it back.
void EnsureAdClipDriver(State& s) {
    auto desktop = s.DesktopAds.lock();
    // Nothing to do for another ad service or while the clip object is alive, which makes this
    // cheap to call on every access.
    if (!desktop || !s.AdClipObject.expired()) return;
    auto go = GameObject::Create(SdkServices::AdClipObjectName);
    go->AddComponent<DesktopAdClipDriver>(desktop);
    GameObject::DontDestroyOnLoad(go.get());
    s.AdClipObject = go->Ref();
}

} // namespace

std::vector<std::string> SdkServices::KeptObjectNames() { return {AdClipObjectName}; }

IAdMediationSdk& SdkServices::Ads() {
    State& s = S();
    if (!s.Ads) {
        auto desktop = std::make_shared<DesktopAdMediationSdk>();
        s.DesktopAds = desktop;
        s.Ads = desktop;
    }
    EnsureAdClipDriver(s);
    return *s.Ads;
}

std::shared_ptr<IAdMediationSdk> SdkServices::AdsHandle() {
    // Makes sure the service and its driver exist before the pointer is copied. A holder of the
    // handle keeps the service alive after SetAds or Reset.
    Ads();
    return S().Ads;
}

IAttributionSdk& SdkServices::Attribution() {
    State& s = S();
    if (!s.Attribution) s.Attribution = std::make_shared<JsonLinesAttributionSdk>(Application::persistentDataPath());
    return *s.Attribution;
}

ILocalNotificationsSdk& SdkServices::Notifications() {
    State& s = S();
    if (!s.Notifications)
        s.Notifications = std::make_shared<FileLocalNotificationsSdk>(Application::persistentDataPath());
    return *s.Notifications;
}

IFacebookSdk& SdkServices::Facebook() {
    State& s = S();
    if (!s.Facebook) s.Facebook = std::make_shared<UnavailableFacebookSdk>();
    return *s.Facebook;
}

IAppleSignInSdk& SdkServices::Apple() {
    State& s = S();
    if (!s.Apple) s.Apple = std::make_shared<UnavailableAppleSignInSdk>();
    return *s.Apple;
}

IPlayGamesPlatform& SdkServices::PlayGames() {
    State& s = S();
    if (!s.PlayGames) s.PlayGames = std::make_shared<DesktopPlayGamesPlatform>(Application::persistentDataPath());
    return *s.PlayGames;
}

void SdkServices::SetAds(std::shared_ptr<IAdMediationSdk> sdk) {
    State& s = S();
    s.Ads = std::move(sdk);
    // Cleared even if someone still holds the old desktop service, so EnsureAdClipDriver makes no
    // driver for it.
    s.DesktopAds.reset();
}
// A null pointer here, as in the setters below, makes the next getter build the default service
// again.
void SdkServices::SetAttribution(std::shared_ptr<IAttributionSdk> sdk) { S().Attribution = std::move(sdk); }
void SdkServices::SetNotifications(std::shared_ptr<ILocalNotificationsSdk> sdk) { S().Notifications = std::move(sdk); }
void SdkServices::SetFacebook(std::shared_ptr<IFacebookSdk> sdk) { S().Facebook = std::move(sdk); }
void SdkServices::SetApple(std::shared_ptr<IAppleSignInSdk> sdk) { S().Apple = std::move(sdk); }
void SdkServices::SetPlayGames(std::shared_ptr<IPlayGamesPlatform> sdk) { S().PlayGames = std::move(sdk); }

void SdkServices::Reset() {
    State& s = S();
    // Destroyed before the state is cleared, because the reference to the object is kept there and
    // would be lost.
    if (auto go = s.AdClipObject.lock()) GameObject::Destroy(go.get());
    s = State{};
}

} // namespace platform::sdk
