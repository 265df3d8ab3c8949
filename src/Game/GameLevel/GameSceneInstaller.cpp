/*
 * Brings up the game scene and connects its placed objects to the logic. The registered builder
 * loads the level file and then creates the installer; its Awake attaches views, tap targets and
 * effects to the marked places, builds the walkable ground and finally opens a child scope with
 * the installer in it. The view pointers collected on the way are what the getters hand out.
 */
#include "Game/GameLevel/GameSceneInstaller.h"

#include <memory>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Game/GameView/Facilities/BuildingPartsGroup.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Navigation/NavMesh.h"
#include "Particles/ParticleSystem.h"
#include "Scene/LevelDescription.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneMarker.h"

namespace Game {
namespace {

// The tap target of a marked place, with the marker's priority.
WorldSpaceInteractive* TapTarget(const platform::LevelDescription::Place& place) {
    return place.object->AddComponent<WorldSpaceInteractive>(place.marker->Priority);
}

// Null when the child is absent or carries no particle system, so an effect is optional for each
// place.
platform::ParticleSystem* EffectUnder(const platform::GameObject& go, const char* child) {
    platform::Transform* t = go.transform().Find(child);
    return t ? t->gameObject().GetComponent<platform::ParticleSystem>() : nullptr;
}

} // namespace

void GameSceneInstaller::RegisterScene() {
    platform::SceneManager::RegisterScene(SceneName, [] {
        platform::RegisterWorldSceneComponents();
        // A missing level file is tolerated: the scene then comes up with the installer alone. The
        // file is loaded before the installer is created, because Awake searches for the markers
        // the file places.
        if (platform::SceneFile::Exists(LevelSceneFile)) platform::SceneFile::Load(LevelSceneFile);
        platform::GameObject::Create("GameSceneInstaller")->AddComponent<GameSceneInstaller>();
    });
}

void GameSceneInstaller::Awake() {
    // The views are set up before the scope opens, so whoever resolves the installer from it finds
    // them filled. Without markers they stay null or empty.
    if (!platform::GameObject::FindObjectsOfType<platform::SceneMarker>().empty()) SetUpLevelViews();
    // The scene object owns the component; the scope only refers to it.
    std::shared_ptr<GameSceneInstaller> self(std::shared_ptr<void>(), this);
    AppSystems::DependencyScope::AddGameChildScope(
        [self](AppSystems::ContainerBuilder& builder) { builder.RegisterInstance(self); });
}

void GameSceneInstaller::SetUpLevelViews() {
    // The stock building, the ground and the environment are used below without a check, so a
    // level that has markers must provide all three. Passive income buildings may be absent.
    const platform::LevelDescription level = platform::LevelDescription::Read();
    for (const auto& mine : level.miningPoints) {
        MiningPointView::Settings settings;
        settings.MiningPointId = mine.marker->Id;
        settings.MineVisualId = mine.marker->Variant;
        settings.MineVisuals = mine.visuals;
        settings.EffectsUpgrade = EffectUnder(*mine.object, "EffectsUpgrade");
        settings.EffectsBoost = EffectUnder(*mine.object, "EffectsBoost");
        settings.EffectsBoostSingle = EffectUnder(*mine.object, "EffectsBoostSingle");
        // The walk points share a parent, reached through the first one; a mine without walk
        // points leaves the setting at its default.
        if (!mine.walkPoints.empty()) settings.ContainerManagerPoints = mine.walkPoints.front()->parent();
        if (platform::Transform* billboard = mine.object->transform().Find("Billboard"))
            settings.BillboardView = billboard->gameObject().AddComponent<MiningPointBillboardView>();
        settings.WorldSpaceInteractive = TapTarget(mine);
        auto* view = mine.object->AddComponent<MiningPointView>();
        // Setup comes after the settings are complete, since they are moved into the view and the
        // local copy must not be read again.
        view->Setup(std::move(settings));
        _miningPointViews.push_back(view);
    }
    _stockBuildingView = level.stockBuilding.object->AddComponent<Game::StockBuildingView>();
    _stockBuildingView->SetWorldSpaceInteractive(TapTarget(level.stockBuilding));
    // The id CraftUnitMaterials selects the materials slot, and any other id lands in the products
    // slot. With several buildings for one slot the last one is kept, though each still gets its
    // view and tap target.
    for (const auto& craft : level.craftBuildings) {
        auto* view = craft.object->AddComponent<CraftBuildingView>();
        view->SetWorldSpaceInteractive(TapTarget(craft));
        view->SetEffectsBoost(EffectUnder(*craft.object, "EffectsBoost"));
        (craft.marker->Id == "CraftUnitMaterials" ? _craftMaterialsBuildingView : _craftProductsBuildingView) = view;
    }
    // Only the first passive income building gets a view and a tap target; the pointer stays null
    // when the level has none.
    if (!level.passiveIncomeBuildings.empty()) {
        _passiveIncomeBuildingView = level.passiveIncomeBuildings.front().object->AddComponent<Game::PassiveIncomeBuildingView>();
        _passiveIncomeBuildingView->SetWorldSpaceInteractive(TapTarget(level.passiveIncomeBuildings.front()));
    }
    for (const auto& group : level.partGroups) {
        for (const auto& part : group.parts) {
            const auto& settings = part.marker->Settings;
            const auto upgrade = settings.find("UpgradeId");
            const auto isDefault = settings.find("IsDefault");
            // Both settings are optional: without IsDefault the part is not a default one, and
            // without UpgradeId it gets an empty id.
            part.object->AddComponent<BuildingPartView>(isDefault != settings.end() && isDefault->get<bool>(),
                                                        upgrade != settings.end() ? upgrade->get<std::string>() : std::string());
        }
        // Added after the inner loop, so every part of the group already carries its view.
        _buildingPartsGroups.push_back(group.object->AddComponent<BuildingPartsGroup>());
    }
    _mainPlaneInteractive = TapTarget(level.ground);

    // The walkable ground: the map's square with the footprints cut out.
    const auto& env = level.environment.marker->Settings;
    // The side length falls back to 100, which makes a square around the origin from -50 to 50 on
    // both axes.
    const float mapSize = env.value("MapSize", 100.0f);
    platform::NavMesh::BuildFromScene({.center = {0, 0, 0}, .size = {mapSize, mapSize}, .cellSize = 0.5f, .agentRadius = 0.4f});
}

} // namespace Game
