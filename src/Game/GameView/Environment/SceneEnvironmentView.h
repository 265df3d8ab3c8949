#pragma once
// The landscape of the game scene made clean where the player has built: dirty props
// hidden, clean props shown (growing in), clean-ground patches (discs under what is
// owned, strips along the roads to the stock building, the clean zone) and the fog of
// war (a ring of meshes and the global "_FowCircle"). It decides nothing: the scene
// environment controller says where to clear and how far the explored area reaches.
// Points (x, y) below are world points (x, 0, y).
//   view->Init();
//   view->ClearCircleInstantly(minePosition, 4.0f);
//   view->ClearLine(minePosition, stockPosition, 4.0f);   // grows from the stock building
//   view->SetupFogOfWar({0, 0}, 30.0f, points);
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Game/GameView/Environment/ScenePropsObject.h"
#include "Particles/ParticleSystem.h"
#include "Random/Random.h"
#include "Render/World/Renderer.h"
#include "Scene/GameObject.h"

namespace Game {

enum class CleanMeshType { Circle32 = 0, Circle16 = 1, Octagon = 2, Hexagon = 3, Quad = 4 };
const char* CleanMeshTypeName(CleanMeshType type);

struct CleanMesh {
    CleanMeshType MeshType = CleanMeshType::Circle32;
    platform::MeshPtr Mesh;
};

// A group of props for the generator. Templates are model names of the art kit; every
// template of a group has the group's footprint radius.
struct ScenePropsList {
    std::vector<std::string> Props;
    float Radius = 1.0f;
    float YOffset = 0.0f;
    float PropsDensity = 0.1f;  // props per world unit along each axis
    glm::vec2 MinMaxScale{1.0f, 1.0f};
    bool LookAtCenter = false;
    std::vector<ScenePropsObject*> AvoidedObjects;
};

class SceneEnvironmentView : public platform::Component {
public:
    // Scene set-up (the level author's values).
    float _mapSize = 160.0f;
    float _propsCleanAreaExtraAdd = 0.0f;
    float _cleanMeshesRandomizeFactor = 0.0f;
    std::vector<ScenePropsList> _cleanPropsSettings;
    std::vector<ScenePropsList> _dirtyPropsSettings;
    platform::Transform* _containerCleanProps = nullptr;
    platform::Transform* _containerDirtyProps = nullptr;
    std::vector<platform::MeshRenderer*> _clearRenderersPool;  // entry 0 is the template
    platform::Transform* _containerClearRenderers = nullptr;
    std::vector<CleanMesh> _cleanMeshes;
    std::vector<platform::MeshRenderer*> _fowRenderersPool;    // entry 0 is the template
    platform::Transform* _containerFowRenderers = nullptr;
    platform::ParticleSystem* _effectsClean = nullptr;
    std::vector<platform::ParticleSystem*> _effectsCreatePool;
    std::vector<ScenePropsObject*> _cleanProps;
    std::vector<ScenePropsObject*> _dirtyProps;

    ~SceneEnvironmentView() override;

    // Once, before anything else: the mesh table, the fog switch, the terrain matrix,
    // the clean props' patches and the sparkle routine.
    void Init();
    void ClearCircle(glm::vec3 position, float radius) { ClearCircle(position, radius, true); }
    void ClearCircleInstantly(glm::vec3 position, float radius) { ClearCircle(position, radius, false); }
    void ClearLine(glm::vec3 from, glm::vec3 to, float halfWidth) { ClearLine(from, to, halfWidth, true); }
    void ClearLineInstantly(glm::vec3 from, glm::vec3 to, float halfWidth) { ClearLine(from, to, halfWidth, false); }
    // Rebuilds the fog ring around `center` so that every point is inside.
    void SetupFogOfWar(glm::vec2 center, float radius, const std::vector<glm::vec2>& buildings);
    void ShowCreateEffect(glm::vec3 position);

    // The generator: props of every group on a jittered grid over the map, avoiding the
    // groups' avoided objects; clean ones start hidden. `random` makes it replayable.
    void FillProps(platform::IRandom& random);
    void ClearProps();

    // Mesh for a patch of `radius` (hexagon, octagon, 16- or 32-sided circle).
    CleanMeshType CleanCircleMeshType(float radius) const;
    float AverageCleanRadius() const;
    float MaxCleanRadius() const;
    static int FowCircle();

    // The patches placed so far (in pool order) and the fog meshes.
    const std::vector<platform::MeshRenderer*>& clearRenderers() const { return _clearRenderersPool; }
    const std::vector<platform::MeshRenderer*>& fowRenderers() const { return _fowRenderersPool; }

protected:
    void OnDestroy() override;

private:
    void ClearCircle(glm::vec3 position, float radius, bool animate);
    void ClearLine(glm::vec3 from, glm::vec3 to, float halfWidth, bool animate);
    const platform::MeshPtr& MeshOf(CleanMeshType type) const;
    platform::MeshRenderer* FromPool(std::vector<platform::MeshRenderer*>& pool, platform::Transform* container,
                                     const platform::MeshPtr& mesh, bool randomize);
    void EnableCleanProp(ScenePropsObject& prop, bool animate);
    void Fill(platform::Transform* container, std::vector<ScenePropsList> groups, std::vector<ScenePropsObject*>& out,
              platform::IRandom& random);
    Core::Client::Routine EmitCleanEffects();
    Core::Client::Routine GrowProp(platform::Transform* transform, glm::vec3 scale);
    Core::Client::Routine GrowStrip(platform::Transform* transform, glm::vec3 middle, glm::vec3 scale);

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::map<CleanMeshType, platform::MeshPtr> _meshTypeToMesh;
    bool _initialised = false;

public:
    DRAVOLT_INJECT(_processAggregator)
};

// Random helpers of the environment (uniform floats and points of the unit disc).
float RandomUnit(platform::IRandom& random);
glm::vec2 RandomInsideUnitCircle(platform::IRandom& random);
// Moves every vertex of the renderer's own mesh copy by a random point of the disc of
// `factor` on x and z (the shared mesh stays as it was).
void RandomizeMesh(platform::MeshRenderer& renderer, float factor, platform::IRandom& random = platform::Random::Shared());

// A decorative object that picks one of its colours when it starts ("_SelectedColor"
// through its renderer's property block; the shared material stays as it was).
class SceneBakedPropsHelper : public platform::Component {
public:
    platform::Renderer* _renderer = nullptr;
    std::vector<glm::vec4> _colors;

    static int SelectedColor();

protected:
    void Start() override;
};

} // namespace Game
