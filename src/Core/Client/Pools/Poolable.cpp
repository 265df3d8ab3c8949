/*
 * Names pool targets for messages and sends pooled objects back by raising their dispose event.
 */
#include "Core/Client/Pools/Poolable.h"

namespace Core::Client {

std::string PoolTarget::Describe() const {
    platform::GameObject* go = Object();
    if (!go) return "null";
    if (platform::Component* c = Component()) return go->name() + " (" + platform::QualifiedTypeNameOf(*c) + ")";
    return go->name() + " (" + platform::QualifiedTypeName<platform::GameObject>() + ")";
}

void ScenePoolableObject::Dispose() {
    // A handler may destroy the object; this component must outlive the call.
    auto keep = gameObjectRef().lock();
    // The subclass hook runs before the handlers, while the item has not yet been handed back.
    PreDispose();
    if (_onDispose.HasSubscribers()) _onDispose.Invoke(this);
}

void ScenePoolableObject::DisposeObject(platform::GameObject& object) {
    // Looked up on the object, so DisposeAny can start from any component beside the poolable one.
    auto* poolable = object.GetComponent<ScenePoolableObject>();
    if (!poolable)
        throw PoolableException("Scene object dispose exception. Item " + PoolTarget(&object).Describe() + " of type " +
                                platform::QualifiedTypeName<platform::GameObject>() +
                                " doesn't have PoolableObject component, but it have to be poolable in SceneObjectsPool");
    poolable->Dispose();
}

} // namespace Core::Client
