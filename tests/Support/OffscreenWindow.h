#pragma once
// A window backend on the offscreen video driver for tests that check pixels; null where
// this machine has no offscreen OpenGL (the test then skips).
//   auto backend = Testing::OpenOffscreenWindow(540, 960);
//   if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
#include <cstdlib>
#include <memory>

#include "Base/Exceptions.h"
#include "Render/SdlBackend.h"

namespace Testing {

inline std::unique_ptr<platform::SdlBackend> OpenOffscreenWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        platform::SdlBackendOptions options;
        options.width = width;
        options.height = height;
        return std::make_unique<platform::SdlBackend>(options);
    } catch (const platform::Exception&) {
        return nullptr;
    }
}

} // namespace Testing
