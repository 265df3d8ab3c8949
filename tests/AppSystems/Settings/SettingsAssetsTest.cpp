/*
 * Loads the settings assets and checks that the values the program depends on are filled in, then
 * checks the text and time conversion of a default BuildInfo.
 */
#include <gtest/gtest.h>

#include "AppSystems/Settings/ApplicationSettings.h"
#include "Assets/TextResources.h"

using namespace AppSystems;

TEST(SettingsAssetsTest, ShippedAssetsReadWithTheirFieldLists) {
    ApplicationSettings app = ApplicationSettings::Load();
    EXPECT_FALSE(app.SendToLogServer);
    SdkSettings sdk = SdkSettings::Load();
    EXPECT_FALSE(sdk.SendAnalytics);
    // Comparing addresses shows that the accessor returns the Android field itself, not a copy or
    // the iOS one.
    EXPECT_EQ(&sdk.AdMediation.RewardedVideoAdId(), &sdk.AdMediation.RewardedVideoAdId_Android);
    // The desktop ad service refuses to start without a key and loads no empty unit.
    EXPECT_FALSE(sdk.AdMediation.SdkKey.empty());
    EXPECT_FALSE(sdk.AdMediation.RewardedVideoAdId_Android.empty());
    EXPECT_FALSE(sdk.AdMediation.RewardedVideoAdId_Ios.empty());
    EXPECT_NE(BuildInfo::Load().BundleIdentifier, "");
}

TEST(SettingsAssetsTest, BuildInfoTextAndFileTime) {
    BuildInfo info;
    EXPECT_EQ(info.ToString(), std::string("BundleIdentifier: Unknown\nBundleVersion: Unknown\nSourceCodeVersion: Unknown\n"
                                           "BuildJob: Manual build\nIsDevelopmentBuild: ") +
                                   (BuildInfo::IsDevelopmentBuild() ? "True" : "False") +
                                   "\nBuildNumber: -1\nBuildDefines: UNKNOWN, UNKNOWN, UNKNOWN\nMilestoneCodename: Unknown");
    info.SetBuildTimestampUnixMs(1714568523000);
    // Windows file time counts 100 ns steps from 1601, so this is (1714568523 + 11644473600)
    // seconds times 10,000,000.
    EXPECT_EQ(info._buildTimestamp, 133590421230000000LL);
    EXPECT_EQ(info.BuildTimestampUnixMs(), 1714568523000);
}
