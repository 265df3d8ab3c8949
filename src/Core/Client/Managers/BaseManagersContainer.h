#pragma once
// Owns a set of managers by reference: initialises them in registration order,
// shuts them down in reverse. A manager registered while the container initialises
// (in PreInit or in another manager's Init) joins the same pass.
#include <deque>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {

class BaseManagersContainer : public BaseManager {
public:
    // Raises a null-reference error for null, a general error for a second
    // manager of the same concrete type.
    void RegisterManager(BaseManager* manager);

protected:
    void Init() override;
    void Uninit() override;

    virtual void PreInit() = 0;
    virtual void PostInit() = 0;
    virtual void PreUninit() = 0;
    virtual void PostUninit() = 0;

private:
    std::unordered_set<std::type_index> _registeredTypes;
    std::deque<BaseManager*> _uninitedManagers;
    std::vector<BaseManager*> _initedManagers;
};

} // namespace Core::Client
