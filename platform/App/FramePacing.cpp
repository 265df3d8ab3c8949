/*
 * Computes a time point from its arguments alone and keeps no state, so the caller has to carry
 * the returned deadline into the next call.
 */
#include "App/FramePacing.h"

namespace platform {

std::chrono::steady_clock::time_point NextFrameStart(std::chrono::steady_clock::time_point lastDeadline,
                                                     std::chrono::steady_clock::time_point now, int targetFrameRate,
                                                     bool capSuspended) {
    if (targetFrameRate <= 0 || capSuspended) return now;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    const auto next = lastDeadline + period;
    // At 50 fps the period is 20 ms: a deadline of 100 ms gives 120 when now is 110, but 130 when
    // now is 130.
    return next < now ? now : next;
}

} // namespace platform
