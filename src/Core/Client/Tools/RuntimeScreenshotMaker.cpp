/*
 * Bridges the callback of a frame capture to a routine on the debug host, which polls until the
 * frame arrives and then hands it on.
 */
#include "Core/Client/Tools/RuntimeScreenshotMaker.h"

#include <memory>

#include "Core/Client/Tools/DebugCoroutineProcessor.h"

namespace Core::Client {
namespace {

Routine CaptureAtEndOfFrame(std::function<void(platform::CapturedFramePtr)> callback) {
    // Shared with the capture callback, so both values stay valid even if the routine is dropped
    // before the frame arrives.
    auto captured = std::make_shared<platform::CapturedFramePtr>();
    auto arrived = std::make_shared<bool>(false);
    platform::FrameCapture::RequestAtEndOfFrame([captured, arrived](platform::CapturedFramePtr frame) {
        *captured = std::move(frame);
        *arrived = true;
    });
    while (!*arrived) co_yield nullptr;
    if (callback) callback(*captured);
}

} // namespace

void RuntimeScreenshotMaker::CaptureScreenshot(std::function<void(platform::CapturedFramePtr)> callback) {
    DebugCoroutineProcessor::Instance().StartCoroutine(CaptureAtEndOfFrame(std::move(callback)));
}

} // namespace Core::Client
