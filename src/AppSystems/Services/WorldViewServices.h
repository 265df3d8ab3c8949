#pragma once
// What the game logic uses of the world view.
#include <functional>

namespace AppSystems {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    // Stops any scripted scroll and moves to the saved (or start) position; true also jumps there at once.
    virtual void SetToCurrentSettingsImmediate(bool setPositionDirectly) = 0;
    virtual void SetInteractiveClickAllowed(bool allowed) = 0;
};

// The time-skip screen distortion: onPeak is called once at 80 % of the run.
class ITimeSkipEffect {
public:
    virtual ~ITimeSkipEffect() = default;
    virtual void PlayEffect(std::function<void()> onPeak) = 0;
};

} // namespace AppSystems
