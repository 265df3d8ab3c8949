/*
 * Registers the game scene and, once it is loaded, turns the markers of the level file into
 * working views. The scene callback loads the level only when the design data fits it, then
 * creates the installer, whose Awake reads the marked places, attaches views with their tap
 * targets and footprints, and builds the navigation mesh around those footprints. The installer
 * then registers itself in a child scope of the game, so that it can be resolved there. Without
 * level markers the scene still comes up, with no views.
 */
#include "Game/GameLevel/GameSceneInstaller.h"

#include <memory>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Log/Log.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Game/GameView/Cleaning/CleaningViews.h"
#include "Game/GameView/Environment/SceneEnvironmentLevel.h"
#include "Game/GameView/Facilities/BuildingPartsGroup.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Game/GameView/VipOffers/VipOffersSceneInstaller.h"
#include "Navigation/NavMesh.h"
#include "Particles/ParticleSystem.h"
#include "Scene/LevelDescription.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneMarker.h"

namespace Game {
namespace {

// The level is authored for the game's design data: it needs the mining points and the
// clean zone's rows. Design data without them (small test sets) plays without the level.
bool DesignDataFitsTheLevel() {
    const auto& scope = AppSystems::DependencyScope::Game();
    // A missing scope, context or definitions object ends the chain as null and counts as no fit.
    // The mining points and station rows must also be non-empty: a MiningPoints object with zero
    // entries gives false.
    const auto context = scope ? scope->TryResolve<AppSystems::GameContext>() : nullptr;
    const auto* defs = context ? context->Defs.get() : nullptr;
    const bool fits = defs && defs->MiningPoints && !defs->MiningPoints->MiningPoints.empty() && defs->Common &&
                      !defs->Common->CleanZoneProgress.AvailableStationsToZoneRadius.empty();
    if (!fits) platform::Log::ForContext("GameSceneInstaller").Information("The design data has no level's content; no level");
    return fits;
}

// The VIP parking's pad keeps the landscape's props off it.
constexpr float VipParkingFootprint = 2.2f;

// The tap target of a marked place, with the marker's priority.
WorldSpaceInteractive* TapTarget(const platform::LevelDescription::Place& place) {
    return place.object->AddComponent<WorldSpaceInteractive>(place.marker->Priority);
}

// The footprint the scene environment clears around, shared with it.
ScenePropsObject* Footprint(const platform::LevelDescription::Place& place) {
    return RequireFootprint(*place.object, place.marker->Radius);
}

// Returns null when there is no child of that name, and callers store the result as it is, so a
// view's settings may hold null for a part the level does not have.
platform::GameObject* Child(const platform::GameObject& go, const char* name) {
    platform::Transform* t = go.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

platform::ParticleSystem* EffectUnder(const platform::GameObject& go, const char* child) {
    platform::Transform* t = go.transform().Find(child);
    return t ? t->gameObject().GetComponent<platform::ParticleSystem>() : nullptr;
}

} // namespace

void GameSceneInstaller::RegisterScene() {
    platform::SceneManager::RegisterScene(SceneName, [] {
        platform::RegisterWorldSceneComponents();
        // The level must be loaded before the installer component is added, since Awake searches
        // the scene for markers and sets up no views if it finds none.
        if (platform::SceneFile::Exists(LevelSceneFile) && DesignDataFitsTheLevel()) platform::SceneFile::Load(LevelSceneFile);
        platform::GameObject::Create("GameSceneInstaller")->AddComponent<GameSceneInstaller>();
    });
}

void GameSceneInstaller::Awake() {
    if (!platform::GameObject::FindObjectsOfType<platform::SceneMarker>().empty()) SetUpLevelViews();
    // The scene object owns the component; the scope only refers to it.
    std::shared_ptr<GameSceneInstaller> self(std::shared_ptr<void>(), this);
    // The registration comes after the views are set up, so whoever resolves the installer finds
    // them filled in. The lambda captures an alias without ownership, which is usable only as long
    // as the scene object exists.
    AppSystems::DependencyScope::AddGameChildScope(
        [self](AppSystems::ContainerBuilder& builder) { builder.RegisterInstance(self); });
}

void GameSceneInstaller::SetUpLevelViews() {
    const platform::LevelDescription level = platform::LevelDescription::Read();
    for (const auto& mine : level.miningPoints) {
        MiningPointView::Settings settings;
        settings.MiningPointId = mine.marker->Id;
        settings.MineVisualId = mine.marker->Variant;
        settings.MineVisuals = mine.visuals;
        settings.EffectsUpgrade = EffectUnder(*mine.object, "EffectsUpgrade");
        settings.EffectsBoost = EffectUnder(*mine.object, "EffectsBoost");
        settings.EffectsBoostSingle = EffectUnder(*mine.object, "EffectsBoostSingle");
        // The walk points are taken to share one parent: with three points, the first one's parent
        // is passed on, not the points themselves. With none, the setting keeps its default.
        if (!mine.walkPoints.empty()) settings.ContainerManagerPoints = mine.walkPoints.front()->parent();
        if (platform::Transform* billboard = mine.object->transform().Find("Billboard"))
            settings.BillboardView = billboard->gameObject().AddComponent<MiningPointBillboardView>();
        settings.WorldSpaceInteractive = TapTarget(mine);
        Footprint(mine);
        auto* view = mine.object->AddComponent<MiningPointView>();
        view->Setup(std::move(settings));
        _miningPointViews.push_back(view);
    }
    // The stock building, the cleaning factory, the ground and the environment are used without a
    // check, so a level with markers must describe them all. Passive income buildings and VIP
    // offers are optional and tested first.
    _stockBuildingView = level.stockBuilding.object->AddComponent<Game::StockBuildingView>();
    _stockBuildingView->SetWorldSpaceInteractive(TapTarget(level.stockBuilding));
    _stockBuildingView->SetProps(Footprint(level.stockBuilding));
    for (const auto& craft : level.craftBuildings) {
        // The marker's id picks the member: CraftUnitMaterials fills the materials view, and any
        // other id fills the products view. If two buildings fall into the same group, the later
        // one replaces the earlier.
        auto* view = craft.object->AddComponent<CraftBuildingView>();
        view->SetWorldSpaceInteractive(TapTarget(craft));
        view->SetProps(Footprint(craft));
        view->SetEffectsBoost(EffectUnder(*craft.object, "EffectsBoost"));
        (craft.marker->Id == "CraftUnitMaterials" ? _craftMaterialsBuildingView : _craftProductsBuildingView) = view;
    }
    if (!level.passiveIncomeBuildings.empty()) {
        _passiveIncomeBuildingView = level.passiveIncomeBuildings.front().object->AddComponent<Game::PassiveIncomeBuildingView>();
        _passiveIncomeBuildingView->SetWorldSpaceInteractive(TapTarget(level.passiveIncomeBuildings.front()));
        _passiveIncomeBuildingView->SetProps(Footprint(level.passiveIncomeBuildings.front()));
    }
    for (const auto& group : level.partGroups) {
        for (const auto& part : group.parts) {
            const auto& settings = part.marker->Settings;
            const auto upgrade = settings.find("UpgradeId");
            const auto isDefault = settings.find("IsDefault");
            // Both settings are optional. A part with only an UpgradeId becomes a non-default part
            // with that id; one with only IsDefault set to true becomes a default part with an
            // empty id.
            part.object->AddComponent<BuildingPartView>(isDefault != settings.end() && isDefault->get<bool>(),
                                                        upgrade != settings.end() ? upgrade->get<std::string>() : std::string());
        }
        _buildingPartsGroups.push_back(group.object->AddComponent<BuildingPartsGroup>());
    }
    for (const auto& point : level.cleaningPoints) {
        CleaningPointView::Settings settings;
        settings.Index = point.marker->Index;
        settings.AlwaysAvailable = point.marker->Settings.value("AlwaysAvailable", false);
        settings.WorldSpaceInteractive = TapTarget(point);
        settings.GoDirty = Child(*point.object, "Dirty");
        settings.GoWaitForReward = Child(*point.object, "WaitForReward");
        settings.GoNotClean = Child(*point.object, "NotClean");
        auto* view = point.object->AddComponent<CleaningPointView>();
        view->Setup(settings);
        _cleaningPointViews.push_back(view);
    }
    CleaningFactoryView::Settings factory;
    factory.WorldSpaceInteractive = TapTarget(level.cleaningFactory);
    factory.PivotsBots = level.cleaningFactory.parkingSpots;
    factory.GoView = Child(*level.cleaningFactory.object, "View");
    factory.Props = Footprint(level.cleaningFactory);
    _cleaningFactoryView = level.cleaningFactory.object->AddComponent<Game::CleaningFactoryView>();
    _cleaningFactoryView->Setup(std::move(factory));
    // The ground takes taps but gets no footprint, because footprints are cut out of the walkable
    // area.
    _mainPlaneInteractive = TapTarget(level.ground);
    if (level.vipOffers.object) {
        const platform::Transform& places = level.vipOffers.object->transform();
        _vipOffersSceneInstaller = level.vipOffers.object->AddComponent<Game::VipOffersSceneInstaller>();
        _vipOffersSceneInstaller->RobotStartPoint = places.Find("RobotStartPoint");
        _vipOffersSceneInstaller->RobotOfferPoint = places.Find("RobotOfferPoint");
        if (platform::Transform* parking = places.Find("GoParking")) {
            _vipOffersSceneInstaller->GoParking = &parking->gameObject();
            // The parking is found by name and not through a marker, so there is no marker radius
            // to read and the fixed one is used.
            RequireFootprint(parking->gameObject(), VipParkingFootprint);
        }
    }

    // The walkable ground: the map's square with the footprints cut out.
    const auto& env = level.environment.marker->Settings;
    const float mapSize = env.value("MapSize", 100.0f);
    // Built last because it takes the scene as it stands: a footprint added later would not be cut
    // out of this mesh. With the default MapSize of 100 and cells of 0.5, the square is 200 cells
    // wide, or 40,000 in all.
    platform::NavMesh::BuildFromScene({.center = {0, 0, 0}, .size = {mapSize, mapSize}, .cellSize = 0.5f, .agentRadius = 0.4f});
}

} // namespace Game
