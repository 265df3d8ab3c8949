#include "Sdk/Social/SocialSdks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Storage/SafeFile.h"

#include "platform/Sdk/SdkTestFolder.h"

using namespace platform::sdk;

TEST(DeviceIdLocalUser, AlwaysSignsInWithAnIdKeptInTheDataFolder) {
    SdkTestFolder folder;
    std::string first;
    {
        DeviceIdLocalUser user(folder.Path());
        EXPECT_FALSE(user.IsAuthenticated());
        EXPECT_EQ(user.Id(), "");
        bool result = false;
        // The result is read right after this call, so the callback must run before Authenticate
        // returns.
        user.Authenticate([&](bool ok) { result = ok; });
        EXPECT_TRUE(result);
        EXPECT_TRUE(user.IsAuthenticated());
        first = user.Id();
        EXPECT_EQ(first.size(), 32u);
    }
    DeviceIdLocalUser again(folder.Path());
    // An empty callback must be accepted, and the id must come from the file the first user wrote.
    again.Authenticate({});
    EXPECT_EQ(again.Id(), first);

    // A damaged file gets a new id rather than an unusable one.
    std::ofstream(folder / DeviceIdLocalUser::FileName) << "../../etc\n";
    DeviceIdLocalUser renewed(folder.Path());
    // DeviceId is read without Authenticate: the id is already settled on construction, whereas Id
    // stays empty until sign-in.
    EXPECT_EQ(renewed.DeviceId().size(), 32u);
    EXPECT_NE(renewed.DeviceId(), first);
}

// A full disk while the id is written leaves no empty or partial id file to be read later.
TEST(DeviceIdLocalUser, AFailedWriteLeavesNoEmptyIdBehind) {
    SdkTestFolder folder;
    // The hook returns an errno value to make an operation fail and 0 to let it through, so here
    // only writes fail.
    platform::SetFileFaultHook([](platform::FileOp op, const std::string&) { return op == platform::FileOp::Write ? ENOSPC : 0; });
    DeviceIdLocalUser user(folder.Path());
    // The constructor has already tried to store the id by now; clearing the hook lets the next
    // user write normally.
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(user.DeviceId().size(), 32u); // this start signs in with it all the same
    EXPECT_FALSE(std::filesystem::exists(folder / DeviceIdLocalUser::FileName));
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(DeviceIdLocalUser::FileName) + ".tmp")));
    DeviceIdLocalUser next(folder.Path());
    std::ifstream in(folder / DeviceIdLocalUser::FileName);
    std::string kept;
    std::getline(in, kept);
    // Compares the stored first line with the id in use, so a partly written id would fail.
    EXPECT_EQ(kept, next.DeviceId());
}

TEST(UnavailableSocialSdks, ReportNotAvailableThroughTheirCallbacks) {
    UnavailableFacebookSdk fb;
    bool inited = false;
    fb.Init([&] { inited = true; }, {});
    EXPECT_TRUE(inited);
    EXPECT_TRUE(fb.IsInitialized());
    // The optional stays empty unless the callback runs, which separates no answer from an answer
    // carrying an error.
    std::optional<FacebookLoginResult> login;
    fb.LogInWithReadPermissions({"public_profile", "email"}, [&](const auto& r) { login = r; });
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->Error, UnavailableFacebookSdk::NotAvailable);
    EXPECT_FALSE(fb.IsLoggedIn());
    EXPECT_FALSE(fb.CurrentAccessTokenUserId().has_value());

    UnavailableAppleSignInSdk apple;
    EXPECT_FALSE(apple.IsCurrentPlatformSupported());
    auto manager = apple.CreateAuthManager();
    std::string error;
    // The Apple login only queues its error, and Update delivers it; success must never be called.
    manager->LoginWithAppleId([](const AppleCredential&) { FAIL(); },
                              [&](const AppleError& e) { error = e.LocalizedDescription; });
    EXPECT_EQ(error, ""); // only while pumped
    manager->Update();
    EXPECT_EQ(error, UnavailableAppleSignInSdk::NotAvailable);
}
