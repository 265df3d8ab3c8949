/*
 * Loads named assets in a coroutine and hands them out later without waiting.
 * PreloadResourcesAsync turns names into load names, waits for the operation, matches the results
 * against the request and passes them to Store. LoadResourcePreloaded then only looks a name up,
 * so it throws for a name whose batch has not finished. Both sides use the id name as key, and
 * GetIdName and GetLoadName convert to and from what the asset system uses.
 */
#pragma once
// Assets loaded ahead of use, in batches, each for an owner, and taken afterwards
// by name; everything an owner loaded goes at once with UnloadForOwner.
//   co_yield resources.PreloadResourcesAsync<platform::AudioClip>({"Click_Open"}, ResourceOwner{"NeverUnloadOwner"});
//   auto clip = resources.LoadResourcePreloaded<platform::AudioClip>("Click_Open");
// A batch is all or nothing: when it fails, none of its names is stored and its
// load operation is released.
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Assets/Asset.h"
#include "Assets/Assets.h"
#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {

// Owners with equal Id text are the same owner; operator< lets them serve as map and set keys.
struct ResourceOwner {
    std::string Id;
    friend bool operator==(const ResourceOwner& a, const ResourceOwner& b) { return a.Id == b.Id; }
    friend bool operator<(const ResourceOwner& a, const ResourceOwner& b) { return a.Id < b.Id; }
};

class ResourceSystemException : public platform::Exception {
public:
    explicit ResourceSystemException(const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), InnerException(std::move(inner)) {}
    std::exception_ptr InnerException;
};

// A loaded asset of any type, with the type it was loaded as.
struct LoadedAsset {
    // The type is erased here, so Type has to be checked before casting back.
    std::shared_ptr<void> Object;
    std::type_index Type = typeid(void);
    std::string TypeName;
};

// An asset stays stored as long as its owner set is not empty; Store creates it with one owner.
class ResourceHandler {
public:
    ResourceHandler(LoadedAsset loadedObject, const ResourceOwner& owner)
        : _loadedObject(std::move(loadedObject)), _owners{owner} {}
    const LoadedAsset& LoadedObject() const { return _loadedObject; }
    std::set<ResourceOwner>& Owners() { return _owners; }
    const std::set<ResourceOwner>& Owners() const { return _owners; }

private:
    LoadedAsset _loadedObject;
    std::set<ResourceOwner> _owners;
};

class ResourceManager : public BaseManager {
public:
    ResourceManager() = default;
    // A copy would hold the same operations and release them a second time.
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Sprite name -> atlas name; a sprite already mapped raises ArgumentException
    // (the pairs before it stay).
    void RegisterSpriteToAtlasMap(const std::map<std::string, std::string>& map);

    // The parameters are taken by value because the coroutine outlives the call, and references to
    // the caller's temporaries would dangle.
    template <class T>
    Routine PreloadResourcesAsync(std::vector<std::string> names, ResourceOwner owner);

    // Gives null only when the stored object itself is null; an unknown name throws.
    template <class T>
    std::shared_ptr<T> LoadResourcePreloaded(const std::string& name) const;

    void UnloadForOwner(const ResourceOwner& owner);

    // Names stored now, and load operations an owner holds (diagnostics, tests).
    size_t StoredCount() const { return _resourceHandlers.size(); }
    size_t OperationCount(const ResourceOwner& owner) const;

    template <class T>
    static std::string GetIdName(const T& object);
    template <class T>
    std::string GetLoadName(const std::string& name) const;

protected:
    void Init() override;
    void Uninit() override;

private:
    void Store(std::vector<std::pair<std::string, LoadedAsset>> objects, const ResourceOwner& owner,
               std::shared_ptr<platform::ReleasableOperation> operation);

    // True between Init and Uninit; Store releases a batch that arrives outside that span.
    bool _tablesReady = false;
    std::map<std::string, ResourceHandler> _resourceHandlers;
    // One operation per finished batch, held until its owner is unloaded or the manager shuts
    // down.
    std::map<ResourceOwner, std::vector<std::shared_ptr<platform::ReleasableOperation>>> _operationHandles;
    std::map<std::string, std::string> _spriteToAtlasMap;
};

