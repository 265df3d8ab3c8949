/*
 * Turns unlock events and the state of the world into calls on the environment view. Init finds
 * its collaborators, clears the ground around what is already owned, and then subscribes to
 * further unlocks, which all end in ProcessPropsObjectUnlocked. Both paths finish by widening the
 * clean zone, recomputing the fog and refreshing the camera. The view and the stock building are
 * borrowed pointers obtained from the world and dropped together with it in Uninit.
 */
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/Environment/SceneEnvironmentLevel.h"
#include "Game/GameView/Environment/SceneEnvironmentView.h"
#include "Log/Log.h"

namespace Game {
namespace {

// Created on first use, so it does not depend on the order in which static objects of different
// files are set up.
const platform::Logger& L() {
    static const platform::Logger log = platform::Log::ForContext("SceneEnvironmentViewController");
    return log;
}

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

} // namespace

SceneEnvironmentViewController::SceneEnvironmentViewController() = default;
// A world or rows passed in here take precedence, because Init looks up only what is still empty.
SceneEnvironmentViewController::SceneEnvironmentViewController(
    std::shared_ptr<IEnvironmentWorld> world, std::vector<Definitions::Common::CleanZoneProgressStepDef> zoneRows)
    : _world(std::move(world)), _zoneRows(std::move(zoneRows)) {}
SceneEnvironmentViewController::~SceneEnvironmentViewController() = default;

// Searches from the back for the first row whose station count has been reached, so the rows must
// be in ascending order. With rows (0, 10), (3, 15) and (6, 20), four unlocked points give 15. A
// count below all rows falls back to the first one with a warning, and an empty table throws.
float SceneEnvironmentViewController::ZoneRadius(const std::vector<Definitions::Common::CleanZoneProgressStepDef>& rows,
                                                 int unlocked) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->StationsCount <= unlocked) return it->ZoneRadius;
    if (rows.empty()) throw platform::InvalidOperationException("The clean zone has no radius rows");
    L().Warning("No clean zone row for {count} mining points; the first row is used", unlocked);
    return rows.front().ZoneRadius;
}

float SceneEnvironmentViewController::GetRadius() const {
    return ZoneRadius(_zoneRows, _world ? _world->UnlockedMiningPointsCount() : 0);
}

void SceneEnvironmentViewController::Init() {
    const auto& scope = AppSystems::DependencyScope::Game();
    if (scope) {
        // A registered world wins; the one built from the scene is the fallback.
        if (!_world) _world = scope->TryResolve<IEnvironmentWorld>();
        if (!_world) _world = LevelEnvironmentWorld::FromScene(*scope);
        if (auto context = scope->TryResolve<AppSystems::GameContext>();
            _zoneRows.empty() && context && context->Defs && context->Defs->Common)
            _zoneRows = context->Defs->Common->CleanZoneProgress.AvailableStationsToZoneRadius;
        if (auto camera = scope->TryResolve<CameraController>()) _cameraController = camera.get();
        _subscribeAggregator = scope->TryResolve<AppSystems::GameSubscribeAggregator>();
    }
    // The fallback lets the subscriptions below go ahead without a null check.
    if (!_subscribeAggregator) _subscribeAggregator = std::make_shared<AppSystems::GameSubscribeAggregator>();
    if (!_world) {
        L().Information("No scene environment in this scene");
        return;
    }
    _environmentView = _world->EnvironmentView();
    _mainBuilding = _world->StockBuilding();
    if (!_environmentView || !_mainBuilding) {
        L().Information("No scene environment in this scene");
        // Dropping the world makes a half-found environment look the same as none, and no event is
        // subscribed to.
        _world.reset();
        return;
    }
    // Must precede the clearing calls, which need the mesh table it builds.
    _environmentView->Init();

    // What is owned already appears at once; the zone's clean props grow in.
    const glm::vec3 stock = _mainBuilding->Position();
    // Cleared once for both calls, which add to the same list. UpdateFogOfWar reuses this buffer,
    // so its contents do not outlast this loop.
    _scratch.clear();
    _world->UnlockedFacilityProps(_scratch);
    _world->UnlockedMiningPoints(_scratch);
    for (ScenePropsObject* p : _scratch) {
        if (!p) continue;
        _environmentView->ClearCircleInstantly(p->Position(), p->Radius());
        // The strip is no wider than the smaller of the two footprints it joins: radii 3 and 5
        // give a half width of 3.
        _environmentView->ClearLineInstantly(p->Position(), stock, std::min(p->Radius(), _mainBuilding->Radius()));
    }
    _environmentView->ClearCircle(stock, GetRadius());
    UpdateFogOfWar();
    RefreshCamera();

    // Subscribing comes last, so that no unlock is handled before the view is ready and the owned
    // area is laid out.
    _subscribeAggregator->ListenGameEvent(_world->OnMiningPointUnlocked, this,
                                          &SceneEnvironmentViewController::HandleMiningPointUnlocked);
    _subscribeAggregator->ListenGameEvent(_world->OnFacilityBuildingUnlocked, this,
                                          &SceneEnvironmentViewController::HandleFacilityBuildingUnlocked);
    _subscribeAggregator->ListenGameEvent(_world->OnCleaningFactoryUnlocked, this,
                                          &SceneEnvironmentViewController::HandleCleaningFactoryUnlocked);
}

