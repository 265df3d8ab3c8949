#pragma once
// Captures the screen as rendered, after all drawing of the current frame.
#include <functional>

#include "Display/FrameCapture.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class RuntimeScreenshotMaker : public platform::Component {
public:
    // Runs on the debug host; `callback` gets the frame once it has been drawn.
    static void CaptureScreenshot(std::function<void(platform::CapturedFramePtr)> callback);
};

} // namespace Core::Client
