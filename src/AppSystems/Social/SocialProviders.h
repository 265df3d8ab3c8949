#pragma once
// The social sign-in providers. Each wraps one service; their callbacks only set
// fields, and the routines that wait for them poll once per frame. Every wait has
// a time limit, so a service that never answers cannot hold the loading pipeline.
#include <memory>
#include <optional>
#include <string>

#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Constants/Constants.h"
#include "Log/Log.h"
#include "Sdk/Social/SocialSdks.h"
#include "Storage/IPreferencesStore.h"

namespace AppSystems {

using Definitions::Constants::PlatformType;

class BaseSocialProvider {
public:
    // Longest wait for one answer of a service, in real seconds.
    static constexpr double WaitTimeLimitSeconds = 30.0;

    virtual ~BaseSocialProvider() = default;

    bool Initialized = false;
    bool Authorized = false;
    std::optional<std::string> UserId;
    std::optional<std::string> Name;
    bool AlwaysAuthorizeOnStart = false;
    Core::Client::GameEvent<bool> OnAuthorizationStateChanged;

    virtual PlatformType Platform() const = 0;
    virtual Core::Client::Routine Init() = 0;
    virtual Core::Client::Routine Authorize() = 0;
    virtual void Deauthorize() = 0;
    virtual void Uninit() {}

protected:
    // Yields a frame at a time until check is true, or the time limit has passed
    // (logged as a warning); the caller reads its own flags afterwards.
    Core::Client::Routine Waiting(std::function<bool()> check);
    virtual const platform::Logger& Logger() const = 0;
    // Callbacks of a service may come after a wait gave up, even after the provider
    // is gone: they hold this and do nothing once it has expired.
    std::weak_ptr<int> Alive() const { return _alive; }

private:
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class FacebookSocialProvider : public BaseSocialProvider {
public:
    explicit FacebookSocialProvider(platform::sdk::IFacebookSdk& sdk) : _sdk(sdk) {}
    PlatformType Platform() const override { return PlatformType::Facebook; }
    Core::Client::Routine Init() override;
    Core::Client::Routine Authorize() override;
    void Deauthorize() override;
    void Uninit() override { Initialized = false; }
    Core::Client::Routine UpdateUserData();

    void HandleInitComplete();
    void HandleHideGame(bool isGameShown);
    void HandleResult(const std::optional<platform::sdk::FacebookLoginResult>& result);

protected:
    const platform::Logger& Logger() const override { return _logger; }

private:
    platform::sdk::IFacebookSdk& _sdk;
    bool _loginAnswered = false;
    platform::Logger _logger = platform::Log::ForContext("FacebookSocialProvider");
};

class AppleSocialProvider : public BaseSocialProvider {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    AppleSocialProvider(platform::sdk::IAppleSignInSdk& sdk, platform::IPreferencesStore& prefs)
        : _sdk(sdk), _prefs(prefs) {}
    PlatformType Platform() const override { return PlatformType::Apple; }
    Core::Client::Routine Init() override;
    Core::Client::Routine Authorize() override;
    void Deauthorize() override;

    bool Available = false;
    static std::string GetAppleErrorString(const platform::sdk::AppleError& error);

protected:
    const platform::Logger& Logger() const override { return _logger; }

private:
    void ExtractDataFromSocial(const std::string& userId);

    platform::sdk::IAppleSignInSdk& _sdk;
    platform::IPreferencesStore& _prefs;
    std::unique_ptr<platform::sdk::IAppleAuthManager> _authManager;
    platform::Logger _logger = platform::Log::ForContext("AppleSocialProvider");
};

class GooglePlaySocialProvider : public BaseSocialProvider {
public:
    explicit GooglePlaySocialProvider(platform::sdk::IPlayGamesPlatform& sdk) : _sdk(sdk) {}
    PlatformType Platform() const override { return PlatformType::GooglePlay; }
    Core::Client::Routine Init() override;
    Core::Client::Routine Authorize() override;
    void Deauthorize() override;

protected:
    const platform::Logger& Logger() const override { return _logger; }

private:
    platform::sdk::IPlayGamesPlatform& _sdk;
    platform::Logger _logger = platform::Log::ForContext("GooglePlaySocialProvider");
};

class GameCenterSocialProvider : public BaseSocialProvider {
public:
    GameCenterSocialProvider() { AlwaysAuthorizeOnStart = true; }
    PlatformType Platform() const override { return PlatformType::GameCenter; }
    Core::Client::Routine Init() override;
    Core::Client::Routine Authorize() override;
    void Deauthorize() override;

protected:
    const platform::Logger& Logger() const override { return _logger; }

private:
    platform::Logger _logger = platform::Log::ForContext("GameCenterSocialProvider");
};

} // namespace AppSystems
