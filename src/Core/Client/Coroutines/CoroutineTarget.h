#pragma once
// The owner of a routine, held weakly: the routine ends (without another step)
// once its owner is gone.
//   CoroutineTarget(sharedObject)   // alive while the object is; a scene object
//                                   // also counts as gone once destroyed
//   CoroutineTarget(weakObject)
//   CoroutineTarget(component)      // a scene component: alive with its object
//   CoroutineTarget(this)           // any other object: its identity only, always alive
// Identity (for stopping a target's routines) is the pointer given.
#include <concepts>
#include <cstddef>
#include <memory>

namespace Core::Client {

namespace detail {
template <class T>
concept Destroyable = requires(const T& t) {
    { t.IsDestroyed() } -> std::convertible_to<bool>;
};
template <class T>
concept SceneComponent = requires(const T& t) {
    { t.gameObjectRef().lock()->IsDestroyed() } -> std::convertible_to<bool>;
};
} // namespace detail

class CoroutineTarget {
public:
    CoroutineTarget(std::nullptr_t) {}

    template <class T>
    CoroutineTarget(const std::shared_ptr<T>& object) : CoroutineTarget(std::weak_ptr<T>(object)) {}

    template <class T>
    CoroutineTarget(const std::weak_ptr<T>& object) : _lifetime(object), _tracked(true) {
        // An empty reference is no owner; an expired one is an owner already gone.
        const std::weak_ptr<T> none;
        if (!object.owner_before(none) && !none.owner_before(object)) {
            _tracked = false;
            return;
        }
        if (auto alive = object.lock()) {
            _identity = static_cast<const void*>(alive.get());
            if constexpr (detail::Destroyable<T>) SetDestroyedCheck<T>(alive.get());
        } else {
            _identity = &GoneOwner; // never matches a live owner
        }
    }

    template <class T>
    CoroutineTarget(T* object) : _identity(static_cast<const void*>(object)) {
        if constexpr (detail::SceneComponent<T>) {
            if (!object) return;
            auto ref = object->gameObjectRef();
            _lifetime = ref;
            _tracked = true;
            if (auto go = ref.lock()) SetDestroyedCheck<typename decltype(ref)::element_type>(go.get());
        }
    }

    // An explicit identity whose lifetime another object decides.
    CoroutineTarget(const void* identity, std::weak_ptr<void> lifetime)
        : _identity(identity), _lifetime(std::move(lifetime)), _tracked(true) {}

    bool IsNull() const { return _identity == nullptr; }
    const void* Identity() const { return _identity; }
    bool IsAlive() const {
        if (!_tracked) return true;
        if (_lifetime.expired()) return false;
        return !_isDestroyed || !_isDestroyed(_checked);
    }

private:
    static inline const char GoneOwner = 0;

    template <class T>
    void SetDestroyedCheck(const T* object) {
        _checked = object;
        _isDestroyed = [](const void* o) { return static_cast<bool>(static_cast<const T*>(o)->IsDestroyed()); };
    }

    const void* _identity = nullptr;
    std::weak_ptr<void> _lifetime;
    const void* _checked = nullptr;
    bool (*_isDestroyed)(const void*) = nullptr;
    bool _tracked = false;
};

} // namespace Core::Client
