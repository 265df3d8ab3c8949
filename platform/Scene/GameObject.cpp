/*
 * Keeps a tree of game objects with attached components and drives their callbacks. Creating,
 * parenting, activating, enabling and destroying all end in SceneRegistry::Refresh, which decides
 * from a component's current state which of three ordered pass lists (starting, updating, fixed
 * updating) it belongs on. The per-frame passes walk those lists instead of the scene, so code
 * that changes a flag Live or Refresh reads must call Refresh or RefreshActivity afterwards.
 * Callbacks may change the scene while a pass runs: removals leave holes in the lists, insertions
 * make a walk find its place again, and removed objects are held until the outermost pass closes.
 */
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
// Before Attach there is no owner and only the flag is stored; Attach does the first Refresh.
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    Transform::NoteStructureChange();
    _enabled = value;
    if (_owner) SceneRegistry::Get().Refresh(*this);
}
// Reaching this base body shows that the component has no Update of its own, so it leaves the
// updating list after one call. An override must not call it, or it drops out of the pass too.
void Component::Update() {
    _noUpdate = true;
    SceneRegistry::Get().Refresh(*this);
}
void Component::FixedUpdate() {
    _noFixedUpdate = true;
    SceneRegistry::Get().Refresh(*this);
}
bool Component::isActiveAndEnabled() const { return _enabled && _owner->activeInHierarchy() && !_owner->IsDestroyed(); }

// --- Transform -------------------------------------------------------------------

