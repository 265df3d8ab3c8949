#pragma once
// The owners of preloaded resources: the system UI and the audio live for the whole
// process, UI resources until the next loading, scene resources with the game session.
#include "Core/Client/ResourceStorage/ResourceManager.h"

namespace AppSystems {

struct ResourceOwners {
    static inline const Core::Client::ResourceOwner NeverUnloadOwner{"NeverUnloadOwner"};
    static inline const Core::Client::ResourceOwner UiOwner{"UiOwner"};
    static inline const Core::Client::ResourceOwner SceneOwner{"CityOwner"};
};

} // namespace AppSystems
