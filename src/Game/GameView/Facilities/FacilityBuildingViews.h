#pragma once
// The fixed buildings of the level: the stock building (the centre, where ships unload),
// the two craft buildings and the passive income building. Each turns a tap into its
// callback and publishes its tutorial targets while it exists.
#include <functional>
#include <string>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Scene/GameObject.h"

namespace platform {
class ParticleSystem;
}

namespace Game {

class ScenePropsObject;

class FacilityBuildingView : public platform::Component {
public:
    // The footprint the scene environment clears around (set by the level set-up).
    ScenePropsObject* Props() const { return _props; }
    void SetProps(ScenePropsObject* props) { _props = props; }
    // The tap target (set by the level set-up; null when the level gives none).
    Game::WorldSpaceInteractive* WorldSpaceInteractive() const { return _worldSpaceInteractive; }
    void SetWorldSpaceInteractive(Game::WorldSpaceInteractive* target) { _worldSpaceInteractive = target; }
    // The tap callback; a tap on the building's target calls it.
    const std::function<void()>& OnClick() const { return _onClick; }
    void NotifyClicked() const {
        if (_onClick) _onClick();
    }

    // Removes the tutorial targets (also when the object goes).
    void Uninit();

protected:
    void InitBase(std::function<void()> onClick);
    void Bind(const std::string& transformId, const std::string& interactiveId);
    void OnDestroy() override { Uninit(); }

private:
    std::function<void()> _onClick;
    ScenePropsObject* _props = nullptr;
    Game::WorldSpaceInteractive* _worldSpaceInteractive = nullptr;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
};

class StockBuildingView : public FacilityBuildingView {
public:
    void Init(std::function<void()> onClick);
};

class CraftBuildingView : public FacilityBuildingView {
public:
    void Init(const std::string& craftUnitId, std::function<void()> onClick);
    void ShowBoostEffects(bool active);
    const std::string& CraftUnitId() const { return _craftUnitId; }
    void SetEffectsBoost(platform::ParticleSystem* effects) { _effectsBoost = effects; }
    platform::ParticleSystem* EffectsBoost() const { return _effectsBoost; }

private:
    std::string _craftUnitId;
    platform::ParticleSystem* _effectsBoost = nullptr;
};

class PassiveIncomeBuildingView : public FacilityBuildingView {
public:
    void Init(std::function<void()> onClick);
};

} // namespace Game