glm::mat4 Transform::localToWorldMatrix() const {
    // The cached matrix includes every ancestor's, so a move anywhere up the chain has to clear
    // _worldValid here as well.
    if (_worldValid) return _world;
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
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

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

// Takes the world point back through the parent's matrix, which must be invertible: no zero scale
// on any axis up the chain.
void Transform::SetPosition(const glm::vec3& world) {
    _localPosition = _parent ? glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
    Moved();
}

// Solves parent * local = world for local: under a parent turned 30 degrees about y, a world turn
// of 90 about y is stored as 60.
void Transform::SetRotation(const glm::quat& world) {
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
    Moved();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as its own child here; SetParent relies on that to reject parenting an object
// to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    NoteStructureChange();
    // With the parent unchanged the pose stays as it is and only the sibling order changes; for a
    // root even that does nothing.
    if (parent == _parent) {
        SetAsLastSibling();
        return;
    }
    // Checked before anything is changed, so a throw leaves the tree as it was. A cycle would make
    // the walks up the parents, such as root(), loop forever.
    if (parent && parent->IsChildOf(*this))
        throw ArgumentException("Can't parent " + _owner->name() + " under itself or its own child");
    // The world pose has to be read while the old parent is still linked.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    // The local values now count from another parent, so this is needed even when
    // worldPositionStays is false and no setter below runs.
    Moved();
    if (_parent) {
        auto& list = _parent->_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    // Must follow the change of _parent, which it reads: moving under an inactive parent takes the
    // whole subtree off the pass lists.
    SceneRegistry::Get().RefreshActivity(*_owner);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the
        // parent's scale is 0 can't be divided and takes the world value.
        for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        Moved();
    }
}

size_t Transform::GetSiblingIndex() const {
    if (!_parent) {
        // Root objects: their order among the roots of the scene.
        size_t index = 0;
        for (const auto& go : SceneRegistry::Get().Snapshot()) {
            // Tested before counting, so the index is the number of roots ahead: with root A, its
            // child B and root C in that order, C gets 1.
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
    // Taken out first, so the index counts positions among the other siblings: moving A to 1 in A,
    // B, C gives B, A, C.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Passes a size that still counts this transform, one too many once it is taken out;
// SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->_children.size() : 0); }

// Matches one path segment per level against direct children, inactive ones included. When several
// children share a name, a branch without the rest of the path is given up and the next one tried.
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
    // Registered before parenting: Add assigns the serial from which the order of later components
    // is built.
    SceneRegistry::Get().Add(object);
    if (parent) object->_transform.SetParent(parent, false);
    return object;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (_active == value) return;
    Transform::NoteStructureChange();
    _active = value;
    SceneRegistry::Get().RefreshActivity(*this);
}

// Only the root's flag counts, so reparenting under another root can change the answer.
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
    // The pointers are moved out of the snapshot, so Snapshot must hand out its own vector and not
    // the registry's list.
    for (auto& go : SceneRegistry::Get().Snapshot())
        if (!go->_destroyed) out.push_back(std::move(go));
    return out;
}

// Works at once, OnDestroy included. The _destroyed test also ends a repeated call made from
// inside an OnDestroy.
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
    // Keeps the component's index within its low bits; one more would spill into the serial and
    // break the ordering.
    if (_components.size() >= (size_t{1} << Component::OrderIndexBits))
        throw InvalidOperationException("Too many components on " + _name);
    component->_owner = this;
    // Serial in the high bits, index in the low ones, so components sort by object creation and
    // then by attachment. If OrderIndexBits were 8, serial 3 and index 2 would give 3 * 256 + 2 =
    // 770. Refresh below needs this set, as the pass lists sort by it.
    component->_order = (_serial << Component::OrderIndexBits) | _components.size();
    Transform::NoteStructureChange();
    Component& added = *component;
    _components.push_back(std::move(component));
    SceneRegistry::Get().Refresh(added);
    // Awake may destroy the object; keep it alive until Awake returns.
    auto keep = shared_from_this();
    // Awake runs immediately, even on an inactive object, while Start waits for a later Update
    // pass. A component whose Awake throws a std::exception stays attached.
    try {
        added.Awake();
    } catch (const std::exception& e) {
        Log::ForContext("Scene").Error(e, "Exception in {component}.Awake", QualifiedTypeNameOf(added));
    }
}

// --- Pass lists ------------------------------------------------------------------

namespace {
bool Live(const Component& c) {
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.gameObject().IsDestroyed();
}
} // namespace

// Entries stay sorted by order, which the binary searches here, in Remove and in Walk depend on.
void PassList::Insert(Component& component) {
    const std::uint64_t order = component._order;
    if (_entries.empty() || _entries.back().order < order) {
        _entries.push_back({order, &component}); // appending moves nothing a walk has passed
        return;
    }
    auto it = std::lower_bound(_entries.begin(), _entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    // Remove leaves the order behind in its hole, so a component returning before the next Compact
    // fills it without shifting anything, and _moves stays as it is.
    if (it != _entries.end() && it->order == order) {
        it->component = &component; // back in its old place
        --_holes;
        return;
    }
    _entries.insert(it, {order, &component});
    // Tells walks under way that their index may now point at another entry.
    ++_moves;
}

// The component must be on the list, since the search result is used unchecked; Place ensures it.
// Blanking the entry instead of erasing it keeps the indexes of running walks valid.
void PassList::Remove(Component& component) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), component._order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    it->component = nullptr;
    ++_holes;
    // Many leave at once when a scene goes: compact now and then, not on every one.
    if (_walkers == 0 && _holes > 64 && _holes * 2 > _entries.size()) Compact();
}

// Shifts entries without counting in _moves, so it may run only while _walkers is 0. From Remove
// it takes at least 65 holes: 65 among 129 entries compacts, 65 among 130 does not.
void PassList::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = 0;
}

