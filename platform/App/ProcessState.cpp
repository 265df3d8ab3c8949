/*
 * Returns the process to a fresh state: the callbacks added here run first, newest to oldest,
 * while the platform state they may rely on still stands, and then the platform's own parts are
 * reset in a fixed order.
 */
#include "App/ProcessState.h"

#include <utility>
#include <vector>

#include "App/FrameLoop.h"
#include "Assets/Assets.h"
#include "Assets/Templates.h"
#include "Display/FrameCapture.h"
#include "Log/Log.h"
#include "Sdk/SdkServices.h"
#include "Storage/DevicePreferences.h"

namespace platform {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}

} // namespace

void ProcessState::AddReset(const std::string& key, std::function<void()> reset) {
    // The first reset under a key wins; a later one is dropped, even if its function differs.
    for (const auto& entry : Resets())
        if (entry.first == key) return;
    Resets().emplace_back(key, std::move(reset));
}

void ProcessState::Reset() {
    const auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) it->second();
    FrameLoop::Reset();
    FrameCapture::Reset();
    sdk::SdkServices::Reset();
    Assets::Reset();
    Templates::Reset();
    DevicePreferences::Close();
    // The log goes last, so whatever the steps above write still meets it as it was set up.
    Log::Reset();
}

} // namespace platform
