#pragma once
// When the desktop loop's next frame may start. A capped frame starts one period after
// the last one's deadline, so the sleep is only what the frame's work left over; a frame
// that ran long is not caught up on. Uncapped (no target rate, or the cap suspended), at once.
#include <chrono>

namespace platform {

std::chrono::steady_clock::time_point NextFrameStart(std::chrono::steady_clock::time_point lastDeadline,
                                                     std::chrono::steady_clock::time_point now, int targetFrameRate,
                                                     bool capSuspended);

} // namespace platform
