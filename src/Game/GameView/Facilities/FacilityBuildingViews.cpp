/*
 * Connects the fixed buildings' tap targets and tutorial ids to the rest of the game. Each Init
 * runs InitBase first, because that stores the callback and looks up the tutorial aggregator Bind
 * needs. Without an aggregator Bind does nothing, and taps still work.
 */
#include "Game/GameView/Facilities/FacilityBuildingViews.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Particles/ParticleSystem.h"

namespace Game {

void FacilityBuildingView::InitBase(std::function<void()> onClick) {
    _onClick = std::move(onClick);
    if (_worldSpaceInteractive) _worldSpaceInteractive->Init([this] { NotifyClicked(); });
    _hardTutorialAggregator = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::HardTutorialAggregator>().get();
}

void FacilityBuildingView::Bind(const std::string& transformId, const std::string& interactiveId) {
    if (!_hardTutorialAggregator) return;
    if (!transformId.empty()) _hardTutorialAggregator->Bind(this, &transform(), transformId);
    if (!interactiveId.empty() && _worldSpaceInteractive)
        _hardTutorialAggregator->Bind(this, static_cast<IWorldSpaceInteractive*>(_worldSpaceInteractive), interactiveId);
}

void FacilityBuildingView::Uninit() {
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
    // Forgetting the aggregator makes a second call harmless, for example when the controller's
    // Uninit is followed by OnDestroy.
    _hardTutorialAggregator = nullptr;
}

void StockBuildingView::Init(std::function<void()> onClick) {
    InitBase(std::move(onClick));
    Bind("Transform_Facility_Stock", "Interactive_FacilityStock");
}

void CraftBuildingView::Init(const std::string& craftUnitId, std::function<void()> onClick) {
    _craftUnitId = craftUnitId;
    InitBase(std::move(onClick));
    // An empty id skips that half of Bind, so this unit publishes a tap target but no transform.
    if (craftUnitId == "CraftUnitMaterials") Bind("", "Interactive_CraftUnitMaterials");
}

void CraftBuildingView::ShowBoostEffects(bool active) {
    if (!_effectsBoost) return;
    // Repeated booster events must not call Play again on an effect that is already running.
    if (active && !_effectsBoost->isPlaying()) _effectsBoost->Play();
    if (!active) _effectsBoost->Stop();
}

void PassiveIncomeBuildingView::Init(std::function<void()> onClick) {
    InitBase(std::move(onClick));
    Bind("Transform_GoldenMine", "Interactive_GoldenMine");
}

} // namespace Game
