#pragma once
// Which sign-in services were connected when last stored.
#include "Json/Reflect.h"

namespace AppSystems {

struct ConnectedSocialPlatforms {
    bool Facebook = false;
    bool Apple = false;
    bool Store = false;
    DRAVOLT_FIELDS(ConnectedSocialPlatforms, Facebook, Apple, Store)
};

} // namespace AppSystems
