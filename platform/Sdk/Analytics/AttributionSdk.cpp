/*
 * Records analytics events by appending them to a local file, one JSON object per line. SendEvent
 * stamps the event with the clock, builds the text and appends it under the mutex; it does so
 * whether or not StartSdk has run, as the debug and started flags are merely kept as state.
 */
#include "Sdk/Analytics/AttributionSdk.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Log/Log.h"

namespace platform::sdk {

namespace {
const Logger& SdkLog() {
    static const Logger log = Log::ForContext("JsonLinesAttributionSdk");
    return log;
}
std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

// An empty clock falls back to the system clock, so _clock can be called without a check.
JsonLinesAttributionSdk::JsonLinesAttributionSdk(std::string folder, Clock clock)
    : _path((std::filesystem::path(folder) / FileName).string()), _clock(clock ? std::move(clock) : Clock(SystemNowMs)) {}

void JsonLinesAttributionSdk::SetIsDebug(bool debug) {
    std::lock_guard lock(_mutex);
    _debug = debug;
}

void JsonLinesAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId) {
    std::lock_guard lock(_mutex);
    _appId = appId;
    // The key is a secret: only whether one was given is told.
    SdkLog().Debug("Attribution initialized for app {appId}, key given: {hasKey}, debug {debug}", appId,
                   !devKey.empty(), _debug);
}

void JsonLinesAttributionSdk::StartSdk() {
    std::lock_guard lock(_mutex);
    _started = true;
}

bool JsonLinesAttributionSdk::Started() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void JsonLinesAttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json line;
    // The line is built before the mutex is taken, so the lock covers little more than the file
    // append, which keeps lines from different threads whole.
    line["Time"] = _clock();
    line["Name"] = name;
    line["Values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) line["Values"][k] = v;
    // Invalid UTF-8 in a value must not throw out of an analytics call.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(_mutex);
    // Opened anew for each event and closed on return, so no file handle is held between events.
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (!out) SdkLog().Warning("Could not append the event {name} to {path}", name, _path);
}

} // namespace platform::sdk
