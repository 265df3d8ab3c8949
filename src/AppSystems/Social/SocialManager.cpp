/*
 * Creates the providers, runs their start-up one after another and keeps the stored record of
 * connected services in step with their Authorized flags. Init must run before start-up, which
 * uses the providers and preferences without a null check. At start the record decides which
 * providers also sign in. Later, Authorize and Deauthorize look up one provider by type, change it
 * and then write the flags of all three.
 */
#include "AppSystems/Social/SocialManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Sdk/RuntimePlatform.h"
#include "Sdk/SdkServices.h"
#include "Storage/DevicePreferences.h"

namespace AppSystems {

using Core::Client::Routine;
using platform::sdk::SdkServices;

SocialManager::SocialManager(std::function<void()> restart, platform::IPreferencesStore* store)
    : _restart(std::move(restart)), _store(store) {}

void SocialManager::Init() {
    // _prefs is null until this injection, and loading and saving the record both use it
    // unchecked.
    DependencyScope::Inject(*this);
    auto& store = _store ? *_store : platform::DevicePreferences::Store();
    _facebook = std::make_unique<FacebookSocialProvider>(SdkServices::Facebook());
    _apple = std::make_unique<AppleSocialProvider>(SdkServices::Apple(), store);
    if (platform::sdk::Runtime::Platform() == platform::sdk::RuntimePlatform::IPhonePlayer)
        _storeProvider = std::make_unique<GameCenterSocialProvider>();
    else
        _storeProvider = std::make_unique<GooglePlaySocialProvider>(SdkServices::PlayGames());
}

// Goes in the reverse order of Init. Destroying a provider also expires the token its callbacks
// hold, and ends the pointers and references handed out before.
void SocialManager::Uninit() {
    if (_storeProvider) _storeProvider->Uninit();
    _storeProvider.reset();
    if (_apple) _apple->Uninit();
    _apple.reset();
    if (_facebook) _facebook->Uninit();
    _facebook.reset();
}

// Each step waits for the one before. Nothing is saved here, so a silent sign-in that fails leaves
// the record as it was and the next start can try again.
Routine SocialManager::InitAndSilentAuthorize() {
    _logger.Debug("Initializing social platforms");
    auto connected = _prefs->LoadPrefsFromJson<ConnectedSocialPlatforms>(
        PrefsKey, Core::Client::NotFoundPolitics::Instantiate, Core::Client::DeserializationExceptionPolitics::Ignore);
    if (!connected) connected = std::make_shared<ConnectedSocialPlatforms>(); // the text "null"

    {
        Routine step = _facebook->Init();
        co_yield step;
    }
    _logger.Debug("Initializing Facebook");
    if (connected->Facebook) {
        _logger.Debug("Auth Facebook");
        {
            Routine step = _facebook->Authorize();
            co_yield step;
        }
    }
    {
        Routine step = _apple->Init();
        co_yield step;
    }
    _logger.Debug("Initializing Apple");
    if (connected->Apple) {
        _logger.Debug("Auth Apple");
        {
            Routine step = _apple->Authorize();
            co_yield step;
        }
    }
    const PlatformType storePlatform = _storeProvider->Platform();
    _logger.Debug("Initializing StoreProvider {storePlatform}", storePlatform);
    {
        Routine step = _storeProvider->Init();
        co_yield step;
    }
    // A provider with AlwaysAuthorizeOnStart set, as Game Center has, is asked even when the
    // record says false.
    if (connected->Store || _storeProvider->AlwaysAuthorizeOnStart) {
        _logger.Debug("Auth StoreProvider {storePlatform}", storePlatform);
        {
            Routine step = _storeProvider->Authorize();
            co_yield step;
        }
    }
}

Routine SocialManager::Authorize(PlatformType platformType) {
    BaseSocialProvider& provider = GetSocialProviderByType(platformType);
    if (provider.Authorized) co_return;
    _logger.Debug("Authorize {platformType}", platformType);
    Routine step = provider.Authorize();
    co_yield step;
    // Reached after a refusal or a timeout too: the record follows the flags, not the request.
    StoreAuthorizedState();
}

void SocialManager::Deauthorize(PlatformType platformType) {
    BaseSocialProvider& provider = GetSocialProviderByType(platformType);
    if (!provider.Authorized) return;
    _logger.Debug("Deauthorize {platformType}", platformType);
    provider.Deauthorize();
    // Saved before the restart, so that the next start reads a record without this service.
    StoreAuthorizedState();
    if (_restart) _restart();
}

// Both store types lead to the one store provider: asking for GooglePlay on an iPhone returns the
// Game Center one. A known type whose provider does not exist, as before Init, throws like an
// unknown one.
BaseSocialProvider& SocialManager::GetSocialProviderByType(PlatformType platformType) {
    switch (platformType) {
    case PlatformType::GooglePlay:
    case PlatformType::GameCenter:
        if (_storeProvider) return *_storeProvider;
        break;
    case PlatformType::Apple:
        if (_apple) return *_apple;
        break;
    case PlatformType::Facebook:
        if (_facebook) return *_facebook;
        break;
    default:
        break;
    }
    throw platform::ArgumentOutOfRangeException("platformType: " + std::to_string(static_cast<int>(platformType)));
}

std::vector<BaseSocialProvider*> SocialManager::GetAuthorizedProviders() {
    std::vector<BaseSocialProvider*> out;
    for (BaseSocialProvider* p : {static_cast<BaseSocialProvider*>(_facebook.get()),
                                  static_cast<BaseSocialProvider*>(_apple.get()), _storeProvider.get()})
        if (p && p->Authorized) out.push_back(p);
    return out;
}

void SocialManager::StoreAuthorizedState() {
    // Rebuilt whole from the live flags: with Facebook signed in and Apple refused, it holds
    // Facebook true and Apple false.
    ConnectedSocialPlatforms state;
    state.Facebook = _facebook && _facebook->Authorized;
    state.Apple = _apple && _apple->Authorized;
    state.Store = _storeProvider && _storeProvider->Authorized;
    _prefs->SavePrefsAsJson(PrefsKey, state, false);
}

} // namespace AppSystems
