/*
 * Creates pools under unique ids and finds them again by id and item type. The map knows them only
 * as IPool, so GetPool casts back to the typed pool and throws if the id is missing or the type
 * differs. Shutting the manager down destroys all pools.
 */
#pragma once
// The pools of the application by string id.
#include <map>
#include <memory>
#include <string>

#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Pools/SceneObjectsPool.h"

namespace Core::Client {

class PoolManager : public BaseManager {
public:
    template <class T>
    std::shared_ptr<SceneObjectsPool<T>> CreatePool(const std::string& id, std::shared_ptr<PoolSettings> settings) {
        if (_pools.count(id)) throw PoolManagerException(this, "Pool with id " + id + " already registered");
        auto pool = std::make_shared<SceneObjectsPool<T>>();
        // Initialised before it is registered, so a throw here leaves the id free.
        pool->Init(std::move(settings));
        _pools.emplace(id, pool);
        return pool;
    }

    template <class T>
    std::shared_ptr<SceneObjectsPool<T>> GetPool(const std::string& id) const {
        auto it = _pools.find(id);
        if (it == _pools.end()) throw PoolManagerException(this, "Missing pool with id: " + id + " in PoolManager");
        // T must be the item type given to CreatePool, as pools of different item types are
        // separate classes.
        auto pool = std::dynamic_pointer_cast<SceneObjectsPool<T>>(it->second);
        if (!pool)
            throw PoolException(it->second.get(), "Pool cast exception. Pool with id " + id + " isn't pool of type " +
                                                      platform::QualifiedTypeName<SceneObjectsPool<T>>() +
                                                      " and it's real type is " + platform::QualifiedTypeNameOf(*it->second));
        return pool;
    }

    template <class T>
    T* GetItemFromPool(const std::string& id) const { return GetPool<T>(id)->GetItem().first; }

    bool ExistPool(const std::string& id) const { return _pools.count(id) != 0; }
    void ClearAllPools();
    void ClearPoolWithId(const std::string& id);
    void DestroyAllPools();

protected:
    void Init() override {}
    void Uninit() override { DestroyAllPools(); }

private:
    // Ownership is shared with callers of CreatePool and GetPool, so a pool can outlive its entry
    // here.
    std::map<std::string, std::shared_ptr<IPool>> _pools;
};

} // namespace Core::Client
