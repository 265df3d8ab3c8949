#pragma once
// A window backend on the offscreen video driver for tests that check pixels; null where
// this machine has no offscreen OpenGL (the test then skips, or fails under CI).
//   auto backend = Testing::OpenOffscreenWindow(540, 960);
//   if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Base/Exceptions.h"
#include "Display/FrameCapture.h"
#include "Backend/SdlBackend.h"

namespace Testing {

// CI sets DRAVOLT_REQUIRE_GL=1: there a missing offscreen OpenGL fails the pixel tests, so a
// runner without it cannot pass with no pixel checked.
inline bool OffscreenGlRequired() {
    const char* value = std::getenv("DRAVOLT_REQUIRE_GL");
    return value && *value && std::string(value) != "0";
}

// The one place a pixel test gives up for want of offscreen OpenGL: it skips, or fails
// where OpenGL is required. Returns from the calling test (or SetUp).
#define SKIP_WITHOUT_OFFSCREEN_GL(detail)                                                                      \
    do {                                                                                                      \
        if (::Testing::OffscreenGlRequired()) GTEST_FAIL() << "no offscreen OpenGL, and DRAVOLT_REQUIRE_GL is set: " << detail; \
        GTEST_SKIP() << "no offscreen OpenGL here: " << detail;                                               \
    } while (0)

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

// Writes the frame as a PNG into the test data folder (the temporary folder when none is set).
inline bool SaveFramePng(const platform::CapturedFrame& frame, const std::string& file) {
    const char* base = std::getenv("DRAVOLT_DATA_DIR");
    const std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return platform::WritePng((folder / file).string(), frame.Width, frame.Height, frame.Pixels);
}

// The colour at a point of the frame (pixels, origin bottom-left).
inline std::array<int, 3> PixelAt(const platform::CapturedFrame& frame, glm::vec2 screen) {
    const int x = static_cast<int>(screen.x), y = frame.Height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = frame.Pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2]};
}

// Each channel within `tolerance` of the colour 0xRRGGBB.
inline bool NearColour(std::array<int, 3> p, std::uint32_t rgb, int tolerance) {
    return std::abs(p[0] - static_cast<int>(rgb >> 16)) <= tolerance && std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(p[2] - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

} // namespace Testing
