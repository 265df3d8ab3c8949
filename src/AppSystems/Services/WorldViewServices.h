#pragma once
// What the game logic uses of the world view.
#include <functional>

#include <glm/vec3.hpp>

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

// The scene's cleaning points as the cleaning logic sees them; the cleaning view
// controller answers (bound under this interface in the level view scope).
class ICleaningPointsWorld {
public:
    virtual ~ICleaningPointsWorld() = default;
    // Point views, indexed 0 .. count - 1.
    virtual int CleaningPointsCount() const = 0;
    virtual glm::vec3 CleaningPointPosition(int index) const = 0;
    // The point may get dirty outside the clean zone.
    virtual bool CleaningPointAlwaysAvailable(int index) const = 0;
    // The stock building's position, the centre of the clean zone.
    virtual glm::vec3 MainBuildingPosition() const = 0;
    virtual float CleanZoneRadius() const = 0;
};

} // namespace AppSystems
