#pragma once
// The social sign-in services: Facebook, Sign in with Apple, Google Play Games and
// the platform's local user (Google Play Games, Game Center). Callbacks may come on
// any frame, or never; receivers only record what came.
//
// On desktop Facebook and Apple report themselves not available, and the local user
// is the device: it always signs in with a stable id kept in the data folder.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace platform::sdk {

// ---- Facebook -------------------------------------------------------------

struct FacebookLoginResult {
    std::string Error;     // empty when none
    bool Cancelled = false;
    std::string RawResult; // empty for an empty response
};

struct FacebookGraphResult {
    std::string Error;
    std::map<std::string, std::string> ResultDictionary;
};

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    // A null result (empty optional) is what the SDK gives when it has nothing.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const std::optional<FacebookLoginResult>&)> callback) = 0;
    // The user id of the current access token, when there is one.
    virtual std::optional<std::string> CurrentAccessTokenUserId() const = 0;
    virtual void LogOut() = 0;
    virtual void GraphRequest(const std::string& query, const std::string& method,
                              std::function<void(const FacebookGraphResult&)> callback) = 0;
};

class UnavailableFacebookSdk : public IFacebookSdk {
public:
    static constexpr const char* NotAvailable = "Facebook is not available on this platform";
    bool IsInitialized() const override { return _initialized; }
    bool IsLoggedIn() const override { return false; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const std::optional<FacebookLoginResult>&)> callback) override;
    std::optional<std::string> CurrentAccessTokenUserId() const override { return std::nullopt; }
    void LogOut() override {}
    void GraphRequest(const std::string& query, const std::string& method,
                      std::function<void(const FacebookGraphResult&)> callback) override;

private:
    bool _initialized = false;
};

// ---- Sign in with Apple ------------------------------------------------------

enum class AppleCredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };
DRAVOLT_ENUM_NAMES(AppleCredentialState, Revoked, Authorized, NotFound, Transferred)

struct AppleError {
    int Code = 0;
    std::string Domain;
    std::string LocalizedDescription;
    std::vector<std::string> LocalizedRecoveryOptions;
    std::string LocalizedRecoverySuggestion;
    std::string LocalizedFailureReason;
};

struct AppleCredential {
    std::string User;
};

// Delivers its callbacks only from Update, which the caller pumps once per frame.
class IAppleAuthManager {
public:
    virtual ~IAppleAuthManager() = default;
    virtual void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> onState,
                                    std::function<void(const AppleError&)> onError) = 0;
    virtual void LoginWithAppleId(std::function<void(const AppleCredential&)> onCredential,
                                  std::function<void(const AppleError&)> onError) = 0;
    virtual void Update() = 0;
};

class IAppleSignInSdk {
public:
    virtual ~IAppleSignInSdk() = default;
    virtual bool IsCurrentPlatformSupported() const = 0;
    virtual std::unique_ptr<IAppleAuthManager> CreateAuthManager() = 0;
};

class UnavailableAppleSignInSdk : public IAppleSignInSdk {
public:
    static constexpr const char* NotAvailable = "Sign in with Apple is not available on this platform";
    bool IsCurrentPlatformSupported() const override { return false; }
    // Still works when asked: every request fails with the not-available error.
    std::unique_ptr<IAppleAuthManager> CreateAuthManager() override;
};

// ---- Google Play Games and the platform's local user ---------------------------

class ILocalUser {
public:
    virtual ~ILocalUser() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    virtual std::string Id() const = 0;
    virtual std::string UserName() const = 0;
};

class IPlayGamesPlatform {
public:
    virtual ~IPlayGamesPlatform() = default;
    // Initialises the platform instance with a default client configuration.
    virtual void InitializeInstanceWithDefaultConfiguration() = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual ILocalUser& LocalUser() = 0;
};

// The device as the local user: signs in at once, with an id made once and kept in
// "device_id" of the data folder (a random 128-bit number in hexadecimal).
class DeviceIdLocalUser : public ILocalUser {
public:
    static constexpr const char* FileName = "device_id";
    explicit DeviceIdLocalUser(std::string folder);

    bool IsAuthenticated() const override { return _authenticated; }
    void Authenticate(std::function<void(bool)> callback) override;
    std::string Id() const override { return _authenticated ? _id : std::string(); }
    std::string UserName() const override { return _authenticated ? "Player" : std::string(); }
    void SignOut() { _authenticated = false; }

    // The stored id, made and kept when missing or unreadable.
    const std::string& DeviceId() const { return _id; }

private:
    std::string _id;
    bool _authenticated = false;
};

class DesktopPlayGamesPlatform : public IPlayGamesPlatform {
public:
    explicit DesktopPlayGamesPlatform(std::string folder) : _user(std::move(folder)) {}
    void InitializeInstanceWithDefaultConfiguration() override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    void SignOut() override { _user.SignOut(); }
    ILocalUser& LocalUser() override { return _user; }

private:
    DeviceIdLocalUser _user;
};

} // namespace platform::sdk
