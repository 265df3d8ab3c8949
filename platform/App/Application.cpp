#include "App/Application.h"

#include <cstdlib>
#include <filesystem>

#include "Log/Log.h"
#include "Scene/SceneRegistry.h"
#include "Storage/DevicePreferences.h"

namespace platform {
namespace {

std::string& DataPathOverride() {
    static std::string path;
    return path;
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::string Application::persistentDataPath() {
    namespace fs = std::filesystem;
    fs::path path;
    if (!DataPathOverride().empty()) {
        path = DataPathOverride();
    } else if (auto env = EnvOrEmpty("DRAVOLT_DATA_DIR"); !env.empty()) {
        path = env;
    } else if (auto xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        path = fs::path(xdg) / "dravolt";
    } else if (auto home = EnvOrEmpty("HOME"); !home.empty()) {
        path = fs::path(home) / ".local" / "share" / "dravolt";
    } else {
        path = fs::current_path() / "dravolt-data";
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::ForContext("Application").Warning("Can't create the data folder {path}: {error}", path.string(), ec.message());
    return path.string();
}

void Application::SetDataPath(const std::string& folder) { DataPathOverride() = folder; }

void Application::NotifyPause(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    SceneRegistry::Get().BroadcastPause(paused);
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    SceneRegistry::Get().BroadcastFocus(focused);
}

void Application::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    SceneRegistry::Get().BroadcastQuit();
    DevicePreferences::SaveIfOpen();
}

void Application::Reset() {
    _targetFrameRate = -1;
    _paused = false;
    _focused = true;
    _quitRequested = false;
    _quitNotified = false;
}

} // namespace platform
