/*
 * Turns the callback-style sign-in of each service into routines that the social manager can run
 * in sequence. A routine sends its request, then waits on a flag that the callback sets, and
 * afterwards reads Authorized, UserId and Name from the provider's own fields. Failure and timeout
 * are not thrown: they show as fields left unset and, in most sign-in paths, as an event carrying
 * false. Init comes before Authorize, which for Apple does nothing until Init has created the auth
 * manager.
 */
#include "AppSystems/Social/SocialProviders.h"

#include <memory>

namespace AppSystems {

using Core::Client::CoroutineSystemWaitForSecondsOrUntil;
using Core::Client::Routine;
using namespace platform::sdk;

Routine BaseSocialProvider::Waiting(std::function<bool()> check) {
    // An answer that is already there costs no frame.
    if (check()) co_return;
    // Named, not a temporary of the yield expression: the compiler mishandles those.
    CoroutineSystemWaitForSecondsOrUntil wait(WaitTimeLimitSeconds, check, true);
    co_yield wait;
    // The wait ends the same way for an answer and for the time limit, so check is asked once more
    // to tell them apart. It must therefore bear being called again after it has returned true.
    if (!check()) Logger().Warning("No answer after {seconds} s; going on without it", WaitTimeLimitSeconds);
}

// ---- Facebook ----------------------------------------------------------------

Routine FacebookSocialProvider::Init() {
    _logger.Debug("Starting initialization");
    // The SDK can be up before this provider exists. No callback comes on this path, so Authorized
    // stays as it is until Authorize asks the SDK.
    if (_sdk.IsInitialized()) {
        Initialized = true;
        co_return;
    }
    _sdk.Init([this, alive = Alive()] { if (!alive.expired()) HandleInitComplete(); },
              [this, alive = Alive()](bool shown) { if (!alive.expired()) HandleHideGame(shown); });
    // On a timeout the routine still ends normally, with Initialized false; a later callback can
    // set it.
    Routine wait1 = Waiting([this] { return Initialized; });
    co_yield wait1;
}

void FacebookSocialProvider::HandleInitComplete() {
    _logger.Information("OnInitCompleteCalled IsLoggedIn={fbLoggedIn} IsInitialized={fbInitialized}", _sdk.IsLoggedIn(),
                        _sdk.IsInitialized());
    // A session the SDK has kept signs the user in here, without a request and without raising the
    // event. Both a token and the logged-in state are needed.
    auto token = _sdk.CurrentAccessTokenUserId();
    if (token && _sdk.IsLoggedIn()) {
        Authorized = true;
        UserId = *token;
        _logger.Debug("Authorized with UserId: {userIdStr}", *token);
    }
    // Set with or without a logged-in user, since Init waits for this flag alone.
    Initialized = true;
}

void FacebookSocialProvider::HandleHideGame(bool isGameShown) { _logger.Debug("Is game shown: {isGameShown}", isGameShown); }

Routine FacebookSocialProvider::Authorize() {
    _logger.Debug("Starting initialization");
    if (_sdk.IsLoggedIn()) {
        Authorized = true;
        UserId = _sdk.CurrentAccessTokenUserId();
        _logger.Debug("Already logged in {userIdStr}", UserId.value_or(""));
    } else {
        _logger.Debug("LoginWithReadPermissions");
        // Cleared first, or the answer to an earlier login would end this wait at once.
        _loginAnswered = false;
        _sdk.LogInWithReadPermissions({"public_profile", "email"}, [this, alive = Alive()](const auto& result) {
            if (alive.expired()) return;
            // The result is handled before the flag goes up, so the waiting routine finds
            // Authorized and UserId already filled in.
            HandleResult(result);
            _loginAnswered = true;
        });
        Routine wait2 = Waiting([this] { return _loginAnswered; });
        co_yield wait2;
    }
    // Raised after success, refusal and timeout alike, with whatever Authorized holds at that
    // moment.
    OnAuthorizationStateChanged.Invoke(Authorized);
}

// The result only chooses the log line; the SDK's token and login state decide whether the user is
// authorized. A cancelled dialog with a valid session still in place therefore ends as authorized.
// A null result returns early and changes no field.
void FacebookSocialProvider::HandleResult(const std::optional<FacebookLoginResult>& result) {
    if (!result) {
        _logger.Debug("Null Response");
        return;
    }
    if (!result->Error.empty()) _logger.Debug("Error Response: {errorStr}", result->Error);
    else if (result->Cancelled) _logger.Debug("Cancelled Response");
    else if (result->RawResult.empty()) _logger.Debug("Empty Response");
    else _logger.Debug("Success Response");
    auto token = _sdk.CurrentAccessTokenUserId();
    if (token && _sdk.IsLoggedIn()) {
        Authorized = true;
        UserId = *token;
        _logger.Debug("Authorized with UserId: {userIdStr}", *token);
    }
}

void FacebookSocialProvider::Deauthorize() {
    _sdk.LogOut();
    UserId.reset();
    Authorized = false;
    _logger.Debug("Logout");
    // Raised last, so that subscribers already see the cleared fields.
    OnAuthorizationStateChanged.Invoke(false);
}

Routine FacebookSocialProvider::UpdateUserData() {
    // Shared with the callback, because an answer after the time limit can outlive this routine.
    // Each call has its own flag, so two requests do not end each other's wait.
    auto done = std::make_shared<bool>(false);
    _sdk.GraphRequest("me?fields=name", "GET", [this, done, alive = Alive()](const FacebookGraphResult& result) {
        if (alive.expired()) return;
        if (auto it = result.ResultDictionary.find("name"); it != result.ResultDictionary.end()) {
            std::string name = it->second;
            // Squeezes runs of spaces down to one. Each pass shortens the name by one character,
            // so the loop ends: three spaces become two, then one.
            for (std::size_t at; (at = name.find("  ")) != std::string::npos;) name.replace(at, 2, " ");
            Name = name;
        }
        *done = true;
    });
    Routine wait3 = Waiting([done] { return *done; });
    co_yield wait3;
}

// ---- Apple ---------------------------------------------------------------------

Routine AppleSocialProvider::Init() {
    _logger.Debug("Starting initialization");
    // On an unsupported platform Available stays false but Initialized still becomes true, so
    // start-up goes on and Authorize returns at once without an event.
    if (_sdk.IsCurrentPlatformSupported()) {
        _authManager = _sdk.CreateAuthManager();
        Available = true;
    }
    Initialized = true;
    co_return;
}

std::string AppleSocialProvider::GetAppleErrorString(const AppleError& error) {
    std::string options;
    // The separator goes before each option except the first: options A and B give "A, B", and an
    // empty list gives an empty text.
    for (std::size_t i = 0; i < error.LocalizedRecoveryOptions.size(); ++i)
        options += (i ? ", " : "") + error.LocalizedRecoveryOptions[i];
    return "Code: " + std::to_string(error.Code) + "\n" + "Domain: " + error.Domain + "\n" +
           "LocalizedDescription: " + error.LocalizedDescription + "\n" + "LocalizedRecoveryOptions: " + options +
           "\n" + "LocalizedRecoverySuggestion: " + error.LocalizedRecoverySuggestion + "\n" +
           "LocalizedFailureReason: " + error.LocalizedFailureReason + "\n";
}

// Shared by the cached and the fresh sign-in. Storing the id lets a later Authorize check it
// before asking for a login. Name is cleared because neither path supplies one.
void AppleSocialProvider::ExtractDataFromSocial(const std::string& userId) {
    UserId = userId;
    _prefs.SetString(AppleUserIdKey, userId);
    Name.reset();
}

// Works in two stages: a stored user id is checked first, and a login is requested if there is
// none or it is not confirmed. Each stage has its own wait, so with a limit of 30 s each the whole
// can take about 60 s.
Routine AppleSocialProvider::Authorize() {
    if (!Available || !_authManager) co_return;
    _logger.Debug("Authenticate user");
    // The wait pumps the auth manager: it answers only while pumped.
    auto pumpUntil = [this](std::shared_ptr<bool> answered) {
        // The flag is held by value, so the check and the callbacks share it for as long as either
        // needs it. Once it is set, the manager is no longer pumped.
        return [this, answered] {
            if (!*answered) _authManager->Update();
            return *answered;
        };
    };
    if (_prefs.HasKey(AppleUserIdKey)) {
        const std::string cached = _prefs.GetString(AppleUserIdKey);
        auto answered = std::make_shared<bool>(false);
        _authManager->GetCredentialState(
            cached,
            [this, answered, cached, alive = Alive()](AppleCredentialState state) {
                if (alive.expired()) return;
                if (state == AppleCredentialState::Authorized) {
                    Authorized = true;
                    _logger.Debug("Authentication done with cached id: {userIdStr}", cached);
                    ExtractDataFromSocial(cached);
                } else {
                    Authorized = false;
                    _logger.Warning("Wrong credential state {credentialState}", state);
                    // The refused id is forgotten, so the next attempt goes straight to the login.
                    _prefs.DeleteKey(AppleUserIdKey);
                }
                *answered = true;
            },
            [this, answered, alive = Alive()](const AppleError& error) {
                if (alive.expired()) return;
                Authorized = false;
                _logger.Warning("Error while trying to get credential state {errorStr}", GetAppleErrorString(error));
                _prefs.DeleteKey(AppleUserIdKey);
                *answered = true;
            });
        Routine wait4 = Waiting(pumpUntil(answered));
        co_yield wait4;
        // A confirmed id ends the routine here. A refusal or an error falls through to the login
        // below.
        if (Authorized) {
            OnAuthorizationStateChanged.Invoke(true);
            co_return;
        }
    }
    // A new flag, apart from the one above, so a late answer about the stored id cannot end the
    // login wait.
    auto answered = std::make_shared<bool>(false);
    _authManager->LoginWithAppleId(
        [this, answered, alive = Alive()](const AppleCredential& credential) {
            if (alive.expired()) return;
            Authorized = true;
            ExtractDataFromSocial(credential.User);
            _logger.Debug("Authentication done with id: {userIdStr}", credential.User);
            *answered = true;
        },
        [this, answered, alive = Alive()](const AppleError& error) {
            if (alive.expired()) return;
            Authorized = false;
            _logger.Warning("Sign in with Apple failed: {errorStr}", GetAppleErrorString(error));
            *answered = true;
        });
    Routine wait5 = Waiting(pumpUntil(answered));
    co_yield wait5;
    OnAuthorizationStateChanged.Invoke(Authorized);
}

// Clears only this provider's fields. The stored id stays in the preferences, so a later Authorize
// checks it first.
void AppleSocialProvider::Deauthorize() {
    Authorized = false;
    UserId.reset();
    Name.reset();
    _logger.Debug("Logout");
    OnAuthorizationStateChanged.Invoke(false);
}

// ---- Google Play ---------------------------------------------------------------

Routine GooglePlaySocialProvider::Init() {
    _logger.Debug("Starting initialization");
    // The configuration is set before the platform is activated. No step here waits for a
    // callback, so Initialized is true as soon as the routine has run.
    _sdk.InitializeInstanceWithDefaultConfiguration();
    _sdk.SetDebugLogEnabled(true);
    _logger.Debug("Activating platform");
    _sdk.Activate();
    _logger.Debug("Platform activated");
    Initialized = true;
    co_return;
}

Routine GooglePlaySocialProvider::Authorize() {
    _logger.Debug("Authenticate user");
    auto& user = _sdk.LocalUser();
    if (user.IsAuthenticated()) {
        Authorized = true;
        UserId = user.Id();
        Name = user.UserName();
        _logger.Debug("User already authenticated {userIdStr}", *UserId);
        // Gives up one turn although there is nothing to wait for, so the event is raised when the
        // routine resumes.
        co_yield nullptr;
    } else {
        auto answered = std::make_shared<bool>(false);
        // user refers to the SDK's own object, not to a local of this routine, so that object has
        // to outlive the request.
        user.Authenticate([this, answered, &user, alive = Alive()](bool success) {
            if (alive.expired()) return;
            // A refusal clears Authorized but leaves UserId and Name as they were.
            Authorized = success;
            _logger.Debug("Authentication done with result: {success}", success);
            if (success) {
                UserId = user.Id();
                Name = user.UserName();
                _logger.Debug("Authentication user id: {userIdStr}", *UserId);
            }
            *answered = true;
        });
        Routine wait6 = Waiting([answered] { return *answered; });
        co_yield wait6;
    }
    OnAuthorizationStateChanged.Invoke(Authorized);
}

void GooglePlaySocialProvider::Deauthorize() {
    _sdk.SignOut();
    Authorized = false;
    UserId.reset();
    Name.reset();
    _logger.Debug("Logout");
    OnAuthorizationStateChanged.Invoke(false);
}

// ---- Game Center ---------------------------------------------------------------

Routine GameCenterSocialProvider::Init() {
    _logger.Debug("Initialization GameCenter");
    Initialized = true;
    co_return;
}

Routine GameCenterSocialProvider::Authorize() { co_return; }

// Calls no service: signing out here means clearing the fields and telling the subscribers.
void GameCenterSocialProvider::Deauthorize() {
    Authorized = false;
    UserId.reset();
    Name.reset();
    _logger.Debug("Logout from GameCenter");
    OnAuthorizationStateChanged.Invoke(false);
}

} // namespace AppSystems
