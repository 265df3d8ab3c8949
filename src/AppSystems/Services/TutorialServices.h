#pragma once
// What the application systems and the game logic use of the tutorials.
#include <string>

#include "Core/Client/Coroutines/Routine.h"

namespace AppSystems {

class IHardTutorialService {
public:
    virtual ~IHardTutorialService() = default;
    // A hard tutorial line's routine is registered and not completed.
    virtual bool InProgress() const = 0;
    // Stops the running tutorial routine, if any, and forgets it.
    virtual void CancelCurrentTutorial() = 0;
    // Runs the line's skip from its last step; ends at once when there is none.
    virtual Core::Client::Routine SkipTutorialLine(const std::string& lineId) = 0;
    // Skips every line of the definitions, one after another.
    virtual Core::Client::Routine SkipTutorialCoroutine() = 0;
    // Starts the first eligible line of the group; false while a line runs or none may start.
    virtual bool TryStartTutorial(const std::string& lineGroupId) {
        (void)lineGroupId;
        return false;
    }
    // True also for an empty group.
    virtual bool IsTutorialLinesCompleted(const std::string& lineGroupId) const {
        (void)lineGroupId;
        return true;
    }
};

} // namespace AppSystems
