#include "Sdk/Social/SocialSdks.h"

#include <gtest/gtest.h>

#include <fstream>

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
        user.Authenticate([&](bool ok) { result = ok; });
        EXPECT_TRUE(result);
        EXPECT_TRUE(user.IsAuthenticated());
        first = user.Id();
        EXPECT_EQ(first.size(), 32u);
    }
    DeviceIdLocalUser again(folder.Path());
    again.Authenticate({});
    EXPECT_EQ(again.Id(), first);

    // A damaged file gets a new id rather than an unusable one.
    std::ofstream(folder / DeviceIdLocalUser::FileName) << "../../etc\n";
    DeviceIdLocalUser renewed(folder.Path());
    EXPECT_EQ(renewed.DeviceId().size(), 32u);
    EXPECT_NE(renewed.DeviceId(), first);
}

TEST(UnavailableSocialSdks, ReportNotAvailableThroughTheirCallbacks) {
    UnavailableFacebookSdk fb;
    bool inited = false;
    fb.Init([&] { inited = true; }, {});
    EXPECT_TRUE(inited);
    EXPECT_TRUE(fb.IsInitialized());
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
    manager->LoginWithAppleId([](const AppleCredential&) { FAIL(); },
                              [&](const AppleError& e) { error = e.LocalizedDescription; });
    EXPECT_EQ(error, ""); // only while pumped
    manager->Update();
    EXPECT_EQ(error, UnavailableAppleSignInSdk::NotAvailable);
}
