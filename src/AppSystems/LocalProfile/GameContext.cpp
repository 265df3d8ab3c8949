/*
 * Gives access to the time section inside the loaded profile, by reference rather than copy.
 */
#include "AppSystems/LocalProfile/GameContext.h"

#include "Base/Exceptions.h"

namespace AppSystems {

TimeData& GameContext::TimeData() const {
    if (!GameData) throw platform::NullReferenceException("GameContext.GameData is not loaded");
    return GameData->Time;
}

} // namespace AppSystems
