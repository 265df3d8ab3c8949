#pragma once
// The robot that brings a VIP offer: a world figure of the offer's robot template with a
// tap target ("TapTarget", a box on the interactive layer over the model's collider box).
// Hiding the tap target's object makes the robot untappable while it stays in view.
#include <functional>
#include <string>

#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Scene/GameObject.h"

namespace Game {

class VipOfferRobotView : public platform::Component {
public:
    // A new robot of that template at the scene's root.
    static VipOfferRobotView* Create(const Core::Client::ResourceManager* resources, const std::string& templateName);

    // Hands the click to the tap target and makes it interactable.
    void Init(std::function<void()> onClick);
    void SetInteractable(bool interactable);
    WorldSpaceInteractive* TapTarget() const { return _worldSpaceInteractive; }

    WorldSpaceInteractive* _worldSpaceInteractive = nullptr;
};

} // namespace Game
