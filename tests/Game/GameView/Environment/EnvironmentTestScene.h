/*
 * Supplies the shared ground for the environment tests: global services, a hand-built view, and a
 * fake world for the controller. EnvironmentRoutines has to exist before anything that runs
 * routines or resolves aggregators, and it wipes the global state again when it goes.
 * EnvironmentTestScene holds one of these, builds a SceneEnvironmentView in code instead of
 * loading a level, and advances time in fixed steps. Tests either call the view directly or give
 * it to a FakeEnvironmentWorld, whose id lists decide which footprints a controller gets to see.
 */
#pragma once
// A headless scene for the scene environment: the frame loop with the routine
// scheduler (views animate through routines and tweens), a view with its pools and the
// clean-ground shapes, helpers that place props and footprints, and a world of
// footprints the controller reads (what is owned and reachable is set by the test).
#include <memory>
#include <string>
#include <vector>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Game/GameView/Environment/SceneEnvironmentView.h"
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"
#include "Models/Primitives.h"
#include "Render/World/Material.h"
#include "Tween/Tween.h"

namespace Game::Testing {

// The routine scheduler and a game scope that hands out process and subscribe aggregators.
class EnvironmentRoutines {
public:
    // Clears the frame loop first so callbacks of an earlier test do not run here. The container
    // is in place before InitManager is called.
    EnvironmentRoutines() {
        platform::FrameLoop::Reset();
        Coroutines = std::make_shared<Core::Client::CoroutineManager>();
        Coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        AppSystems::ContainerBuilder b;
        b.RegisterInstance(Coroutines);
        // The aggregator gets a raw pointer to the manager registered above. The Coroutines member
        // shares ownership of that manager, so it stays alive until after the destructor body has
        // disposed the scope.
        b.RegisterType<Core::Client::ProcessAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<AppSystems::GameSubscribeAggregator>();
        AppSystems::DependencyScope::SetApplicationBuilder(std::move(b));
        Coroutines->InitManager();
    }
    // Stops the manager first, then drops the scope, and only then resets the tweens and the frame
    // loop. All of this is global to the process, so leaving a step out would let one test leak
    // into the next.
    ~EnvironmentRoutines() {
        Coroutines->UninitManager();
        AppSystems::DependencyScope::Dispose();
        AppSystems::DependencyScope::Reset();
        platform::tween::Tweens::Reset();
        platform::FrameLoop::Reset();
        // Tests read globals such as _FowCircle, and a value left over from an earlier test could
        // make a check pass by accident.
        platform::Shader::ClearGlobals();
    }
    // A copy would run the global teardown a second time, possibly under a scene still in use.
    EnvironmentRoutines(const EnvironmentRoutines&) = delete;
    EnvironmentRoutines& operator=(const EnvironmentRoutines&) = delete;

    std::shared_ptr<Core::Client::CoroutineManager> Coroutines;
};

class EnvironmentTestScene {
public:
    // Wires by hand the fields the view needs: containers, pools and the five clean shapes.
    // View->Init is left to the caller, so a test can change settings before it.
    EnvironmentTestScene() {
        auto root = platform::GameObject::Create("Environment");
        View = root->AddComponent<SceneEnvironmentView>();
        // With no extra added, the reach of a clearing in the tests depends on its own radius, the
        // prop groups and the prop's footprint. The fog test sets a negative value here on
        // purpose.
        View->_propsCleanAreaExtraAdd = 0.0f;
        View->_cleanMeshesRandomizeFactor = 0.1f;
        // The order of these names matters, because the containers are fetched below by child
        // index 0 to 3.
        for (const char* name : {"CleanProps", "DirtyProps", "ClearRenderers", "FowRenderers"})
            platform::GameObject::Create(name, &root->transform());
        View->_containerCleanProps = &root->transform().GetChild(0);
        View->_containerDirtyProps = &root->transform().GetChild(1);
        View->_containerClearRenderers = &root->transform().GetChild(2);
        View->_containerFowRenderers = &root->transform().GetChild(3);
        auto material = std::make_shared<platform::Material>("Patch");
        View->_clearRenderersPool.push_back(Entry("Patch", View->_containerClearRenderers, material));
        View->_fowRenderersPool.push_back(Entry("Fog", View->_containerFowRenderers, material));
        View->_cleanMeshes = {{CleanMeshType::Circle32, platform::GroundShapes::Circle32()},
                              {CleanMeshType::Circle16, platform::GroundShapes::Circle16()},
                              {CleanMeshType::Octagon, platform::GroundShapes::Octagon()},
                              {CleanMeshType::Hexagon, platform::GroundShapes::Hexagon()},
                              {CleanMeshType::Quad, platform::GroundShapes::Quad()}};
    }
    EnvironmentTestScene(const EnvironmentTestScene&) = delete;
    EnvironmentTestScene& operator=(const EnvironmentTestScene&) = delete;

