/*
 * Moves each manager from a queue to a list once it is initialised, and empties that list from its
 * end on shutdown.
 */
#include "Core/Client/Managers/BaseManagersContainer.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"

namespace Core::Client {

void BaseManagersContainer::RegisterManager(BaseManager* manager) {
    if (!manager) throw platform::NullReferenceException("Can't add null manager to Manager Container");
    // Dereferencing gives the concrete type, so different subclasses of one base can all register.
    std::type_index type(typeid(*manager));
    if (_registeredTypes.count(type))
        throw platform::Exception("Manager " + platform::ShortTypeNameOf(*manager) + " already registered");
    _registeredTypes.insert(type);
    _uninitedManagers.push_back(manager);
}

void BaseManagersContainer::Init() {
    PreInit();
    while (!_uninitedManagers.empty()) {
        BaseManager* next = _uninitedManagers.front();
        _uninitedManagers.pop_front();
        try {
            next->InitManager();
        } catch (...) {
            // The failing manager is not initialised; the rest stay queued.
            throw;
        }
        _initedManagers.push_back(next);
    }
    PostInit();
}

void BaseManagersContainer::Uninit() {
    PreUninit();
    while (!_initedManagers.empty()) {
        BaseManager* last = _initedManagers.back();
        // Removed before the call, so if shutdown throws, a repeated Uninit goes on with the
        // managers that remain.
        _initedManagers.pop_back();
        last->UninitManager();
    }
    PostUninit();
}

} // namespace Core::Client
