#pragma once
// The footprint of something standing on the ground: a prop of the landscape, a mining
// point view, a facility building view. The scene environment reads its position and
// radius; a clean prop also carries the clean patch drawn under it.
//   auto* footprint = go->AddComponent<Game::ScenePropsObject>(4.0f);
#include <glm/vec3.hpp>

#include "Render/World/Renderer.h"
#include "Scene/GameObject.h"

namespace Game {

class ScenePropsObject : public platform::Component {
public:
    explicit ScenePropsObject(float radius = 0.0f, platform::MeshRenderer* clearMesh = nullptr)
        : _radius(radius), _clearMesh(clearMesh) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    platform::Transform& Transform();
    glm::vec3 Position() { return Transform().position(); }
    // The object's own active flag.
    bool IsActive() const { return gameObject().activeSelf(); }
    platform::MeshRenderer* clearMesh() const { return _clearMesh; }
    void SetClearMeshRenderer(platform::MeshRenderer* renderer) { _clearMesh = renderer; }

    // The clean patch takes `mesh` and a scale that gives it the world radius
    // Radius + radiusAdd whatever the prop's own scale.
    void SetClearMesh(const platform::MeshPtr& mesh, float radiusAdd);
    // Moves every vertex of the patch's own mesh copy by a random point of the disc of
    // `maxOffset` on x and z.
    void RandomizeClearMeshShape(float maxOffset);

protected:
    void OnDestroy() override;

private:
    float _radius;
    platform::MeshRenderer* _clearMesh;
    platform::Transform* _cachedTransform = nullptr;
};

} // namespace Game
