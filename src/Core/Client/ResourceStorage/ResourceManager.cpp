/*
 * Keeps two tables in step: assets by name, and the load operations behind them by owner. Store
 * fills both for one batch, and UnloadForOwner takes an owner out of both. Init opens the tables
 * and Uninit releases and closes them.
 */
#include "Core/Client/ResourceStorage/ResourceManager.h"

namespace Core::Client {

std::string RemoveAll(std::string text, const std::string& part) {
    // An empty part is found at every position and erasing it removes nothing, so the loop below
    // would not end.
    if (part.empty()) return text;
    // The search goes on from the cut, so a match formed by the cut itself stays: removing "ab"
    // from "aabb" gives "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

void ResourceManager::RegisterSpriteToAtlasMap(const std::map<std::string, std::string>& map) {
    for (const auto& [sprite, atlas] : map) {
        if (!_spriteToAtlasMap.emplace(sprite, atlas).second)
            throw platform::ArgumentException("An item with the same key has already been added. Key: " + sprite);
    }
}

void ResourceManager::Store(std::vector<std::pair<std::string, LoadedAsset>> objects, const ResourceOwner& owner,
                            std::shared_ptr<platform::ReleasableOperation> operation) {
    // A manager shut down while the batch loaded keeps nothing.
    if (!_tablesReady) {
        operation->Release();
        return;
    }
    // Every name is checked before any is stored, so a failing batch leaves nothing behind.
    for (const auto& [id, asset] : objects) {
        if (_resourceHandlers.count(id)) {
            operation->Release();
            throw platform::ArgumentException("An item with the same key has already been added. Key: " + id);
        }
    }
    for (auto& [id, asset] : objects) _resourceHandlers.emplace(id, ResourceHandler(std::move(asset), owner));
    _operationHandles[owner].push_back(std::move(operation));
}

void ResourceManager::UnloadForOwner(const ResourceOwner& owner) {
    std::vector<std::string> emptied;
    for (auto& [name, handler] : _resourceHandlers)
        if (handler.Owners().erase(owner) > 0 && handler.Owners().empty()) emptied.push_back(name);
    // Erased after the walk, because erasing inside the loop would invalidate its iterator.
    for (const auto& name : emptied) _resourceHandlers.erase(name);
    auto it = _operationHandles.find(owner);
    if (it == _operationHandles.end()) return;
    // Taken out of the table before any release, so code run by Release no longer finds this
    // owner's entry.
    auto operations = std::move(it->second);
    _operationHandles.erase(it);
    for (auto& operation : operations) operation->Release();
}

size_t ResourceManager::OperationCount(const ResourceOwner& owner) const {
    auto it = _operationHandles.find(owner);
    return it == _operationHandles.end() ? 0 : it->second.size();
}

void ResourceManager::Init() {
    _resourceHandlers.clear();
    _operationHandles.clear();
    _tablesReady = true;
}

// The sprite map is left alone and stays valid for the next Init.
void ResourceManager::Uninit() {
    auto all = std::move(_operationHandles);
    _operationHandles.clear();
    for (auto& [owner, operations] : all)
        for (auto& operation : operations) operation->Release();
    _resourceHandlers.clear();
    _tablesReady = false;
}

} // namespace Core::Client
