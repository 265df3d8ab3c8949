#pragma once
// Application-wide state of the platform: the target frame rate, the user's data
// folder, pause and focus, and the quit request.
#include <functional>
#include <string>

namespace platform {

// The kind of a message the platform logs itself (an error escaping a callback is Exception).
enum class LogType { Error, Assert, Warning, Log, Exception };

class Application {
public:
    // Frames per second the loop is capped at; 0 or less: uncapped.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // While set, frames run back to back whatever the target, which stays as it is (the
    // loading pipeline: its frames carry loading work, and a cap would only add sleep).
    static bool frameCapSuspended() { return _frameCapSuspended; }
    static void SetFrameCapSuspended(bool suspended) { _frameCapSuspended = suspended; }

    // The folder of the player's files: the one set by SetDataPath (the command line),
    // else $DRAVOLT_DATA_DIR, else $XDG_DATA_HOME/dravolt, else ~/.local/share/dravolt.
    // Created when first asked for.
    static std::string persistentDataPath();
    static void SetDataPath(const std::string& folder);

    static bool isPaused() { return _paused; }
    static bool isFocused() { return _focused; }
    // Notifications from the backend; each reaches every active component.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Tells components that the application quits (once) and saves the device preferences.
    static void NotifyQuit();
    // What hears the notifications beyond this class: the scene (every component) and the
    // preferences store (saves on quit) set theirs when they are first made, so that this
    // class knows neither. Called by ascending order; one per order; Reset keeps them.
    struct LifecycleListener {
        std::function<void(bool paused)> pause;
        std::function<void(bool focused)> focus;
        std::function<void()> quit;
    };
    static constexpr int SceneListenerOrder = 0;
    static constexpr int PreferencesListenerOrder = 100;
    static void SetLifecycleListener(int order, LifecycleListener listener);

    // The device's language by its English name ("English", "Russian", ...; "Unknown" when
    // the locale names none we know). On the desktop it comes from LC_ALL, LC_MESSAGES or LANG.
    static std::string systemLanguage();
    static void SetSystemLanguage(const std::string& language);

    // Listeners of the low-memory notification and of the messages the platform logs
    // itself (condition, stack trace or where it happened, kind). Ids remove them.
    using LogMessageCallback = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    static int AddLowMemoryListener(std::function<void()> listener);
    static void RemoveLowMemoryListener(int id);
    static void NotifyLowMemory();
    static int AddLogMessageListener(LogMessageCallback listener);
    static void RemoveLogMessageListener(int id);
    static void NotifyLogMessage(const std::string& condition, const std::string& stackTrace, LogType type);

    // Asks the loop to stop after the current frame.
    static void Quit() { _quitRequested = true; }
    // Also true once SIGINT or SIGTERM arrived (after InstallQuitSignalHandlers).
    static bool quitRequested();
    // SIGINT and SIGTERM end the run through the normal quit: the handler only sets a
    // flag that the frame loop reads (quitRequested). Installed before SDL starts, so
    // SDL leaves them alone.
    static void InstallQuitSignalHandlers();

    // The process's exit status: 0 unless something the run needed failed (the start-up,
    // the game load); the executable returns it.
    static int exitCode() { return _exitCode; }
    static void SetExitCode(int code) { _exitCode = code; }

    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline bool _frameCapSuspended = false;
    static inline bool _paused = false;
    static inline bool _focused = true;
    static inline bool _quitRequested = false;
    static inline bool _quitNotified = false;
    static inline int _exitCode = 0;
};

} // namespace platform
