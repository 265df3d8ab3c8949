#pragma once
// Captures of the rendered frame. A request waits for the end of the frame it was
// made in: the backend, after drawing that frame and before presenting it, reads
// the pixels and delivers them to every waiting request.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A picture in memory: RGBA, top row first.
struct CapturedFrame {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

using CapturedFramePtr = std::shared_ptr<const CapturedFrame>;

class FrameCapture {
public:
    // `done` gets the frame once it has been drawn.
    static void RequestAtEndOfFrame(std::function<void(CapturedFramePtr)> done);
    static bool HasPending();
    // Backend, after rendering: `read` gives the frame's pixels; called only when
    // something waits. Requests made by the callbacks wait for the next frame.
    static void Deliver(const std::function<CapturedFrame()>& read);
    static void Reset();
};

} // namespace platform
