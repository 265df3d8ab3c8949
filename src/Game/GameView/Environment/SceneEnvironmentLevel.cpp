/*
 * Turns a level description into a furnished environment view, then answers questions about what
 * the player owns with footprints on the level's objects. FromScene is the usual way in: it checks
 * the scene, builds the view, collects the logic managers and hands them to LevelEnvironmentWorld.
 * That object asks the managers afresh on each query and passes their unlock events on as its own.
 * Both halves get footprints through RequireFootprint, so the footprint that props avoid during
 * the build is the same component that later queries return.
 */
#include "Game/GameView/Environment/SceneEnvironmentLevel.h"

#include "Base/Exceptions.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameCamera/CameraSettingsProvider.h"
#include "Models/Primitives.h"
#include "Particles/ParticleSystem.h"
#include "RenderFeatures/GameRenderer.h"
#include "Scene/Layers.h"

namespace Game {
namespace {

// A key that is absent or holds something other than a number, such as the text "12", gives the
// fallback.
float SettingFloat(const platform::json::Json& settings, const char* key, float fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_number() ? it->get<float>() : fallback;
}

platform::Transform* Container(platform::GameObject& parent, const char* name) {
    return &platform::GameObject::Create(name, &parent.transform())->transform();
}

// The template is inactive, so it is not drawn itself, and it becomes the first entry of its pool.
platform::MeshRenderer* PoolTemplate(platform::Transform* container, const char* name, const platform::MaterialPtr& material,
                                     int layer) {
    auto go = platform::GameObject::Create(name, container);
    go->SetLayer(layer);
    go->SetActive(false);
    return go->AddComponent<platform::MeshRenderer>(platform::GroundShapes::Hexagon(), material);
}

} // namespace

// An existing footprint keeps its own radius and the argument is ignored. Repeated calls therefore
// return the same pointer, which can be compared or kept.
ScenePropsObject* RequireFootprint(platform::GameObject& object, float radius) {
    if (auto* existing = object.GetComponent<ScenePropsObject>()) return existing;
    return object.AddComponent<ScenePropsObject>(radius);
}

SceneEnvironmentView* BuildSceneEnvironment(const Game::LevelDescription& level, std::uint64_t seed) {
    if (!level.environment.object) return nullptr;
    platform::GameObject& root = *level.environment.object;
    // A second call returns the view already built and ignores the seed, so the ground, pools and
    // props are not made twice.
    if (auto* existing = root.GetComponent<SceneEnvironmentView>()) return existing;
    auto* view = root.AddComponent<SceneEnvironmentView>();
    const platform::json::Json& settings = level.environment.marker->Settings;
    view->_mapSize = SettingFloat(settings, "MapSize", 160.0f);
    view->_propsCleanAreaExtraAdd = SettingFloat(settings, "PropsCleanAreaExtraAdd", 0.0f);
    view->_cleanMeshesRandomizeFactor = SettingFloat(settings, "CleanMeshesRandomizeFactor", 0.0f);

    // The ground under everything: dirty, clean where the mask says.
    auto ground = platform::GameObject::Create("GroundPlane", &root.transform());
    ground->SetLayer(platform::Layers::Ground);
    ground->transform().SetLocalScale({view->_mapSize, 1.0f, view->_mapSize});
    ground->AddComponent<platform::MeshRenderer>(platform::GroundShapes::Quad(), MakeGroundMaterial());

    view->_containerCleanProps = Container(root, "CleanProps");
    view->_containerDirtyProps = Container(root, "DirtyProps");
    view->_containerClearRenderers = Container(root, "ClearRenderers");
    view->_containerFowRenderers = Container(root, "FowRenderers");
    view->_clearRenderersPool.push_back(
        PoolTemplate(view->_containerClearRenderers, "Hexagon", MakeCleanPatchMaterial(), platform::Layers::TerrainMask));
    view->_fowRenderersPool.push_back(
        PoolTemplate(view->_containerFowRenderers, "Hexagon", MakeFogRingMaterial(), platform::Layers::FogOfWar));
    view->_cleanMeshes = {{CleanMeshType::Circle32, platform::GroundShapes::Circle32()},
                          {CleanMeshType::Circle16, platform::GroundShapes::Circle16()},
                          {CleanMeshType::Octagon, platform::GroundShapes::Octagon()},
                          {CleanMeshType::Hexagon, platform::GroundShapes::Hexagon()},
                          {CleanMeshType::Quad, platform::GroundShapes::Quad()}};

    view->_effectsClean = platform::ParticleSystem::Create("CleaningBox_Glow", &root.transform());
    for (int i = 0; i < 3; ++i) {
        platform::ParticleSystem* puff = platform::ParticleSystem::Create("Create_Circle", &root.transform());
        // Stopped and emptied, so a pooled puff shows nothing until it is played.
        puff->Stop(true);
        puff->Clear(true);
        view->_effectsCreatePool.push_back(puff);
    }

    // What stands on the ground keeps its place free of props.
    std::vector<ScenePropsObject*> avoided;
    // Places without an object are skipped, so optional ones such as the factory can be passed
    // without a test. The list has to be complete before the groups below, because each group
    // takes it as it stands.
    auto add = [&](const Game::LevelDescription::Place& p) {
        if (p.object) avoided.push_back(RequireFootprint(*p.object, p.marker->Radius));
    };
    add(level.stockBuilding);
    for (const auto& p : level.craftBuildings) add(p);
    for (const auto& p : level.passiveIncomeBuildings) add(p);
    add(level.cleaningFactory);
    for (const auto& p : level.miningPoints) add(p);
    for (const auto& p : level.cleaningPoints) add(p);

    // Each setting is optional and is checked for its type, so a missing or wrongly typed one
    // leaves the default in place.
    for (const auto& group : level.propGroups) {
        const platform::json::Json& s = group.marker->Settings;
        ScenePropsList list;
        if (auto it = s.find("Props"); it != s.end() && it->is_array())
            for (const auto& name : *it)
                if (name.is_string()) list.Props.push_back(name.get<std::string>());
        list.Radius = SettingFloat(s, "Radius", 1.0f);
        list.PropsDensity = SettingFloat(s, "PropsDensity", 0.1f);
        list.YOffset = SettingFloat(s, "YOffset", 0.0f);
        // Taken only as a pair, smallest first by its name: [0.8, 1.2] is used, while a single
        // number or three entries leave the list's own default.
        if (auto it = s.find("MinMaxScale"); it != s.end() && it->is_array() && it->size() == 2)
            list.MinMaxScale = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        if (auto it = s.find("LookAtCenter"); it != s.end() && it->is_boolean()) list.LookAtCenter = it->get<bool>();
        list.AvoidedObjects = avoided;
        // A group without the flag goes to the dirty props.
        bool clean = false;
        if (auto it = s.find("Clean"); it != s.end() && it->is_boolean()) clean = it->get<bool>();
        (clean ? view->_cleanPropsSettings : view->_dirtyPropsSettings).push_back(std::move(list));
    }
    // Filling comes last, when the settings, containers and both group lists are in place. The
    // generator starts from the seed, so the same level and seed give the same sequence of draws.
    platform::Random random(seed);
    view->FillProps(random);
    return view;
}

// --- the level as the controller's world -------------------------------------------------

std::shared_ptr<LevelEnvironmentWorld> LevelEnvironmentWorld::FromScene(const AppSystems::LifetimeScope& scope) {
    // A scene without the level's environment (a test scene, a tool) has nothing to clear.
    bool any = false;
    // The markers are searched before the description is read, so a scene without an Environment
    // marker returns here and Read is not called for it.
    for (const platform::SceneMarker* m : platform::GameObject::FindObjectsOfType<platform::SceneMarker>())
        any = any || m->Kind == "Environment";
    if (!any) return nullptr;
    Game::LevelDescription level = Game::LevelDescription::Read();
    // The stock building is required as well, because StockBuilding and UnlockedFacilityProps hand
    // out its footprint without asking any manager.
    if (!level.environment.object || !level.stockBuilding.object) return nullptr;
    SceneEnvironmentView* view = BuildSceneEnvironment(level);
    // The world keeps plain pointers, so the managers must outlive it. One that is missing stays
    // null, and the queries that depend on it then add nothing or count zero.
    Owners owners;
    owners.Mines = scope.TryResolve<MiningPointsLogicManager>().get();
    owners.Craft = scope.TryResolve<CraftLogicManager>().get();
    owners.Passive = scope.TryResolve<PassiveIncomeLogicManager>().get();
    owners.Upgrades = scope.TryResolve<UpgradesLogicManager>().get();
    // Bound with the other view controllers before any of them is initialised.
    owners.Cleaning = scope.TryResolve<CleaningPointsViewController>().get();
    return std::make_shared<LevelEnvironmentWorld>(std::move(level), view, owners);
}

LevelEnvironmentWorld::LevelEnvironmentWorld(Game::LevelDescription level, SceneEnvironmentView* view, Owners owners)
    : _level(std::move(level)),
      _view(view),
      _mines(owners.Mines),
      _craft(owners.Craft),
      _passive(owners.Passive),
      _upgrades(owners.Upgrades) {
    // The cleaning controller is used just for this event and is not stored. Whether the factory
    // is built is asked of the upgrades manager instead.
    if (owners.Cleaning)
        _subscriptions.ListenGameEvent(owners.Cleaning->OnCleaningFactoryUnlocked,
                                       [this](ScenePropsObject* footprint) { OnCleaningFactoryUnlocked.Invoke(footprint); });
    if (_mines) _subscriptions.ListenGameEvent(_mines->OnMiningPointUnlocked, [this](std::string id) { OnMiningPointUnlocked.Invoke(id); });
    // The event carries an id while listeners expect a footprint, so the id is matched against the
    // level's markers. An id with no building in this level raises nothing.
    if (_craft)
        _subscriptions.ListenGameEvent(_craft->OnCraftUnitUnlocked, [this](std::string id) {
            for (const auto& p : _level.craftBuildings)
                if (p.marker->Id == id) OnFacilityBuildingUnlocked.Invoke(Footprint(p));
        });
    // Passive income is unlocked as a whole and its event names no building, so all of its
    // buildings are announced together. UnlockedFacilityProps tests the same single state.
    if (_passive)
        _subscriptions.ListenGameEvent(_passive->OnPassiveIncomeUnlocked, [this] {
            for (const auto& p : _level.passiveIncomeBuildings) OnFacilityBuildingUnlocked.Invoke(Footprint(p));
        });
}

// The listeners capture this object, while the events belong to managers that can live longer.
// Left subscribed, a later unlock would call into a destroyed world.
LevelEnvironmentWorld::~LevelEnvironmentWorld() { _subscriptions.ClearSubscriptions(); }

ScenePropsObject* LevelEnvironmentWorld::Footprint(const Game::LevelDescription::Place& place) {
    return place.object ? RequireFootprint(*place.object, place.marker->Radius) : nullptr;
}

ScenePropsObject* LevelEnvironmentWorld::StockBuilding() { return Footprint(_level.stockBuilding); }

// Adds to the list without clearing it, as the two mining point queries below do, so a caller can
// gather several answers in one list or must empty it first.
void LevelEnvironmentWorld::UnlockedFacilityProps(std::vector<ScenePropsObject*>& out) {
    out.push_back(StockBuilding());
    for (const auto& p : _level.craftBuildings)
        if (_craft && _craft->CheckCraftUnitUnlocked(p.marker->Id)) out.push_back(Footprint(p));
    for (const auto& p : _level.passiveIncomeBuildings)
        if (_passive && _passive->CheckPassiveIncomeUnlocked()) out.push_back(Footprint(p));
    // A built factory is owned land too: cleared and inside the fog after a reload.
    if (_upgrades && _level.cleaningFactory.object && _upgrades->CheckCleaningFactoryUnlocked())
        out.push_back(Footprint(_level.cleaningFactory));
}

void LevelEnvironmentWorld::UnlockedMiningPoints(std::vector<ScenePropsObject*>& out) {
    for (const auto& p : _level.miningPoints)
        if (_mines && _mines->CheckIsMiningPointUnlocked(p.marker->Id)) out.push_back(Footprint(p));
}

// Contains what UnlockedMiningPoints gives plus the mines that can be unlocked now. With A
// unlocked, B ready to unlock and C neither, it adds A and B.
void LevelEnvironmentWorld::ReachableMiningPoints(std::vector<ScenePropsObject*>& out) {
    for (const auto& p : _level.miningPoints)
        if (_mines && (_mines->CheckIsMiningPointUnlocked(p.marker->Id) || _mines->CheckMiningPointCanBeUnlocked(p.marker->Id)))
            out.push_back(Footprint(p));
}

// Finds a mine whether or not it is unlocked. An unknown id throws instead of returning null, so a
// mismatch between an unlock event and the level shows at once.
ScenePropsObject* LevelEnvironmentWorld::MiningPoint(const std::string& id) {
    const Game::LevelDescription::MiningPoint* mine = _level.FindMiningPoint(id);
    if (!mine) throw platform::KeyNotFoundException("No mining point view " + id);
    return Footprint(*mine);
}

// Counts the manager's own list, not the places in the level, so no footprints are made for it.
int LevelEnvironmentWorld::UnlockedMiningPointsCount() {
    return _mines ? static_cast<int>(_mines->UnlockedMiningPoints().size()) : 0;
}

// Looked up on each call and not kept, so the answer follows what the scene holds at that moment.
CameraSettingsProvider* LevelEnvironmentWorld::CameraSettings() {
    return platform::GameObject::FindObjectOfType<LevelCameraSettingsProvider>();
}

} // namespace Game
