#pragma once
// The game session over the shipped design data and the shipped level, for the world
// views' tests: the views stand on the level's places, their controllers in the session.
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameTestFixture.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"

namespace Game::Testing {

class WorldViewsFixture : public GameFixture {
public:
    explicit WorldViewsFixture(const std::string& name) : GameFixture(name, ShippedDefinitions()) {}

    MiningPointView& Mine(const std::string& id) {
        MiningPointView* view = Get<MiningPointsViewController>().FindView(id);
        if (!view) throw std::runtime_error("no view of " + id);
        return *view;
    }
    // The yaw (degrees about +y) a rotation turns the forward axis to.
    static float Yaw(const glm::quat& q) {
        const glm::vec3 f = q * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

} // namespace Game::Testing