// Visits entries in ascending order and stops at the first one at or past endOrder, which bounds a
// walk whose callbacks keep adding components.
template <class Visit>
void PassList::Walk(std::uint64_t endOrder, Visit&& visit) {
    if (_walkers == 0 && _holes != 0) Compact();
    ++_walkers;
    // Lowers the count even when visit throws; a count left too high would block every later
    // Compact.
    struct Leave {
        int& walkers;
        ~Leave() { --walkers; }
    } leave{_walkers};
    size_t next = 0;
    std::uint64_t moves = _moves;
    std::uint64_t last = 0;
    bool visited = false;
    for (;;) {
        if (moves != _moves) {
            // Something went in before our place: find the first entry after the last visited.
            moves = _moves;
            // With 10, 20, 40 and 20 just visited, inserting 15 moves 40 to index 3, and the
            // search resumes there instead of visiting 20 again; 15 waits for the next walk.
            // Inserting 30 instead puts it next in line.
            next = visited ? static_cast<size_t>(std::upper_bound(_entries.begin(), _entries.end(), last,
                                                                  [](std::uint64_t o, const Entry& e) {
                                                                      return o < e.order;
                                                                  }) -
                                                 _entries.begin())
                           : 0;
        }
        if (next >= _entries.size() || _entries[next].order >= endOrder) break;
        // Copied, because visit may insert and make the vector reallocate.
        const Entry entry = _entries[next++];
        last = entry.order;
        visited = true;
        // Members are live; the check keeps a walk to the rules whatever a list missed.
        if (entry.component && Live(*entry.component)) visit(*entry.component);
    }
}

// --- SceneRegistry ---------------------------------------------------------------

SceneRegistry& SceneRegistry::Get() {
    // Never torn down by the process's end: the scene goes when someone destroys it
    // (DestroyAll). A process ended by exit() (Xlib's on an X error) would otherwise destroy
    // the objects after the statics their components still reach as they go.
    static SceneRegistry* const registry = new SceneRegistry();
    // The application's pause, focus and quit reach every component through the registry.
    static const bool listening = [] {
        // The static bool's initialiser runs once, on the first Get(), so the listener is
        // registered a single time.
        Application::SetLifecycleListener(Application::SceneListenerOrder,
                                          {[](bool paused) { registry->BroadcastPause(paused); },
                                           [](bool focused) { registry->BroadcastFocus(focused); },
                                           [] { registry->BroadcastQuit(); }});
        return true;
    }();
    (void)listening;
    return *registry;
}

void SceneRegistry::Add(GameObjectPtr object) {
    object->_serial = _nextSerial++;
    _objects.push_back(std::move(object));
}

void SceneRegistry::Remove(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const GameObjectPtr& p) { return p.get() == object; });
    if (it == _objects.end()) return;
    // Release outside the vector so a destructor that touches the scene sees it consistent.
    GameObjectPtr released = std::move(*it);
    _objects.erase(it);
    // During a pass the object may own the component whose method is still running, so it is
    // parked until the outermost PassScope closes.
    if (_passDepth > 0) _released.push_back(std::move(released));
}

SceneRegistry::PassScope::~PassScope() {
    if (--Registry._passDepth > 0) return;
    // Destructors may destroy more objects; with no pass open, those go at once.
    std::vector<GameObjectPtr> dead;
    dead.swap(Registry._released);
    dead.clear();
    if (Registry._released.empty()) Registry._released.swap(dead); // keeps the capacity
}

namespace {
// Bits kept in Component::_passes, one per list the component is on: 6 means updating and fixed
// updating.
enum PassBit : std::uint8_t { StartingBit = 1, UpdatingBit = 2, FixedUpdatingBit = 4 };


// Acts only when membership really changes, so Insert never sees a listed component and Remove
// never an unlisted one. The xor then flips just this bit: 6 ^ 2 leaves 4.
void Place(PassList& list, Component& component, std::uint8_t& passes, std::uint8_t bit, bool member) {
    if (((passes & bit) != 0) == member) return;
    if (member) list.Insert(component);
    else list.Remove(component);
    passes = static_cast<std::uint8_t>(passes ^ bit);
}
} // namespace

