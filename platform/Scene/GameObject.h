#pragma once
// Scene objects: a name, an active flag, a transform and components added by type.
// The scene registry owns every object (std::shared_ptr); everybody else keeps a
// std::weak_ptr, which expires once the object is destroyed and released.
//   auto go = platform::GameObject::Create("Camera");
//   auto* cam = go->AddComponent<CameraRig>(args...);   // Awake runs here
//   platform::GameObject::Destroy(go.get());            // children and components too
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Only the types a transform holds, not the whole of glm.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;
class Transform;
using GameObjectPtr = std::shared_ptr<GameObject>;
using GameObjectRef = std::weak_ptr<GameObject>;

// Behaviour attached to a scene object. The callbacks are called by the scene and
// the frame loop: Awake when added, Start before the first Update, Update every
// frame while enabled and active in the hierarchy, OnDestroy when the object goes.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    // A handle that tells whether the owning object still exists.
    GameObjectRef gameObjectRef() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class SceneRegistry;
    friend class PassList;
    // Overridden at any access. The defaults tell the scene, on their first call, that the
    // component has nothing to do in that pass, and it leaves the pass for good; being
    // private, no override can call them.
    virtual void Update();
    virtual void FixedUpdate();

    // The walk order: the owner's creation serial, then the index among its components.
    static constexpr int OrderIndexBits = 20;
    std::uint64_t _order = 0;
    GameObject* _owner = nullptr;
    std::uint8_t _passes = 0; // the pass lists it is in
    bool _enabled = true;
    bool _started = false;
    bool _noUpdate = false;
    bool _noFixedUpdate = false;
};

// Position, rotation and scale relative to the parent; parent and children in
// sibling order. Part of its object (never null, never shared).
class Transform {
public:
    GameObject& gameObject() const { return *_owner; }

    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& v) {
        _localPosition = v;
        Moved();
    }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = q;
        Moved();
    }
    void SetLocalScale(const glm::vec3& v) {
        _localScale = v;
        Moved();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::mat4 localToWorldMatrix() const;

    Transform* parent() const { return _parent; }
    Transform& root();
    // Moves this transform under `parent` (null: to the root level), last among its
    // siblings. With worldPositionStays the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& children() const { return _children; }
    bool IsChildOf(const Transform& other) const;

    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct or deeper child by name ("a/b" walks the path), or null.
    Transform* Find(const std::string& path) const;

    // The UI rectangle component of this object, if any (set by the UI layer, so its
    // per-frame walks need no component search).
    Component* uiRect() const { return _uiRect; }
    void SetUiRect(Component* rect) { _uiRect = rect; }
    // Grows with every change of the scene's shape: parenting, sibling order, active
    // flags, components added or enabled, objects destroyed. Caches that depend on the
    // shape of the hierarchy (UI layouts) compare it instead of walking the scene.
    static std::uint64_t structureVersion() { return s_structureVersion; }
    static void NoteStructureChange() { ++s_structureVersion; }

private:
    friend class GameObject;
    friend class SceneRegistry;
    explicit Transform(GameObject* owner) : _owner(owner) {}
    // The world matrix is kept until this transform or one above it changes. A kept one
    // implies kept ones all the way up (each is made from its parent's), so an invalid
    // transform has only invalid ones below it and invalidating can stop there.
    void Moved() {
        if (!_worldValid) return;
        _worldValid = false;
        for (Transform* child : _children) child->Moved();
    }

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Component* _uiRect = nullptr;
    mutable glm::mat4 _world{1.0f};
    mutable bool _worldValid = false;
    static inline std::uint64_t s_structureVersion = 0;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // A new object in the current scene (under `parent` when given).
    static GameObjectPtr Create(std::string name, Transform* parent = nullptr);
    // The first active object of that name, or null.
    static GameObjectPtr Find(const std::string& name);
    // Destroys the object now: OnDestroy of its children's components (deepest
    // first), then its own, then it leaves the scene. Destroying twice does nothing.
    static void Destroy(GameObject* object);
    // Keeps the object's root alive when another scene is loaded.
    static void DontDestroyOnLoad(GameObject* object);
    // The first enabled-or-not component of type T on any loaded object, or null.
    template <class T> static T* FindObjectOfType();
    template <class T> static std::vector<T*> FindObjectsOfType();

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool activeSelf() const { return _active; }
    // Its own flag and every parent's (kept, not walked up).
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    // The object's layer (0..31, see Scene/Layers.h): cameras draw and rays hit by layer masks.
    int layer() const { return _layer; }
    void SetLayer(int value) { _layer = value & 31; }
    bool IsDestroyed() const { return _destroyed; }
    bool IsKeptAlive() const;
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    GameObjectRef Ref() { return weak_from_this(); }

    // Adds a component built from `args`; its Awake runs before this returns.
    template <class T, class... A> T* AddComponent(A&&... args);
    // Adds a component made and set up beforehand (a scene file's settings); Awake runs here.
    template <class T> T* AttachComponent(std::unique_ptr<T> component) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren() const;
    // T on this object and every object below it in hierarchy order (own first, then each
    // child's subtree); objects inactive in the hierarchy only with `includeInactive`.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // T on this object or the nearest object above it that has one; objects inactive in the
    // hierarchy only with `includeInactive`.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // A handle to the component that expires with the object.
    template <class T> std::weak_ptr<T> ComponentRef(T* component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class SceneRegistry;
    friend class Transform;
    struct Token {};
public:
    GameObject(Token, std::string name) : _name(std::move(name)), _transform(this) {}
private:
    void Attach(std::unique_ptr<Component> component);
    static std::vector<GameObjectPtr> AllObjects();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string _name;
    std::uint64_t _serial = 0; // creation order
    bool _active = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _keepAlive = false;
    int _layer = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform.children())
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;  // the whole subtree is inactive too
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const Transform* child : _transform.children()) child->gameObject().CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go._activeInHierarchy) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::weak_ptr<T> GameObject::ComponentRef(T* component) {
    return std::shared_ptr<T>(shared_from_this(), component);
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (const auto& go : AllObjects())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (const auto& go : AllObjects())
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

} // namespace platform
