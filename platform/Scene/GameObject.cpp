#include "Scene/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "App/Application.h"
#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Scene/SceneRegistry.h"

namespace platform {

// --- Component -------------------------------------------------------------------

Transform& Component::transform() const { return _owner->transform(); }
GameObjectRef Component::gameObjectRef() const { return _owner->Ref(); }
void Component::SetEnabled(bool value) {
    if (_enabled != value) Transform::NoteStructureChange();
    _enabled = value;
}
bool Component::isActiveAndEnabled() const { return _enabled && _owner->activeInHierarchy() && !_owner->IsDestroyed(); }

// --- Transform -------------------------------------------------------------------

glm::mat4 Transform::localToWorldMatrix() const {
    if (_worldValid) return _world;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    _world = _parent ? _parent->localToWorldMatrix() * local : local;
    _worldValid = true;
    return _world;
}

glm::vec3 Transform::position() const {
    return _parent ? glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
}

glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const glm::vec3& world) {
    _localPosition = _parent ? glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
    Moved();
}

void Transform::SetRotation(const glm::quat& world) {
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
    Moved();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    NoteStructureChange();
    if (parent == _parent) {
        SetAsLastSibling();
        return;
    }
    if (parent && parent->IsChildOf(*this))
        throw ArgumentException("Can't parent " + _owner->name() + " under itself or its own child");
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    Moved();
    if (_parent) {
        auto& list = _parent->_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        Moved();
    }
}

size_t Transform::GetSiblingIndex() const {
    if (!_parent) {
        // Root objects: their order among the roots of the scene.
        size_t index = 0;
        for (const auto& go : SceneRegistry::Get().Snapshot()) {
            if (&go->transform() == this) return index;
            if (!go->transform()._parent) ++index;
        }
        return 0;
    }
    auto& list = _parent->_children;
    return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!_parent) return; // roots keep their creation order
    NoteStructureChange();
    auto& list = _parent->_children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->_children.size() : 0); }

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_owner->name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// --- GameObject ------------------------------------------------------------------

GameObjectPtr GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(Token{}, std::move(name));
    SceneRegistry::Get().Add(object);
    if (parent) object->_transform.SetParent(parent, false);
    return object;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._active) return false;
    return true;
}

bool GameObject::IsKeptAlive() const {
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()._keepAlive;
}

GameObjectPtr GameObject::Find(const std::string& name) {
    for (const auto& go : SceneRegistry::Get().Snapshot())
        if (!go->_destroyed && go->_name == name && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObjectPtr> GameObject::AllObjects() {
    std::vector<GameObjectPtr> out;
    for (auto& go : SceneRegistry::Get().Snapshot())
        if (!go->_destroyed) out.push_back(std::move(go));
    return out;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    SceneRegistry::Get().DestroyTree(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->_transform.root().gameObject()._keepAlive = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (_destroyed) throw InvalidOperationException("Can't add a component to the destroyed object " + _name);
    component->_owner = this;
    Transform::NoteStructureChange();
    Component& added = *component;
    _components.push_back(std::move(component));
    // Awake may destroy the object; keep it alive until Awake returns.
    auto keep = shared_from_this();
    try {
        added.Awake();
    } catch (const std::exception& e) {
        Log::ForContext("Scene").Error(e, "Exception in {component}.Awake", QualifiedTypeNameOf(added));
    }
}

// --- SceneRegistry ---------------------------------------------------------------

SceneRegistry& SceneRegistry::Get() {
    static SceneRegistry registry;
    // The application's pause, focus and quit reach every component through the registry.
    static const bool listening = [] {
        Application::SetLifecycleListener(Application::SceneListenerOrder,
                                          {[](bool paused) { registry.BroadcastPause(paused); },
                                           [](bool focused) { registry.BroadcastFocus(focused); },
                                           [] { registry.BroadcastQuit(); }});
        return true;
    }();
    (void)listening;
    return registry;
}

void SceneRegistry::Remove(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const GameObjectPtr& p) { return p.get() == object; });
    if (it == _objects.end()) return;
    // Release outside the vector so a destructor that touches the scene sees it consistent.
    GameObjectPtr released = std::move(*it);
    _objects.erase(it);
}

void SceneRegistry::DestroyTree(GameObject* object) {
    auto keep = object->shared_from_this();
    Transform::NoteStructureChange();
    object->_destroyed = true;
    for (Transform* child : std::vector<Transform*>(object->_transform.children()))
        if (!child->gameObject()._destroyed) DestroyTree(&child->gameObject());
    for (size_t i = 0; i < object->_components.size(); ++i)
        Guarded("OnDestroy", *object->_components[i], [](Component& c) { c.OnDestroy(); });
    // Detach from the parent (the parent may be going too; it no longer lists us).
    if (Transform* parent = object->_transform._parent) {
        object->_transform.Moved();
        auto& list = parent->_children;
        list.erase(std::remove(list.begin(), list.end(), &object->_transform), list.end());
        object->_transform._parent = nullptr;
    }
    object->_transform._children.clear();
    Remove(object);
}

void SceneRegistry::Guarded(const char* what, Component& component, const std::function<void(Component&)>& call) {
    try {
        call(component);
    } catch (const std::exception& e) {
        Log::ForContext("Scene").Error(e, "Exception in {component}.{callback}", QualifiedTypeNameOf(component), what);
        Application::NotifyLogMessage(e.what(), QualifiedTypeNameOf(component) + "." + what, LogType::Exception);
    }
}

void SceneRegistry::ForEachActive(const char* what, const std::function<void(Component&)>& call, bool onlyEnabled) {
    if (_walks.size() <= _walkDepth) _walks.emplace_back();
    std::vector<GameObjectPtr>& walk = _walks[_walkDepth];
    walk.assign(_objects.begin(), _objects.end());
    struct Done {
        SceneRegistry& registry;
        std::vector<GameObjectPtr>& walk;
        ~Done() {
            walk.clear();  // lets destroyed objects go; keeps the capacity
            --registry._walkDepth;
        }
    } done{*this, walk};
    ++_walkDepth;
    for (const auto& go : walk) {
        // Components may be added while we iterate; index, and stop at a destroyed owner.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            if (go->_destroyed || !go->activeInHierarchy()) break;
            Component& c = *go->_components[i];
            if (onlyEnabled && !c._enabled) continue;
            Guarded(what, c, call);
        }
    }
}

void SceneRegistry::Update() {
    ForEachActive("Start", [](Component& c) {
        if (c._started) return;
        c._started = true;
        c.Start();
    }, true);
    ForEachActive("Update", [](Component& c) {
        if (c._started) c.Update();
    }, true);
}

void SceneRegistry::FixedUpdate() {
    ForEachActive("FixedUpdate", [](Component& c) {
        if (c._started) c.FixedUpdate();
    }, true);
}

void SceneRegistry::BroadcastPause(bool paused) {
    ForEachActive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); }, true);
}

void SceneRegistry::BroadcastFocus(bool focused) {
    ForEachActive("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); }, true);
}

void SceneRegistry::BroadcastQuit() {
    ForEachActive("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); }, true);
}

void SceneRegistry::DestroySceneObjects() {
    for (const auto& go : Snapshot())
        if (!go->_destroyed && !go->_transform._parent && !go->_keepAlive) DestroyTree(go.get());
}

void SceneRegistry::DestroyAll() {
    for (const auto& go : Snapshot())
        if (!go->_destroyed && !go->_transform._parent) DestroyTree(go.get());
    // Anything left (objects destroyed while held elsewhere) is dropped too.
    _objects.clear();
}

} // namespace platform
