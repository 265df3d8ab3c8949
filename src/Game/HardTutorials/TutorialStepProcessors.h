#pragma once
// What runs one step of a tutorial line. A processor is made for one run of one step.
#include <string>

#include "Core/Client/Coroutines/Routine.h"

namespace Game {

class ITutorialStepProcessor {
public:
    virtual ~ITutorialStepProcessor() = default;
    virtual std::string AnalyticsName() const = 0;
    // The step is over when the routine ends.
    virtual Core::Client::Routine Process() = 0;
    // What the step does when its line is skipped.
    virtual Core::Client::Routine Skip() = 0;
};

} // namespace Game
