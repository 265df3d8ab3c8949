#pragma once
// The ship of a mining point: the mining point view moves and turns it; the ship only
// sets its animation's pace from the ship speed level (1 at level 1, 5 from level 51 on).
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Scene/GameObject.h"

namespace platform {
class Animator;
}

namespace Game {

class ShipView : public platform::Component {
public:
    static constexpr float MaxSpeedLevelSpan = 50.0f;
    static constexpr float MaxExtraSpeed = 4.0f;

    static float AnimationSpeedForLevel(int speedLevel);

    void Init(const std::string& miningPointId);
    void SetSpeedLevel(int speedLevel);
    platform::Animator* Animator() const { return _animator; }

private:
    std::string _miningPointId;
    platform::Animator* _animator = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

} // namespace Game
