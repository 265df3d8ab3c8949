/*
 * Stands in for the social sign-in services on a platform without them. Facebook requests are
 * answered inside the call itself with a not-available error, while Apple requests are queued and
 * fail only when the caller pumps Update. The local user does its file work in its constructor,
 * which reads the stored id or makes and writes a new one, so Authenticate has only to set a flag
 * and report success.
 */
#include "Sdk/Social/SocialSdks.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "Log/Log.h"
#include "Storage/SafeFile.h"

namespace platform::sdk {

namespace fs = std::filesystem;

// Completes before returning, so the callback must not count on code after the Init call having
// run. The flag is set first, so IsInitialized is already true inside it.
void UnavailableFacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

// Answers with a filled result whose Error is set and Cancelled is false, so a receiver sees a
// failure and not a user's cancel or the SDK's null result.
void UnavailableFacebookSdk::LogInWithReadPermissions(
    const std::vector<std::string>& /*permissions*/,
    std::function<void(const std::optional<FacebookLoginResult>&)> callback) {
    if (callback) callback(FacebookLoginResult{NotAvailable, false, ""});
}

void UnavailableFacebookSdk::GraphRequest(const std::string& /*query*/, const std::string& /*method*/,
                                          std::function<void(const FacebookGraphResult&)> callback) {
    if (callback) callback(FacebookGraphResult{NotAvailable, {}});
}

namespace {
// Keeps the interface's rule that callbacks come only from Update: both requests just store their
// error callback, and the success callbacks are dropped because they can never be called.
class UnavailableAppleAuthManager : public IAppleAuthManager {
public:
    void GetCredentialState(const std::string&, std::function<void(AppleCredentialState)>,
                            std::function<void(const AppleError&)> onError) override {
        _pending.push_back(std::move(onError));
    }
    void LoginWithAppleId(std::function<void(const AppleCredential&)>,
                          std::function<void(const AppleError&)> onError) override {
        _pending.push_back(std::move(onError));
    }
    void Update() override {
        // The queue is taken out before the loop because a callback may make a new request. That
        // request lands in the emptied member and is answered by the next Update, instead of
        // growing the vector being walked.
        auto pending = std::move(_pending);
        _pending.clear();
        AppleError error;
        error.Code = -1;
        error.Domain = "Desktop";
        error.LocalizedDescription = UnavailableAppleSignInSdk::NotAvailable;
        for (auto& cb : pending)
            if (cb) cb(error);
    }

private:
    std::vector<std::function<void(const AppleError&)>> _pending;
};

// Accepts exactly what NewDeviceId writes: 32 lowercase hexadecimal digits. Uppercase digits or a
// trailing carriage return make the stored id invalid, and it is then replaced.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device rd;
    std::ostringstream out;
    out << std::hex;
    // Four draws give eight digits each. Writing digit by digit keeps leading zeros: 0x1f comes
    // out as 0000001f, where printing the whole number would give 1f and an id too short for
    // IsDeviceId.
    for (int i = 0; i < 4; ++i) {
        unsigned int v = rd();
        for (int n = 0; n < 8; ++n) out << ((v >> (28 - 4 * n)) & 0xF);
    }
    return out.str();
}
} // namespace

std::unique_ptr<IAppleAuthManager> UnavailableAppleSignInSdk::CreateAuthManager() {
    return std::make_unique<UnavailableAppleAuthManager>();
}

DeviceIdLocalUser::DeviceIdLocalUser(std::string folder) {
    const fs::path path = fs::path(folder) / FileName;
    FileText stored = ReadRegularFile(path.string(), 4096);
    // Only the first line counts. Without a newline find gives npos and substr keeps the whole
    // text.
    std::string text = stored.Text.substr(0, stored.Text.find('\n'));
    if (stored.Status == FileRead::Ok && IsDeviceId(text)) {
        _id = text;
        return;
    }
    _id = NewDeviceId();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // A write that did not go through leaves no empty or partial id behind: the id holds for
    // this start and the next start makes one again.
    if (std::string error = WriteFileAtomically(path.string(), _id + "\n"); !error.empty())
        Log::ForContext("DeviceIdLocalUser").Warning("Could not keep the device id in {path}: {error}", path.string(),
                                                     error);
}

// The flag goes up before the callback, so Id and UserName, which are empty until then, already
// have their values inside it.
void DeviceIdLocalUser::Authenticate(std::function<void(bool)> callback) {
    _authenticated = true;
    if (callback) callback(true);
}

} // namespace platform::sdk
