/*
 * Guards initialisation and shutdown so that they can only alternate.
 */
#include "Core/Client/Managers/BaseManager.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"

namespace Core::Client {

void BaseManager::InitManager() {
    if (_isInited) throw platform::Exception("Manager " + platform::QualifiedTypeNameOf(*this) + ", already inited");
    Init();
    // Set only after Init returns: if it throws, InitManager can be called again.
    _isInited = true;
}

void BaseManager::UninitManager() {
    if (!_isInited) throw platform::Exception("Manager " + platform::QualifiedTypeNameOf(*this) + ", already uninited");
    Uninit();
    _isInited = false;
}

} // namespace Core::Client
