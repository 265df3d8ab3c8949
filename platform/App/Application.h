#pragma once
// Application-wide state of the platform: the target frame rate, the user's data
// folder, pause and focus, and the quit request.
#include <string>

namespace platform {

class Application {
public:
    // Frames per second the loop is capped at; 0 or less: uncapped.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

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

    // Asks the loop to stop after the current frame.
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }

    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline bool _paused = false;
    static inline bool _focused = true;
    static inline bool _quitRequested = false;
    static inline bool _quitNotified = false;
};

} // namespace platform
