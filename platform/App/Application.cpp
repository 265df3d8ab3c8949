/*
 * Keeps the process-wide application state and passes platform events on to registered listeners.
 * The Notify methods are the way in: pause and focus forward changes only, and quit is forwarded
 * once until Reset. A quit signal merely sets a flag, which quitRequested combines with the
 * program's own request. Language and data folder are worked out on each call, with an override
 * ahead of the environment.
 */
#include "App/Application.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include <signal.h>

#include "Log/Log.h"

namespace platform {
namespace {

std::string& DataPathOverride() {
    static std::string path;
    return path;
}

// getenv returns null for an unset variable, which std::string must not be given. Unset and empty
// variables look the same to callers.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string& SystemLanguageOverride() {
    static std::string language;
    return language;
}

template <class F>
struct Listeners {
    // Ids are not reused, even after Reset, which empties the list but leaves this counter. An old
    // id therefore can't remove a newer listener.
    int nextId = 1;
    std::vector<std::pair<int, F>> list;
    int Add(F f) {
        list.emplace_back(nextId, std::move(f));
        return nextId++;
    }
    void Remove(int id) {
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
    }
};

Listeners<std::function<void()>>& LowMemoryListeners() {
    static Listeners<std::function<void()>> listeners;
    return listeners;
}

// Set by the signal handler only: async-signal-safe.
volatile std::sig_atomic_t g_quitSignal = 0;

// Does nothing but store the flag, since little else is allowed inside a signal handler. The quit
// happens when someone polls quitRequested.
void OnQuitSignal(int) { g_quitSignal = 1; }

Listeners<Application::LogMessageCallback>& LogMessageListeners() {
    static Listeners<Application::LogMessageCallback> listeners;
    return listeners;
}

// Ordered by key, so listeners run from the lowest order to the highest. There is one per order,
// and setting the same order again replaces it.
std::map<int, Application::LifecycleListener>& LifecycleListeners() {
    static std::map<int, Application::LifecycleListener> listeners;
    return listeners;
}

} // namespace

void Application::SetLifecycleListener(int order, LifecycleListener listener) { LifecycleListeners()[order] = std::move(listener); }

std::string Application::systemLanguage() {
    if (!SystemLanguageOverride().empty()) return SystemLanguageOverride();
    std::string locale;
    // The first variable that isn't empty decides, even if its language turns out to be unknown.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = EnvOrEmpty(name);
        if (!locale.empty()) break;
    }
    std::string code;
    // Keeps the leading letters in lower case: "ru_RU.UTF-8" gives "ru" and "C.UTF-8" gives "c".
    // With no locale set the code stays empty and the result is "Unknown".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> names{
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},    {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"}, {"pt", "Portuguese"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"},
        {"uk", "Ukrainian"}, {"pl", "Polish"}, {"tr", "Turkish"},   {"nl", "Dutch"},   {"c", "English"},
        {"posix", "English"}};
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

// An empty string removes the override, and the environment decides again.
void Application::SetSystemLanguage(const std::string& language) { SystemLanguageOverride() = language; }

int Application::AddLowMemoryListener(std::function<void()> listener) { return LowMemoryListeners().Add(std::move(listener)); }
void Application::RemoveLowMemoryListener(int id) { LowMemoryListeners().Remove(id); }
void Application::NotifyLowMemory() {
    // Works on a copy, so a listener may add or remove listeners while it runs. One removed during
    // the round is still called in it.
    auto snapshot = LowMemoryListeners().list;
    for (auto& [id, listener] : snapshot) listener();
}

int Application::AddLogMessageListener(LogMessageCallback listener) { return LogMessageListeners().Add(std::move(listener)); }
void Application::RemoveLogMessageListener(int id) { LogMessageListeners().Remove(id); }
void Application::NotifyLogMessage(const std::string& condition, const std::string& stackTrace, LogType type) {
    auto snapshot = LogMessageListeners().list;
    for (auto& [id, listener] : snapshot) listener(condition, stackTrace, type);
}

// The first source that is set wins: the override, DRAVOLT_DATA_DIR, XDG_DATA_HOME, HOME, then the
// working directory. A relative XDG_DATA_HOME is passed over.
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
    // The error_code form doesn't throw on a file system error. A failure is logged and the path
    // is returned all the same, so callers can't take the folder's existence for granted.
    fs::create_directories(path, ec);
    if (ec) Log::ForContext("Application").Warning("Can't create the data folder {path}: {error}", path.string(), ec.message());
    return path.string();
}

void Application::SetDataPath(const std::string& folder) { DataPathOverride() = folder; }

void Application::NotifyPause(bool paused) {
    if (_paused == paused) return;
    // Stored before the listeners run, so one that reads the state sees the new value.
    _paused = paused;
    for (const auto& [order, listener] : LifecycleListeners())
        if (listener.pause) listener.pause(paused);
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    for (const auto& [order, listener] : LifecycleListeners())
        if (listener.focus) listener.focus(focused);
}

bool Application::quitRequested() { return _quitRequested || g_quitSignal != 0; }

void Application::InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are resumed where the system supports it, instead of
    // failing with EINTR. Once installed, SIGINT and SIGTERM no longer end the process by
    // themselves.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM})
        if (sigaction(number, &action, nullptr) != 0)
            Log::ForContext("Application").Warning("Can't handle signal {signal}", number);
}

void Application::NotifyQuit() {
    if (_quitNotified) return;
    // Set first, so a listener that calls NotifyQuit again doesn't start a second round.
    _quitNotified = true;
    for (const auto& [order, listener] : LifecycleListeners())
        if (listener.quit) listener.quit();
}

// Lifecycle listeners and the data path override are left as they are; the low memory and log
// listeners are dropped.
void Application::Reset() {
    _targetFrameRate = -1;
    _frameCapSuspended = false;
    _paused = false;
    _focused = true;
    _quitRequested = false;
    _quitNotified = false;
    _exitCode = 0;
    g_quitSignal = 0;
    SystemLanguageOverride().clear();
    LowMemoryListeners().list.clear();
    LogMessageListeners().list.clear();
}

} // namespace platform
