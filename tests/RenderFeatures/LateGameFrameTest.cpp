// The late-game frame: few draws, and the picture it drew before its draws were joined.
// The reference is tests/RenderFeatures/Pictures/late-game-frame.png; a run with
// DRAVOLT_WRITE_REFERENCE_PICTURES=1 writes it again (after a change of the world's look).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "Game/GameView/LateGameFrame.h"
#include "Support/OffscreenWindow.h"

namespace Game::Testing {
namespace {

// A PNG as RGBA, top row first (empty when it can't be read).
platform::CapturedFrame ReadPng(const std::string& path) {
    platform::CapturedFrame frame;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &frame.Width, &frame.Height, &channels, 4);
    if (!pixels) return {};
    frame.Pixels.assign(pixels, pixels + static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height) * 4);
    stbi_image_free(pixels);
    return frame;
}

std::string ReferencePath() { return std::string(DRAVOLT_TESTS_SOURCE_DIR) + "/RenderFeatures/Pictures/late-game-frame.png"; }

TEST(LateGameFrame, DrawsAtMostFortyCalls) {
    LateGameFrame level("late_frame_draws");
    level.Frame();
    const auto& stats = level.app.Backend.renderer().lastFrame();
    EXPECT_LE(stats.drawCalls, 40);
    // Everything still drawn: the level's renderers are seen.
    EXPECT_GT(level.world->renderer().stats().visibleRenderers, 1000);
}

TEST(LateGameFrame, DrawsThePictureOfBeforeItsDrawsWereJoined) {
    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(LateGameFrame::Width, LateGameFrame::Height);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
    platform::CapturedFrame frame;
    {
        LateGameFrame level("late_frame_picture", &backend->renderer());
        level.Frame();
        frame = backend->renderer().ReadPixels();
    }
    ASSERT_EQ(frame.Width, LateGameFrame::Width);
    if (std::getenv("DRAVOLT_WRITE_REFERENCE_PICTURES")) {
        std::filesystem::create_directories(std::filesystem::path(ReferencePath()).parent_path());
        ASSERT_TRUE(platform::WritePng(ReferencePath(), frame.Width, frame.Height, frame.Pixels));
        GTEST_SKIP() << "wrote " << ReferencePath();
    }
    const platform::CapturedFrame reference = ReadPng(ReferencePath());
    ASSERT_EQ(reference.Width, frame.Width) << ReferencePath();
    ASSERT_EQ(reference.Height, frame.Height);
    // llvmpipe draws the same triangles the same way every run. Vertices moved into the
    // world on the CPU instead of in the shader may round differently in the last bit:
    // that turns a channel by a step at most, or, where an edge passes exactly through a
    // pixel's centre, moves that pixel to the other side (one byte of the frame differs
    // by one today).
    int changed = 0, moved = 0, worst = 0;
    std::vector<std::uint8_t> diff(frame.Pixels.size(), 255);
    for (size_t i = 0; i < frame.Pixels.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(frame.Pixels[i + c] - reference.Pixels[i + c]));
        worst = std::max(worst, d);
        changed += d > 0;
        moved += d > 2;
        for (size_t c = 0; c < 3; ++c) diff[i + c] = static_cast<std::uint8_t>(255 - std::min(255, d * 8));
    }
    if (changed > 0) {
        ::Testing::SaveFramePng(frame, "late-game-frame-drawn.png");
        ::Testing::SaveFramePng({frame.Width, frame.Height, diff}, "late-game-frame-difference.png");
    }
    EXPECT_LE(changed, 500) << "worst channel difference " << worst;
    EXPECT_LE(moved, 20) << "worst channel difference " << worst;
}

} // namespace
} // namespace Game::Testing