// Works from the current state alone, so repeated calls are harmless. _started keeps a component
// from being on the starting list and an updating list together.
void SceneRegistry::Refresh(Component& c) {
    const bool live = Live(c);
    Place(_starting, c, c._passes, StartingBit, live && !c._started);
    Place(_updating, c, c._passes, UpdatingBit, live && c._started && !c._noUpdate);
    Place(_fixedUpdating, c, c._passes, FixedUpdatingBit, live && c._started && !c._noFixedUpdate);
}

void SceneRegistry::RefreshActivity(GameObject& object) {
    const Transform* parent = object._transform._parent;
    const bool active = object._active && (!parent || parent->_owner->_activeInHierarchy);
    // Descendants depend on this object only through this flag, so an unchanged flag ends the
    // recursion.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    for (const auto& c : object._components) Refresh(*c);
    for (Transform* child : object._transform._children) RefreshActivity(*child->_owner);
}

void SceneRegistry::DestroyTree(GameObject* object) {
    // Remove drops the registry's reference, possibly the last one; this holds the object until
    // the function is done.
    auto keep = object->shared_from_this();
    Transform::NoteStructureChange();
    // Set before any callback: Live turns false, Attach refuses new components and a nested
    // Destroy returns.
    object->_destroyed = true;
    for (const auto& c : object->_components) Refresh(*c);
    // Iterates over a copy, since each child erases itself from the parent's list. Children finish
    // their OnDestroy before the parent's begins.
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
    // Without a parent the result rests on _active alone and may even turn true; Live still keeps
    // the components off the lists because the object is destroyed.
    RefreshActivity(*object);
    Remove(object);
}

// A std::exception is logged and reported, then the caller carries on with the next component;
// other exception types pass through.
template <class Call>
void SceneRegistry::Guarded(const char* what, Component& component, Call&& call) {
    try {
        call(component);
    } catch (const std::exception& e) {
        Log::ForContext("Scene").Error(e, "Exception in {component}.{callback}", QualifiedTypeNameOf(component), what);
        Application::NotifyLogMessage(e.what(), QualifiedTypeNameOf(component) + "." + what, LogType::Exception);
    }
}

void SceneRegistry::ForEachActive(const char* what, const std::function<void(Component&)>& call, bool onlyEnabled) {
    // A callback may start another broadcast, so each nesting depth has its own vector. The
    // reference to it must survive _walks growing, so _walks needs a container that guarantees
    // this, as std::deque does for emplace_back.
    if (_walks.size() <= _walkDepth) _walks.emplace_back();
    std::vector<GameObjectPtr>& walk = _walks[_walkDepth];
    // The copied pointers keep the objects alive, and objects created during the broadcast are not
    // visited.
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
    {
        // A scope of its own, so objects destroyed by a Start can be released before the updates
        // begin.
        PassScope pass(*this);
        _starting.Walk(WalkEnd(), [this](Component& c) {
            if (c._started) return;
            // Set before the call, so Refresh moves the component to the updating list in time for
            // its first Update in this same frame. A Start that throws is not repeated.
            c._started = true;
            Refresh(c);
            Guarded("Start", c, [](Component& s) { s.Start(); });
        });
    }
    PassScope pass(*this);
    _updating.Walk(WalkEnd(), [](Component& c) {
        if (c._started) Guarded("Update", c, [](Component& u) { u.Update(); });
    });
}

// Starts nothing itself: a component joins this list only once Update has set its _started.
void SceneRegistry::FixedUpdate() {
    PassScope pass(*this);
    _fixedUpdating.Walk(WalkEnd(), [](Component& c) {
        if (c._started) Guarded("FixedUpdate", c, [](Component& f) { f.FixedUpdate(); });
    });
}

// Goes by active and enabled only, so a component whose Start has not run yet is told as well.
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

// Unlike DestroySceneObjects, this ignores _keepAlive.
void SceneRegistry::DestroyAll() {
    for (const auto& go : Snapshot())
        if (!go->_destroyed && !go->_transform._parent) DestroyTree(go.get());
    // Anything left (objects destroyed while held elsewhere) is dropped too.
    _objects.clear();
}

} // namespace platform
