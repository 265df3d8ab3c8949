#pragma once
// The shared holder of one start of the client: the definitions, the player's
// profile and the two clocks. Bound once in the application scope.
#include <memory>

#include "AppSystems/LocalProfile/GameData.h"

namespace Definitions {
class DefinitionsHolder;
}

namespace AppSystems {

class TimeManager;
class TimersManager;

class GameContext {
public:
    // Set by the definitions loading task.
    std::shared_ptr<Definitions::DefinitionsHolder> Defs;
    // Set by the profile loading task; null until then (every save is skipped).
    std::shared_ptr<AppSystems::GameData> GameData;
    // Set while the application registers its managers.
    AppSystems::TimeManager* TimeManager = nullptr;
    AppSystems::TimersManager* TimersManager = nullptr;

    // GameData->Time; raises NullReferenceException while no profile is loaded.
    AppSystems::TimeData& TimeData() const;
};

} // namespace AppSystems
