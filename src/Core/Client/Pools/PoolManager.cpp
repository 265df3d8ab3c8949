/*
 * Clears registered pools, singly or together, and tears them all down; clearing an unknown id
 * does nothing.
 */
#include "Core/Client/Pools/PoolManager.h"

namespace Core::Client {

UiRectAccess& UiRectAccess::Current() {
    static UiRectAccess access;
    return access;
}

void PoolManager::ClearAllPools() {
    for (auto& [id, pool] : _pools) pool->ClearFromFreeItems();
}

void PoolManager::ClearPoolWithId(const std::string& id) {
    if (auto it = _pools.find(id); it != _pools.end()) it->second->ClearFromFreeItems();
}

void PoolManager::DestroyAllPools() {
    // Taken out first, so code run during the teardown finds no pool registered.
    auto pools = std::move(_pools);
    _pools.clear();
    for (auto& [id, pool] : pools) {
        pool->ClearFromFreeItems();
        pool->Uninit();
    }
}

} // namespace Core::Client
