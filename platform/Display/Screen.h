#pragma once
// Whether the display may dim and sleep while the game runs. Without a video
// subsystem (headless) the setting is only remembered.
namespace platform {

enum class SleepTimeout { SystemSetting = -2, NeverSleep = -1 };

class Screen {
public:
    static SleepTimeout sleepTimeout() { return _sleepTimeout; }
    // NeverSleep keeps the display awake (SDL's screen saver off); SystemSetting
    // hands it back to the system.
    static void SetSleepTimeout(SleepTimeout timeout);
    // Applies the remembered setting once video is up (the SDL backend calls it).
    static void Apply();

    // The drawable size in pixels and the density. Headless runs keep what tests set
    // (by default the reference portrait 1080x1920 at 300 dpi); the window backend
    // sets them when the window opens or changes size.
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline SleepTimeout _sleepTimeout = SleepTimeout::SystemSetting;
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 300.0f;
};

} // namespace platform
