/*
 * Paces the ship's animation by its speed level; Init has to find the animator before
 * SetSpeedLevel has an effect.
 */
#include "Game/GameView/MiningPoints/ShipView.h"

#include <algorithm>

#include "Animation/Animator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

float ShipView::AnimationSpeedForLevel(int speedLevel) {
    // Level 26 gives 25 / 50 = 0.5 and so a speed of 3; the clamp keeps level 0 at speed 1.
    const float share = std::clamp((static_cast<float>(speedLevel) - 1.0f) / MaxSpeedLevelSpan, 0.0f, 1.0f);
    return 1.0f + MaxExtraSpeed * share;
}

void ShipView::Init(const std::string& miningPointId) {
    AppSystems::DependencyScope::Inject(*this);
    _miningPointId = miningPointId;
    _animator = gameObject().GetComponentInChildren<platform::Animator>();
}

void ShipView::SetSpeedLevel(int speedLevel) {
    if (_animator) _animator->SetSpeed(AnimationSpeedForLevel(speedLevel));
}

} // namespace Game
