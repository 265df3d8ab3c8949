#pragma once
// The process's SDK services. Each is made on first use: the desktop stand-ins over
// the data folder, unless a phone build (or a test) has set its own. Like the vendor
// libraries they stand for, they live for the whole process, across restarts of the
// client.
#include <memory>
#include <string>
#include <vector>

#include "Sdk/Ads/AdMediationSdk.h"
#include "Sdk/Analytics/AttributionSdk.h"
#include "Sdk/Notifications/LocalNotificationsSdk.h"
#include "Sdk/Social/SocialSdks.h"

namespace platform::sdk {

class SdkServices {
public:
    // The always-alive scene object that plays the desktop ad clip; a restart must keep it.
    static constexpr const char* AdClipObjectName = "-DesktopAdClip";
    // Names of the scene objects the services create for themselves.
    static std::vector<std::string> KeptObjectNames();

    static IAdMediationSdk& Ads();
    // The same service as an owning handle, for holders that may outlive a Reset.
    static std::shared_ptr<IAdMediationSdk> AdsHandle();
    static IAttributionSdk& Attribution();
    static ILocalNotificationsSdk& Notifications();
    static IFacebookSdk& Facebook();
    static IAppleSignInSdk& Apple();
    static IPlayGamesPlatform& PlayGames();

    static void SetAds(std::shared_ptr<IAdMediationSdk> sdk);
    static void SetAttribution(std::shared_ptr<IAttributionSdk> sdk);
    static void SetNotifications(std::shared_ptr<ILocalNotificationsSdk> sdk);
    static void SetFacebook(std::shared_ptr<IFacebookSdk> sdk);
    static void SetApple(std::shared_ptr<IAppleSignInSdk> sdk);
    static void SetPlayGames(std::shared_ptr<IPlayGamesPlatform> sdk);

    // Forgets every service (tests).
    static void Reset();
};

} // namespace platform::sdk
