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

private:
    static inline SleepTimeout _sleepTimeout = SleepTimeout::SystemSetting;
};

} // namespace platform