void SceneEnvironmentViewController::Uninit() {
    // Subscriptions go first, since the handlers use the pointers that are dropped below.
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    _world.reset();
    _environmentView = nullptr;
    _mainBuilding = nullptr;
}

void SceneEnvironmentViewController::HandleMiningPointUnlocked(std::string miningPointId) {
    // Without a world, or when the world returns no footprint for the id, the event is ignored.
    if (ScenePropsObject* p = _world ? _world->MiningPoint(miningPointId) : nullptr) ProcessPropsObjectUnlocked(*p);
}

void SceneEnvironmentViewController::HandleFacilityBuildingUnlocked(ScenePropsObject* footprint) {
    if (footprint) ProcessPropsObjectUnlocked(*footprint);
}

void SceneEnvironmentViewController::HandleCleaningFactoryUnlocked(ScenePropsObject* footprint) {
    if (footprint) ProcessPropsObjectUnlocked(*footprint);
}

void SceneEnvironmentViewController::ProcessPropsObjectUnlocked(ScenePropsObject& p) {
    if (!_environmentView || !_mainBuilding) return;
    const glm::vec3 stock = _mainBuilding->Position();
    _environmentView->ShowCreateEffect(p.Position());
    _environmentView->ClearCircle(p.Position(), p.Radius());
    // The strip ends at the stock building, and ClearLine grows it from that end.
    _environmentView->ClearLine(p.Position(), stock, std::min(p.Radius(), _mainBuilding->Radius()));
    // The radius is worked out again because the unlocked count may have reached the next row. The
    // new disc is laid over the earlier ones, also when the radius is unchanged.
    _environmentView->ClearCircle(stock, GetRadius());
    UpdateFogOfWar();
    RefreshCamera();
}

// Fits the fog to the farthest facility or mining point that can be reached, not just to what is
// owned. Needs the world, the view and the stock building to be set; its callers make sure of
// that.
void SceneEnvironmentViewController::UpdateFogOfWar() {
    _scratch.clear();
    _world->UnlockedFacilityProps(_scratch);
    _world->ReachableMiningPoints(_scratch);
    const glm::vec2 center = Flat(_mainBuilding->Position());
    std::vector<glm::vec2> points;
    points.reserve(_scratch.size() + 1);
    points.push_back(center);  // the stock building is always in the list
    // Stays 0 when there is nothing besides the stock building; SetupFogOfWar then applies its own
    // minimum size.
    float reach = 0.0f;
    for (ScenePropsObject* p : _scratch) {
        if (!p) continue;
        points.push_back(Flat(p->Position()));
        reach = std::max(reach, glm::distance(center, points.back()));
    }
    _environmentView->SetupFogOfWar(center, reach, points);
}

void SceneEnvironmentViewController::RefreshCamera() {
    if (!_cameraController) return;
    // If the world has no settings provider, the camera keeps the data it has.
    if (CameraSettingsProvider* provider = _world->CameraSettings()) _cameraController->SetData(provider);
}

} // namespace Game
