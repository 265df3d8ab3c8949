#pragma once
// A tap target in the world: the camera routes a drag-free tap to the target with the
// highest Priority among those its ray hits (equal priorities: the ray's order).
// A target that would do nothing with a tap (AcceptsTap false, e.g. a figure given no
// callback) is passed over, so it never swallows a tap meant for what lies behind it.
#include <glm/glm.hpp>

namespace platform {
class Transform;
}

namespace Game {

class IWorldSpaceInteractive {
public:
    virtual ~IWorldSpaceInteractive() = default;
    virtual platform::Transform& Transform() const = 0;
    virtual int Priority() const = 0;
    // The world point where the tap's ray hit this target's collider.
    virtual void NotifyClicked(const glm::vec3& point) = 0;
    virtual bool AcceptsTap() const { return true; }
};

} // namespace Game
