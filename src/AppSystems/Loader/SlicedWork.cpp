#include "AppSystems/Loader/SlicedWork.h"

#include <chrono>

namespace AppSystems {

SlicedWork::SlicedWork(int workTimeMs) : _startTime(Now()), _wait(static_cast<float>(workTimeMs) / 1000.0f) {}

double SlicedWork::Now() {
    // Real time goes on within a frame too, which is what the slice measures.
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

bool SlicedWork::MustInterrupt() const { return Now() - _startTime >= _wait; }

Core::Client::Routine SlicedWork::SkipFrame() {
    co_yield nullptr;
    _startTime = Now();
}

Core::Client::Routine SlicedWork::ContinueWorkOrSkipFrame() {
    if (MustInterrupt()) co_yield SkipFrame();
}

} // namespace AppSystems
