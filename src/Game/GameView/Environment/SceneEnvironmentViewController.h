#pragma once
// Decides what of the landscape is clean. At level start: a patch and a road to the
// stock building for everything the player owns (at once), the clean zone around the
// stock building (growing in), the fog ring and the camera's area. Then every unlock of
// a mining point, a facility building or the cleaning factory grows the clean land, the
// zone and the fog ring and refreshes the camera area.
// It reads the world through IEnvironmentWorld (the world views' footprints and unlock
// events); without one bound in the game scope it reads the level in the scene itself.
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Game/GameView/Environment/ScenePropsObject.h"

#include "Definitions/Common/CommonSettingsDef.h"

namespace Game {

class SceneEnvironmentView;
class CameraController;
class CameraSettingsProvider;

// What the environment reads of the world views.
class IEnvironmentWorld {
public:
    virtual ~IEnvironmentWorld() = default;
    virtual SceneEnvironmentView* EnvironmentView() = 0;
    virtual ScenePropsObject* StockBuilding() = 0;
    // The owned buildings: the stock building first, the unlocked craft buildings, the
    // passive income building when unlocked, the active upgrade part of each part group,
    // and the cleaning factory once unlocked.
    virtual void UnlockedFacilityProps(std::vector<ScenePropsObject*>& out) = 0;
    // Unlocked mining points, in the mining points' order.
    virtual void UnlockedMiningPoints(std::vector<ScenePropsObject*>& out) = 0;
    // Unlocked or available for unlock.
    virtual void ReachableMiningPoints(std::vector<ScenePropsObject*>& out) = 0;
    // The footprint of a mining point (KeyNotFoundException for an unknown id).
    virtual ScenePropsObject* MiningPoint(const std::string& id) = 0;
    virtual int UnlockedMiningPointsCount() = 0;
    // The camera area the controller refreshes (null: none).
    virtual CameraSettingsProvider* CameraSettings() = 0;
    Core::Client::GameEvent<std::string> OnMiningPointUnlocked;
    Core::Client::GameEvent<ScenePropsObject*> OnFacilityBuildingUnlocked;
    Core::Client::GameEvent<ScenePropsObject*> OnCleaningFactoryUnlocked;
};

class SceneEnvironmentViewController : public ILevelViewController {
public:
    SceneEnvironmentViewController();
    // A world and zone rows given here are used instead of the game scope's (tests, tools).
    SceneEnvironmentViewController(std::shared_ptr<IEnvironmentWorld> world,
                                   std::vector<Definitions::Common::CleanZoneProgressStepDef> zoneRows);
    ~SceneEnvironmentViewController() override;

    void Init() override;
    void Uninit() override;

    // The clean-zone radius for the unlocked mining point count: the row of the largest
    // threshold reached; with none reached the first row (warned).
    float GetRadius() const;
    static float ZoneRadius(const std::vector<Definitions::Common::CleanZoneProgressStepDef>& rows, int unlocked);

    void HandleMiningPointUnlocked(std::string miningPointId);
    void HandleFacilityBuildingUnlocked(ScenePropsObject* footprint);
    void HandleCleaningFactoryUnlocked(ScenePropsObject* footprint);

private:
    void ProcessPropsObjectUnlocked(ScenePropsObject& footprint);
    void UpdateFogOfWar();
    void RefreshCamera();

    std::shared_ptr<IEnvironmentWorld> _world;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    std::vector<Definitions::Common::CleanZoneProgressStepDef> _zoneRows;
    CameraController* _cameraController = nullptr;
    SceneEnvironmentView* _environmentView = nullptr;
    ScenePropsObject* _mainBuilding = nullptr;
    std::vector<ScenePropsObject*> _scratch;
};

} // namespace Game
