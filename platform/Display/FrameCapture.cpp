/*
 * Holds the callbacks that wait for a picture and serves them all from one read of the pixels.
 */
#include "Display/FrameCapture.h"

#include "Log/Log.h"

namespace platform {
namespace {
std::vector<std::function<void(CapturedFramePtr)>>& Pending() {
    static std::vector<std::function<void(CapturedFramePtr)>> pending;
    return pending;
}
} // namespace

void FrameCapture::RequestAtEndOfFrame(std::function<void(CapturedFramePtr)> done) {
    if (done) Pending().push_back(std::move(done));
}

bool FrameCapture::HasPending() { return !Pending().empty(); }

void FrameCapture::Deliver(const std::function<CapturedFrame()>& read) {
    if (Pending().empty()) return;
    // Taking the list out first keeps the loop valid when a callback adds a request.
    auto waiting = std::move(Pending());
    Pending().clear();
    // Shared and const: the pixels live until the last holder lets go.
    auto frame = std::make_shared<const CapturedFrame>(read());
    for (auto& done : waiting) {
        try {
            done(frame);
        } catch (const std::exception& e) {
            Log::ForContext("FrameCapture").Error(e, "A frame capture callback failed");
        }
    }
}

void FrameCapture::Reset() { Pending().clear(); }

} // namespace platform
