#pragma once
// The settings assets read at start: "ApplicationSettings" (test mode, developer
// login, remote logging), "SdkSettings" (analytics switch and the SDK keys; the keys
// live only in that file, never in the program) and "BuildInfo".
#include <cstdint>
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace AppSystems {

enum class LogServerEnvironment : std::uint8_t { None = 0, Dev = 1, Prod = 2 };
const char* LogServerEnvironmentName(LogServerEnvironment environment);

struct ApplicationSettings {
    bool ShowLoginPanel = false;
    bool Testing = false;
    bool SendToLogServer = false;
    AppSystems::LogServerEnvironment LogServerEnvironment = AppSystems::LogServerEnvironment::None;
    std::string LogServerHost;
    int LogServerPort = 0;
    DRAVOLT_FIELDS(ApplicationSettings, ShowLoginPanel, Testing, SendToLogServer, LogServerEnvironment, LogServerHost,
                   LogServerPort)

    static constexpr const char* AssetName = "ApplicationSettings";
    // Raises platform::Exception when the asset is missing, JsonException when unreadable.
    static ApplicationSettings Load();
};

struct AttributionSettings {
    std::string DevKey;
    std::string AppId;
    DRAVOLT_FIELDS(AttributionSettings, DevKey, AppId)
};

struct AdMediationSettings {
    std::string SdkKey;
    std::string RewardedVideoAdId_Android;
    std::string RewardedVideoAdId_Ios;
    DRAVOLT_FIELDS(AdMediationSettings, SdkKey, RewardedVideoAdId_Android, RewardedVideoAdId_Ios)

    const std::string& RewardedVideoAdId() const { return RewardedVideoAdId_Android; }
};

struct SdkSettings {
    bool Testing = false;
    bool SendAnalytics = false;
    AttributionSettings Attribution;
    AdMediationSettings AdMediation;
    DRAVOLT_FIELDS(SdkSettings, Testing, SendAnalytics, Attribution, AdMediation)

    static constexpr const char* AssetName = "SdkSettings";
    static SdkSettings Load();
};

struct BuildInfo {
    static constexpr const char* BuildInfoPath = "BuildInfo";

    std::string BundleIdentifier = "Unknown";
    std::string BundleVersion = "Unknown";
    std::string SourceCodeVersion = "Unknown";
    std::string BuildJob = "Manual build";
    int BuildNumber = -1;
    std::vector<std::string> BuildDefines{"UNKNOWN", "UNKNOWN", "UNKNOWN"};
    std::string MilestoneCodename = "Unknown";
    // File time: 100 ns ticks since 1601-01-01 UTC; written by the build tooling.
    std::int64_t _buildTimestamp = 0;
    DRAVOLT_FIELDS(BuildInfo, BundleIdentifier, BundleVersion, SourceCodeVersion, BuildJob, BuildNumber, BuildDefines,
                   MilestoneCodename, _buildTimestamp)

    // Unix milliseconds of the build time.
    std::int64_t BuildTimestampUnixMs() const;
    void SetBuildTimestampUnixMs(std::int64_t unixMs);
    static bool IsDevelopmentBuild();

    // The asset, or the defaults above when it is missing (logged).
    static BuildInfo Load();
    std::string ToString() const;
};

} // namespace AppSystems
