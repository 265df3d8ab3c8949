#pragma once
// The VIP robot's places in the game scene: where it drives in from, where it stops to
// offer, and the parking object shown while VIP offers are enabled. Data only; the game
// scene installer fills it from the level's "VipOffers" marker and its children
// "RobotStartPoint", "RobotOfferPoint" and "GoParking".
#include "Scene/GameObject.h"

namespace Game {

class VipOffersSceneInstaller : public platform::Component {
public:
    platform::Transform* RobotStartPoint = nullptr;
    platform::Transform* RobotOfferPoint = nullptr;
    platform::GameObject* GoParking = nullptr;
};

} // namespace Game
