#pragma once
// Scene-object templates. A template is a recipe registered under a name; loading
// the address (Assets::LoadAssetsAsync<GameObject>) builds its prototype once under
// the inactive kept-alive object "-Templates", where it never updates. Instantiate
// clones a prototype (or a clone) by running the same recipe on a new object named
// "<name>(Clone)", then copying the original's local position, rotation, scale and
// active flag.
//   platform::Templates::Register("Ship", [](GameObject& go) { go.AddComponent<ShipView>(); });
#include <functional>
#include <string>
#include <vector>

#include "Assets/Assets.h"
#include "Scene/GameObject.h"

namespace platform {

// Scene-object templates as assets: built from the recipe registered under the address,
// kept inactive, destroyed on unload.
GameObjectPtr LoadTemplatePrototype(const std::string& address);
void UnloadTemplatePrototype(GameObject& prototype);
template <>
struct AssetProviderTraits<GameObject> {
    static constexpr bool HasDefault = true;
    static std::shared_ptr<GameObject> Load(const std::string& address) { return LoadTemplatePrototype(address); }
    static void Unload(GameObject& prototype) { UnloadTemplatePrototype(prototype); }
};

class Templates {
public:
    using Recipe = std::function<void(GameObject& root)>;

    static constexpr const char* PrototypesRootName = "-Templates";

    static void Register(const std::string& name, Recipe recipe);
    static bool IsRegistered(const std::string& name);
    static void Unregister(const std::string& name);
    static void Reset();
    // Whether the object was made from a recipe (a prototype or a clone).
    static bool IsTemplated(const GameObject& object);
};

// A clone of `original` under `parent` (root level when null). Raises
// NotSupportedException for an object that no recipe made.
GameObjectPtr Instantiate(const GameObject& original, Transform* parent = nullptr);

// The clone's counterpart of a component: the same place among the components of
// type T of the cloned object.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject& source = original.gameObject();
    auto all = source.template GetComponents<T>();
    size_t index = 0;
    while (index < all.size() && all[index] != &original) ++index;
    GameObjectPtr clone = Instantiate(source, parent);
    auto cloned = clone->template GetComponents<T>();
    return index < cloned.size() ? cloned[index] : nullptr;
}

} // namespace platform
