#pragma once
// The one registry in which widgets and world objects publish themselves under
// string ids, so the scripted tutorial can find a button or building by id every
// frame without knowing the views. Each id is bound at most once across all
// containers. A target is fetched as the type it was bound as (bind a widget as the
// pointer type the tutorial asks for); another type is an invalid-cast error.
#include <any>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Base/Exceptions.h"
#include "Base/TypeName.h"

namespace AppSystems {

struct TutorialBindInstance {
    std::any Target;
    std::string Id;
};

class HardTutorialAggregator {
public:
    // An id bound anywhere is left alone, unless forceRebind, which first removes it.
    template <class T>
    void Bind(const void* container, T target, const std::string& id, bool forceRebind = false) {
        if (HasBindingId(id)) {
            if (!forceRebind) return;
            RemoveId(id);
        }
        ListOf(container, true)->push_back(TutorialBindInstance{std::any(std::move(target)), id});
    }
    // Removes the container with all its bindings.
    void Unbind(const void* container);
    void Unbind(const void* container, const std::string& id);
    bool HasBindingId(const std::string& id) const;

    // The container's target under the id; T{} (null) when there is none.
    template <class T>
    T GetBinding(const void* container, const std::string& id) const {
        const auto* list = FindList(container);
        if (!list) return T{};
        for (const auto& b : *list)
            if (b.Id == id) return Cast<T>(b);
        return T{};
    }
    // The target under the id in any container; T{} (null) when nobody bound it.
    template <class T>
    T TryResolveId(const std::string& id) const {
        for (const auto& [container, list] : _boundObjects)
            for (const auto& b : list)
                if (b.Id == id) return Cast<T>(b);
        return T{};
    }

private:
    template <class T>
    static T Cast(const TutorialBindInstance& b) {
        if (const T* value = std::any_cast<T>(&b.Target)) return *value;
        throw platform::InvalidCastException("Unable to cast object of type '" + platform::QualifiedTypeName(b.Target.type()) +
                                             "' to type '" + platform::QualifiedTypeName<T>() + "'.");
    }
    std::vector<TutorialBindInstance>* ListOf(const void* container, bool create);
    const std::vector<TutorialBindInstance>* FindList(const void* container) const;
    void RemoveId(const std::string& id);

    // Containers in the order they first bound.
    std::vector<std::pair<const void*, std::vector<TutorialBindInstance>>> _boundObjects;
};

} // namespace AppSystems
