#pragma once
// The world view of one mining point: the mine (one of its looks), a ship shuttling
// between the mine and the stock building at the saved ship progress, the figure of the
// manager employed there, the billboard and the upgrade and boost effects. The view only
// shows the mining point logic's state; it is active exactly while the point is unlocked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/MiningPoints/MiningPointBillboardView.h"
#include "Game/GameView/MiningPoints/ShipView.h"
#include "Scene/GameObject.h"

namespace platform {
class ParticleSystem;
}

namespace Game {

class ManagerView;

class MiningPointView : public platform::Component {
public:
    // The ship turns round and stops this far from either end of its path.
    static constexpr float ShipEndOffset = 3.0f;
    // A burst of upgrades restarts the effect at most this often.
    static constexpr float UpgradeEffectRestartAfter = 0.4f;

    // The scene settings, given by the level set-up before Init.
    struct Settings {
        std::string MiningPointId;
        int MineVisualId = 0;
        std::vector<platform::GameObject*> MineVisuals;
        platform::ParticleSystem* EffectsUpgrade = nullptr;
        platform::ParticleSystem* EffectsBoost = nullptr;
        platform::ParticleSystem* EffectsBoostSingle = nullptr;
        platform::Transform* ContainerManagerPoints = nullptr;
        MiningPointBillboardView* BillboardView = nullptr;
        Game::WorldSpaceInteractive* WorldSpaceInteractive = nullptr;
    };
    void Setup(Settings settings) { _settings = std::move(settings); }

    void Init(std::function<void()> onClick);
    // Drops the subscriptions, the ship routine and the tutorial targets (before the logic goes).
    void Uninit();
    void UpdateView();
    // Where the ship is for the saved progress: from 3 units short of the stock building
    // (progress 0) to 3 units out from the mine (1) and back (2).
    glm::vec3 GetShipPosition() const;
    static glm::vec3 ShipPositionAt(float progress, const glm::vec3& unload, const glm::vec3& load);
    const std::string& Id() const { return _settings.MiningPointId; }
    // The tap target (null when the level gives none).
    Game::WorldSpaceInteractive* WorldSpaceInteractive() const { return _settings.WorldSpaceInteractive; }
    // Only valid while the point is unlocked (null otherwise).
    Game::MiningPointLogic* MiningPointLogic() const;

    ShipView* Ship() const { return _shipView; }
    ManagerView* CurrentManagerView() const { return _currentManagerView; }
    const std::string& CurrentManagerId() const { return _currentManagerId; }
    MiningPointBillboardView* BillboardView() const { return _settings.BillboardView; }
    glm::vec3 LoadPosition() const { return _miningPointLoadPosition; }
    glm::vec3 UnloadPosition() const { return _miningPointUnloadPosition; }
    const std::function<void()>& OnClick() const { return _onClick; }

protected:
    void OnDestroy() override;

private:
    Core::Client::Routine UpdateShip();
    void SubscribeToUnlockedPoint();
    void HandleMiningPointUnlocked(std::string miningPointId);
    void HandleStatUpgraded();
    void HandleBoosterUsed();
    void HandleBoosterExpired();
    void UpdateOrCreateManagerView(bool showPurchaseEffect);
    void BindTutorialTargets();
    bool IsUnlocked() const;

    Settings _settings;
    std::function<void()> _onClick;
    glm::vec3 _miningPointLoadPosition{0.0f};
    glm::vec3 _miningPointUnloadPosition{0.0f};
    glm::quat _rotationHeadToLoad{1, 0, 0, 0};
    glm::quat _rotationHeadToUnload{1, 0, 0, 0};
    ShipView* _shipView = nullptr;
    platform::GameObjectRef _shipObject;
    std::string _currentManagerId;
    ManagerView* _currentManagerView = nullptr;
    platform::GameObjectRef _currentManagerObject;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
    Core::Client::ResourceManager* _resourceManager = nullptr;

    AppSystems::GameContext* _gameContext = nullptr;
    MiningPointsLogicManager* _miningPointsLogic = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    FacilityBuildingsViewController* _facilityBuildingsViewController = nullptr;
    ManagersLogicManager* _managersLogic = nullptr;
    BoostersLogicManager* _boostersLogic = nullptr;
    DRAVOLT_INJECT(_gameContext, _miningPointsLogic, _subscribeAggregator, _processAggregator,
                   _facilityBuildingsViewController, _managersLogic, _boostersLogic)
};

} // namespace Game
