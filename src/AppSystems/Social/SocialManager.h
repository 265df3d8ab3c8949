#pragma once
// Holds the three sign-in providers (Facebook, Apple, and the store: Game Center on
// an iPhone, Google Play Games elsewhere), signs in silently at start to those
// connected before, and remembers which are connected.
#include <functional>
#include <memory>
#include <vector>

#include "AppSystems/Social/ConnectedSocialPlatforms.h"
#include "AppSystems/Social/SocialProviders.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Preferences/PreferencesWrapper.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"

namespace AppSystems {

class SocialManager : public Core::Client::BaseManager {
public:
    static constexpr const char* PrefsKey = "ConnectedSocialPlatforms";

    // `restart` restarts the game after a sign-out (the restarter, reason
    // DeauthorizeFromSocialSystem); `store` holds the plain-text keys (the device's when null).
    explicit SocialManager(std::function<void()> restart = {}, platform::IPreferencesStore* store = nullptr);

    Core::Client::Routine InitAndSilentAuthorize();
    Core::Client::Routine Authorize(PlatformType platformType);
    void Deauthorize(PlatformType platformType);
    // Raises ArgumentOutOfRangeException naming "platformType" for another value.
    BaseSocialProvider& GetSocialProviderByType(PlatformType platformType);
    std::vector<BaseSocialProvider*> GetAuthorizedProviders();
    void StoreAuthorizedState();

protected:
    void Init() override;
    void Uninit() override;

private:
    Core::Client::PreferencesWrapper* _prefs = nullptr;
    DRAVOLT_INJECT(_prefs)

    std::function<void()> _restart;
    platform::IPreferencesStore* _store;
    platform::Logger _logger = platform::Log::ForContext("SocialManager");
    std::unique_ptr<FacebookSocialProvider> _facebook;
    std::unique_ptr<AppleSocialProvider> _apple;
    std::unique_ptr<BaseSocialProvider> _storeProvider;
};

} // namespace AppSystems
