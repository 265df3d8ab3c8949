#pragma once
// The screen: its size in pixels, its density, resizes, and whether the display may
// dim and sleep while the game runs. The backend reports size and density (the
// headless one keeps the phone-shaped default 540 x 960); without a video subsystem
// the sleep setting is only remembered.
#include <functional>
#include <vector>

namespace platform {

enum class SleepTimeout { SystemSetting = -2, NeverSleep = -1 };

class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // The density a screen reports when the system tells none.
    static constexpr float DefaultDpi = 160.0f;

    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }

    // Backend: the drawable size changed (listeners run when it really did).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) {
        _reportedDpi = dpi > 0.0f ? dpi : 0.0f;
        _dpi = dpi > 0.0f ? dpi : DefaultDpi;
    }
    // The density the system reported, 0 when it told none.
    static float reportedDpi() { return _reportedDpi; }
    // `listener(width, height)` after every change of size; the id removes it.
    static int AddResizeListener(std::function<void(int, int)> listener);
    static void RemoveResizeListener(int id);

    static SleepTimeout sleepTimeout() { return _sleepTimeout; }
    // NeverSleep keeps the display awake (SDL's screen saver off); SystemSetting
    // hands it back to the system.
    static void SetSleepTimeout(SleepTimeout timeout);
    // Applies the remembered setting once video is up (the SDL backend calls it).
    static void Apply();
    // Default size and density, no listeners (tests).
    static void Reset();

private:
    struct Listener {
        int id;
        std::function<void(int, int)> fn;
    };
    static inline SleepTimeout _sleepTimeout = SleepTimeout::SystemSetting;
    static inline int _width = DefaultWidth;
    static inline int _height = DefaultHeight;
    static inline float _dpi = DefaultDpi;
    static inline float _reportedDpi = DefaultDpi;
    static inline int _nextListener = 1;
    static inline std::vector<Listener> _listeners;
};

} // namespace platform
