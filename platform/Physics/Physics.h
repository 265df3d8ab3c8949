#pragma once
// Ray casts against box, sphere and capsule colliders; their objects' layers (Scene/Layers.h)
// filter the queries.
//   auto* box = go->AddComponent<platform::BoxCollider>();
//   box->SetSize({2, 1, 2});
//   std::vector<platform::RaycastHit> hits;
//   platform::Physics::RaycastAll(ray, 1000.0f, platform::LayerMask::Everything, true, hits);
// Colliders are seen by queries in their world pose of the last sync: the pose is taken
// once per frame at the first query (and whenever colliders are added, removed or
// changed); code that moves a collider and casts again within one frame calls
// SyncTransforms first. A ray that starts inside a collider does not hit it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Scene/Camera.h"
#include "Scene/Layers.h"
#include "Scene/GameObject.h"

namespace platform {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// What a query sees of one collider, in world space.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};  // box
    glm::vec3 a{0.0f}, b{0.0f};   // capsule segment
    float radius = 0.5f;          // sphere, capsule
    float boundsRadius = 0.0f;    // a sphere around the whole shape, at center
};

class Collider : public Component {
public:
    ~Collider() override;
    // The layer queries filter by: its object's (GameObject::layer).
    int layer() const { return gameObject().layer(); }
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The shape in world space from the transform as it is now.
    virtual ColliderShape WorldShape() const = 0;
    // Nearest hit of the ray with this collider's present pose, within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Changed();

private:
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    bool _registered = false;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size);
    ColliderShape WorldShape() const override;

private:
    glm::vec3 _size{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape WorldShape() const override;

private:
    float _radius = 0.5f;
};

// A cylinder with round ends along one local axis (0 x, 1 y, 2 z); the height counts the ends.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);
    ColliderShape WorldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

class Physics {
public:
    static constexpr glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Every hit of the ray within maxDistance with an active collider on a layer of the
    // mask (triggers only when includeTriggers), nearest first; equal distances keep the
    // colliders' creation order. `hits` is cleared first; returns the count.
    static size_t RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool includeTriggers,
                             std::vector<RaycastHit>& hits);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              uint32_t layerMask = LayerMask::Everything, bool includeTriggers = true);
    // The nearest of those hits.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                        uint32_t layerMask = LayerMask::Everything, bool includeTriggers = true);
    // Takes every collider's present world pose.
    static void SyncTransforms();
    static size_t ColliderCount();

    // Colliders.
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void MarkDirty();
};

// The ray's first hit with a shape, at a distance in [0, maxDistance]; origins inside miss.
bool RaycastShape(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);

} // namespace platform
