/*
 * Loads the settings assets from JSON text resources and offers helpers for build data.
 * Application and SDK settings share one loader that throws when the asset is missing, while build
 * info falls back to its defaults with a warning. Build time is stored in file time ticks and
 * converted to and from Unix milliseconds on access.
 */
#include "AppSystems/Settings/ApplicationSettings.h"

#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Json/Json.h"
#include "Log/Log.h"

namespace AppSystems {
namespace {

template <class T>
T LoadRequired(const char* name) {
    auto text = platform::TextResources::Load(name);
    if (!text) throw platform::Exception(std::string("Settings asset ") + name + " is missing");
    return platform::json::FromJson<T>(platform::json::Parse(*text));
}

// 100 ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t FileTimeEpochOffset = 116444736000000000LL;

} // namespace

const char* LogServerEnvironmentName(LogServerEnvironment environment) {
    switch (environment) {
    case LogServerEnvironment::None: return "None";
    case LogServerEnvironment::Dev: return "Dev";
    case LogServerEnvironment::Prod: return "Prod";
    }
    // Reached only by a value outside the enum, for example a number cast to it.
    return "None";
}

ApplicationSettings ApplicationSettings::Load() { return LoadRequired<ApplicationSettings>(AssetName); }
SdkSettings SdkSettings::Load() { return LoadRequired<SdkSettings>(AssetName); }

// One millisecond is 10000 ticks, so a stored 116444736000010000 gives 1. The division drops any
// part below a millisecond, while a value set from milliseconds reads back exactly.
std::int64_t BuildInfo::BuildTimestampUnixMs() const { return (_buildTimestamp - FileTimeEpochOffset) / 10000; }
void BuildInfo::SetBuildTimestampUnixMs(std::int64_t unixMs) { _buildTimestamp = unixMs * 10000 + FileTimeEpochOffset; }

// Decided when this source file is compiled, not read from the asset.
bool BuildInfo::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

BuildInfo BuildInfo::Load() {
    auto text = platform::TextResources::Load(BuildInfoPath);
    if (!text) {
        platform::Log::ForContext<BuildInfo>().Warning("Build info asset {path} is missing, using defaults", BuildInfoPath);
        return BuildInfo{};
    }
    // The defaults cover only a missing asset; a parse error in a present one reaches the caller.
    return platform::json::FromJson<BuildInfo>(platform::json::Parse(*text));
}

std::string BuildInfo::ToString() const {
    std::string defines;
    for (size_t i = 0; i < BuildDefines.size(); ++i) defines += (i ? ", " : "") + BuildDefines[i];
    return "BundleIdentifier: " + BundleIdentifier + "\n" + "BundleVersion: " + BundleVersion + "\n" +
           "SourceCodeVersion: " + SourceCodeVersion + "\n" + "BuildJob: " + BuildJob + "\n" +
           "IsDevelopmentBuild: " + (IsDevelopmentBuild() ? "True" : "False") + "\n" +
           "BuildNumber: " + std::to_string(BuildNumber) + "\n" + "BuildDefines: " + defines + "\n" +
           "MilestoneCodename: " + MilestoneCodename;
}

} // namespace AppSystems
