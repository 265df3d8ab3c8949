#pragma once
// One step of the loading pipeline: a routine the loader waits for. Tasks take their
// collaborators from the current dependency scope when they are built.
#include <string>

#include "Base/TypeName.h"
#include "Core/Client/Coroutines/Routine.h"

namespace AppSystems {

class BaseTask {
public:
    virtual ~BaseTask() = default;
    virtual Core::Client::Routine Execute() = 0;
    // The class name, as the step durations are logged.
    std::string Name() const { return platform::ShortTypeNameOf(*this); }
};

} // namespace AppSystems
