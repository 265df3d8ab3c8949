#pragma once
// Splits long work over frames: the work asks after each piece whether its share of
// real time in this frame is used up, and if so waits for the next frame.
//   SlicedWork slice(4);
//   for (auto& item : items) { Process(item); co_yield slice.ContinueWorkOrSkipFrame(); }
#include "Core/Client/Coroutines/Routine.h"

namespace AppSystems {

class SlicedWork {
public:
    explicit SlicedWork(int workTimeMs);

    bool MustInterrupt() const;
    // Waits one frame, then counts the time anew.
    Core::Client::Routine SkipFrame();
    Core::Client::Routine ContinueWorkOrSkipFrame();

private:
    static double Now();

    double _startTime;
    float _wait;
};

} // namespace AppSystems