    // Advances the backend by fixed steps of 1/60 s, so a test can place itself inside an
    // animation: 9 frames are 0.15 s, 21 frames are 0.35 s.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) Backend.Step(1.0 / 60.0);
    }
    // A prop of footprint `radius` at (x, 0, z); clean ones start hidden.
    ScenePropsObject* Prop(bool clean, glm::vec2 at, float radius = 0.5f) {
        // The parent container and the list the prop joins below must agree on `clean`, since the
        // view handles the two lists in opposite ways: it hides dirty props and shows clean ones.
        auto go = platform::GameObject::Create(clean ? "Clean" : "Dirty", clean ? View->_containerCleanProps : View->_containerDirtyProps);
        go->transform().SetPosition({at.x, 0, at.y});
        auto* prop = go->AddComponent<ScenePropsObject>(radius);
        (clean ? View->_cleanProps : View->_dirtyProps).push_back(prop);
        if (clean) go->SetActive(false);
        return prop;
    }
    // Makes a bare footprint with no parent and adds it to neither prop list, so clearing the
    // ground does not show or hide it. It stands in for a building or a mine.
    static ScenePropsObject* Footprint(const std::string& name, glm::vec2 at, float radius) {
        auto go = platform::GameObject::Create(name);
        go->transform().SetPosition({at.x, 0, at.y});
        return go->AddComponent<ScenePropsObject>(radius);
    }
    // The active patches under the clean container, by name.
    std::vector<platform::MeshRenderer*> ActivePatches(const std::string& name = {}) const {
        // Keeps the order of clearRenderers, and tests rely on this when they take back() as the
        // newest patch. An empty name matches every active patch; road strips carry the name Quad.
        std::vector<platform::MeshRenderer*> out;
        for (platform::MeshRenderer* r : View->clearRenderers())
            if (r->gameObject().activeSelf() && (name.empty() || r->gameObject().name() == name)) out.push_back(r);
        return out;
    }

    // Declared first, so it is destroyed last: the backend goes while the scheduler and the
    // container are still there.
    EnvironmentRoutines Routines;
    platform::HeadlessBackend Backend;
    // A raw pointer to the component on the root object. Once a test destroys that object, it must
    // not use View again.
    SceneEnvironmentView* View = nullptr;

private:
    // Makes a pool entry that starts inactive, so checks on activeSelf do not take it for cleared
    // ground. The hexagon is only its starting mesh; the patches in use get theirs by radius.
    static platform::MeshRenderer* Entry(const char* name, platform::Transform* parent, const platform::MaterialPtr& material) {
        auto go = platform::GameObject::Create(name, parent);
        go->SetActive(false);
        return go->AddComponent<platform::MeshRenderer>(platform::GroundShapes::Hexagon(), material);
    }
};

// Footprints the controller reads; the test says what is owned and reachable.
class FakeEnvironmentWorld : public IEnvironmentWorld {
public:
    SceneEnvironmentView* View = nullptr;
    ScenePropsObject* Stock = nullptr;
    std::vector<ScenePropsObject*> Facilities;  // after the stock building
    // Pairs of id and footprint. The vector's order is also the order in which the methods below
    // hand out the mines.
    std::vector<std::pair<std::string, ScenePropsObject*>> Mines;
    // Ids to be matched against Mines. A mine named in neither list is not reachable, and the test
    // may change the lists at any time because nothing is cached.
    std::vector<std::string> Unlocked, Available;

    SceneEnvironmentView* EnvironmentView() override { return View; }
    ScenePropsObject* StockBuilding() override { return Stock; }
    // Appends without clearing `out`, the stock building always first, even when no other facility
    // is unlocked.
    void UnlockedFacilityProps(std::vector<ScenePropsObject*>& out) override {
        out.push_back(Stock);
        out.insert(out.end(), Facilities.begin(), Facilities.end());
    }
    void UnlockedMiningPoints(std::vector<ScenePropsObject*>& out) override {
        for (auto& [id, p] : Mines)
            if (Is(Unlocked, id)) out.push_back(p);
    }
    // One combined test per mine, so an id that stands in both lists is still appended only once.
    void ReachableMiningPoints(std::vector<ScenePropsObject*>& out) override {
        for (auto& [id, p] : Mines)
            if (Is(Unlocked, id) || Is(Available, id)) out.push_back(p);
    }
    // Gives nullptr for an unknown id. If an id was entered twice, the first entry wins.
    ScenePropsObject* MiningPoint(const std::string& id) override {
        for (auto& [mine, p] : Mines)
            if (mine == id) return p;
        return nullptr;
    }
    // Counts the ids in the list, not the matching footprints, so a test must not push the same id
    // twice.
    int UnlockedMiningPointsCount() override { return static_cast<int>(Unlocked.size()); }
    CameraSettingsProvider* CameraSettings() override { return nullptr; }

private:
    static bool Is(const std::vector<std::string>& list, const std::string& id) {
        for (const auto& s : list)
            if (s == id) return true;
        return false;
    }
};

} // namespace Game::Testing
