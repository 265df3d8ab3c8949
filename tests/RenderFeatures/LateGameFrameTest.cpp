// The late-game frame: few draws, and the picture its models drew each alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/GameView/LateGameFrame.h"
#include "Support/OffscreenWindow.h"

namespace Game::Testing {
namespace {

TEST(LateGameFrame, DrawsAtMostFortyCalls) {
    LateGameFrame level("late_frame_draws");
    level.Frame();
    const auto& stats = level.app.Backend.renderer().lastFrame();
    EXPECT_LE(stats.drawCalls, 40);
    // Everything still drawn: the level's renderers are seen.
    EXPECT_GT(level.world->renderer().stats().visibleRenderers, 1000);
}

TEST(LateGameFrame, DrawsThePictureOfItsModelsDrawnEachAlone) {
    std::unique_ptr<platform::SdlBackend> backend = ::Testing::OpenOffscreenWindow(LateGameFrame::Width, LateGameFrame::Height);
    if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
    platform::CapturedFrame joined, alone;
    {
        LateGameFrame level("late_frame_picture", &backend->renderer());
        level.Frame();
        joined = backend->renderer().ReadPixels();
        const int joinedDraws = backend->renderer().lastFrame().drawCalls;
        // The same moment drawn again with every one-off model in a draw of its own, as the
        // opaque pass drew them before they were joined.
        level.world->renderer().opaqueDrawing().enableDynamicBatching = false;
        backend->renderer().RenderFrame(LateGameFrame::Width, LateGameFrame::Height, LateGameFrame::Dpi);
        alone = backend->renderer().ReadPixels();
        EXPECT_GT(backend->renderer().lastFrame().drawCalls, joinedDraws + 50); // the models really drew alone
    }
    ASSERT_EQ(joined.Width, LateGameFrame::Width);
    ASSERT_EQ(alone.Pixels.size(), joined.Pixels.size());
    // Vertices moved into the world on the CPU instead of in the shader may round
    // differently in the last bit: that turns a channel by a step at most, or, where an
    // edge passes exactly through a pixel's centre, moves that pixel to the other side.
    int changed = 0, moved = 0, worst = 0;
    std::vector<std::uint8_t> diff(joined.Pixels.size(), 255);
    for (size_t i = 0; i < joined.Pixels.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(joined.Pixels[i + c] - alone.Pixels[i + c]));
        worst = std::max(worst, d);
        changed += d > 0;
        moved += d > 2;
        for (size_t c = 0; c < 3; ++c) diff[i + c] = static_cast<std::uint8_t>(255 - std::min(255, d * 8));
    }
    if (changed > 0) {
        ::Testing::SaveFramePng(joined, "late-game-frame-drawn.png");
        ::Testing::SaveFramePng({joined.Width, joined.Height, diff}, "late-game-frame-difference.png");
    }
    EXPECT_LE(changed, 500) << "worst channel difference " << worst;
    EXPECT_LE(moved, 20) << "worst channel difference " << worst;
    // A picture, not an empty frame: the ground and the buildings are there.
    int lit = 0;
    for (size_t i = 0; i < joined.Pixels.size(); i += 4) lit += joined.Pixels[i] + joined.Pixels[i + 1] + joined.Pixels[i + 2] > 60;
    EXPECT_GT(lit, LateGameFrame::Width * LateGameFrame::Height / 2);
}

} // namespace
} // namespace Game::Testing
