/*
 * Makes scene objects by running recipes kept in a map by name. Loading an address runs its recipe
 * on a new object under an inactive root; cloning runs it again on another object. The clone uses
 * the copy of the recipe held by the original's TemplateLink, so it still works after the name is
 * unregistered.
 */
#include "Scene/Templates.h"

#include <map>

#include "Assets/Assets.h"
#include "Base/Exceptions.h"

namespace platform {
namespace {

// Marks a templated object and keeps the recipe that made it.
class TemplateLink : public Component {
public:
    TemplateLink(std::string name, Templates::Recipe recipe) : Name(std::move(name)), Recipe(std::move(recipe)) {}
    std::string Name;
    Templates::Recipe Recipe;
};

std::map<std::string, Templates::Recipe>& Recipes() {
    static std::map<std::string, Templates::Recipe> recipes;
    return recipes;
}

GameObjectRef& PrototypesRoot() {
    static GameObjectRef root;
    return root;
}

Transform& EnsurePrototypesRoot() {
    // Only a weak reference is kept, so the root can be gone or destroyed, for example after
    // SceneRegistry::DestroyAll; it is then made anew.
    GameObjectPtr root = PrototypesRoot().lock();
    if (!root || root->IsDestroyed()) {
        root = GameObject::Create(Templates::PrototypesRootName);
        root->SetActive(false);
        GameObject::DontDestroyOnLoad(root.get());
        PrototypesRoot() = root;
    }
    return root->transform();
}

} // namespace

void Templates::Register(const std::string& name, Recipe recipe) { Recipes()[name] = std::move(recipe); }
bool Templates::IsRegistered(const std::string& name) { return Recipes().count(name) != 0; }
void Templates::Unregister(const std::string& name) { Recipes().erase(name); }
void Templates::Reset() { Recipes().clear(); }
bool Templates::IsTemplated(const GameObject& object) { return object.GetComponent<TemplateLink>() != nullptr; }

GameObjectPtr LoadTemplatePrototype(const std::string& address) {
    auto it = Recipes().find(address);
    if (it == Recipes().end()) return nullptr;
    Templates::Recipe recipe = it->second; // the recipe may register others
    GameObjectPtr prototype = GameObject::Create(address, &EnsurePrototypesRoot());
    // Added before the recipe runs, so the recipe already works on an object that IsTemplated
    // reports as templated.
    prototype->AddComponent<TemplateLink>(address, recipe);
    recipe(*prototype);
    return prototype;
}

void UnloadTemplatePrototype(GameObject& prototype) { GameObject::Destroy(&prototype); }

GameObjectPtr Instantiate(const GameObject& original, Transform* parent) {
    auto* link = original.GetComponent<TemplateLink>();
    if (!link)
        throw NotSupportedException("Object " + original.name() + " can't be cloned: no template made it");
    if (original.IsDestroyed()) throw NullReferenceException("The object to clone has been destroyed");
    std::string name = link->Name;
    Templates::Recipe recipe = link->Recipe;
    GameObjectPtr clone = GameObject::Create(name + "(Clone)", parent);
    clone->AddComponent<TemplateLink>(name, recipe);
    recipe(*clone);
    // Copied after the recipe, so the original's current values win over those the recipe set on
    // the root. Changes made to the original's children or components since its recipe ran are not
    // carried over.
    const Transform& from = original.transform();
    clone->transform().SetLocalPosition(from.localPosition());
    clone->transform().SetLocalRotation(from.localRotation());
    clone->transform().SetLocalScale(from.localScale());
    clone->SetActive(original.activeSelf());
    clone->SetLayer(original.layer());
    return clone;
}

} // namespace platform
