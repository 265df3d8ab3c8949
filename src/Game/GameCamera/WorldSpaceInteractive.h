#pragma once
// The usual tap target: a component beside a collider on a tap-target layer that calls
// back the view owning it, with the hit point or without.
//   target->Init([this](glm::vec3 p) { OnTapped(p); });   // or Init([this] { Open(); })
// Priorities are scene settings (the level's Priority of the object's marker).
#include <functional>

#include "Game/GameCamera/IWorldSpaceInteractive.h"
#include "Scene/GameObject.h"

namespace Game {

class WorldSpaceInteractive : public platform::Component, public IWorldSpaceInteractive {
public:
    WorldSpaceInteractive() = default;
    explicit WorldSpaceInteractive(int priority) : _priority(priority) {}

    void Init(std::function<void(const glm::vec3&)> onClickWithPoint);
    void Init(std::function<void()> onClick);

    platform::Transform& Transform() const override { return transform(); }
    int Priority() const override { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    void NotifyClicked(const glm::vec3& point) override;
    bool AcceptsTap() const override { return _usePoint ? static_cast<bool>(_onClickWithPoint) : static_cast<bool>(_onClick); }

private:
    int _priority = 0;
    std::function<void(const glm::vec3&)> _onClickWithPoint;
    std::function<void()> _onClick;
    bool _usePoint = false;
};

// Marks an interface widget that sits over the world and lets touches through to it
// (the scene-object tag "OnSceneWidget").
class OnSceneWidgetTag : public platform::Component {
public:
    static constexpr const char* TagOnSceneWidgets = "OnSceneWidget";
};

} // namespace Game