// Removes every occurrence of `part`.
std::string RemoveAll(std::string text, const std::string& part);

template <class T>
std::string ResourceManager::GetIdName(const T& object) {
    const std::string& name = object.name();
    if constexpr (std::is_same_v<T, platform::Sprite>) {
        static const std::string clone = "(Clone)";
        // Only a name ending in the suffix is changed, but then every occurrence goes:
        // "Icon(Clone)" gives "Icon", while "A(Clone)B" stays as it is.
        if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
            return RemoveAll(name, clone);
    }
    return name;
}

template <class T>
std::string ResourceManager::GetLoadName(const std::string& name) const {
    if constexpr (std::is_same_v<T, platform::Sprite>) {
        // A sprite "Coin" mapped to the atlas "Shop" is loaded as "Shop[Coin]"; an unmapped sprite
        // is loaded under its own name.
        if (auto it = _spriteToAtlasMap.find(name); it != _spriteToAtlasMap.end())
            return it->second + "[" + name + "]";
    }
    return name;
}

template <class T>
Routine ResourceManager::PreloadResourcesAsync(std::vector<std::string> names, ResourceOwner owner) {
    std::map<std::string, std::string> pending; // id name -> load name
    // The map sorts its keys, so the caller's order is kept here for the load list and the error
    // text.
    std::vector<std::string> order;
    for (const auto& name : names) {
        // Thrown before the load starts, so there is no operation to release yet.
        if (!pending.emplace(name, GetLoadName<T>(name)).second)
            throw ResourceSystemException("Load list has duplicate: " + name);
        order.push_back(name);
    }
    std::vector<std::string> loadNames;
    for (const auto& name : order) loadNames.push_back(pending[name]);

    auto operation = platform::Assets::LoadAssetsAsync<T>(loadNames);
    while (!operation->IsDone()) co_yield nullptr;

    std::vector<std::pair<std::string, LoadedAsset>> loaded;
    for (const auto& object : operation->Result()) {
        std::string id = GetIdName<T>(*object);
        // Each delivered asset crosses its name off. Zero erased means the name was not requested
        // or has already been delivered once.
        if (pending.erase(id) == 0) {
            // Until Store takes the operation over, each failing path has to release it itself.
            operation->Release();
            throw ResourceSystemException("Not found resource with id: " + id);
        }
        loaded.emplace_back(id, LoadedAsset{object, typeid(T), platform::QualifiedTypeName<T>()});
    }
    // Names still pending were not delivered. A request for "b", "a" and "c" that yields only "a"
    // reports "b, c".
    if (!pending.empty()) {
        std::string missing;
        for (const auto& name : order)
            if (pending.count(name)) missing += (missing.empty() ? "" : ", ") + name;
        operation->Release();
        throw ResourceSystemException("Request not loaded resources: " + missing);
    }
    // From here Store is responsible for the operation: it keeps it for the owner or releases it.
    Store(std::move(loaded), owner, operation);
}

template <class T>
std::shared_ptr<T> ResourceManager::LoadResourcePreloaded(const std::string& name) const {
    if (name.empty()) throw ResourceSystemException("Resource name can not be null or empty");
    auto it = _resourceHandlers.find(name);
    if (it == _resourceHandlers.end()) throw ResourceSystemException("Can't found preloaded resource for " + name);
    const LoadedAsset& asset = it->second.LoadedObject();
    // Comes before the type check, so an empty asset gives null for any T.
    if (!asset.Object) return nullptr;
    // The type must be exactly the one used for loading, a base class included, because a cast
    // from a void pointer cannot adjust between related types.
    if (asset.Type != typeid(T))
        throw platform::InvalidCastException("Unable to cast object of type '" + asset.TypeName + "' to type '" +
                                             platform::QualifiedTypeName<T>() + "'.");
    // The result shares ownership with the table, so the pointer stays valid after the name is
    // unloaded.
    return std::static_pointer_cast<T>(asset.Object);
}

} // namespace Core::Client
