// The in-window console drawn offscreen: a dark sheet over the top of the screen with the
// newest lines, the command line and the frame-rate pill, the game visible below.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "App/Input.h"
#include "Console/CommandRegistry.h"
#include "Console/ConsoleOverlay.h"
#include "Console/DebugLog.h"
#include "Console/FpsCounter.h"
#include "Render/RenderDevice.h"
#include "Render/SdlBackend.h"
#include "Scene/GameObject.h"
#include "Support/OffscreenWindow.h"

namespace {

TEST(ConsolePictureTest, SheetLinesAndCounterAreDrawn) {
    auto backend = Testing::OpenOffscreenWindow(540, 960);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
    platform::ConsoleLog::SetEcho(false);
    backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});
    auto go = platform::GameObject::Create("DebugConsole");
    auto* overlay = go->AddComponent<platform::console::ConsoleOverlay>();
    platform::console::FpsCounter::Show(true);
    overlay->SetOpen(true);
    platform::Debug::Log("> PrintVersion");
    platform::Debug::Log("Version 1.0 (build 42)");
    platform::Debug::LogWarning("Can't parse 1.5");
    platform::Debug::LogError("Unknown command: Teleport");
    for (int i = 0; i < 40; ++i) backend->RunFrame();
    auto frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 540);
    const char* base = std::getenv("DRAVOLT_DATA_DIR");
    auto folder = base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    platform::WritePng((folder / "console.png").string(), frame.Width, frame.Height, frame.Pixels);

    auto at = [&](int x, int yFromTop) {
        const std::uint8_t* p = frame.Pixels.data() + (static_cast<size_t>(yFromTop) * static_cast<size_t>(frame.Width) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The sheet is dark; the sky shows below it.
    auto sheet = at(8, 200);
    EXPECT_LT(sheet[0] + sheet[1] + sheet[2], 200);
    auto below = at(8, frame.Height - 40);
    EXPECT_GT(below[0] + below[1] + below[2], 600);
    // Text on the sheet: white, yellow (warning) and red (error) glyph pixels.
    int white = 0, yellow = 0, red = 0;
    for (int y = 0; y < frame.Height * 46 / 100; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            auto p = at(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
            else if (p[0] > 200 && p[1] > 150 && p[2] < 110) ++yellow;
            else if (p[0] > 190 && p[1] < 120 && p[2] < 110) ++red;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(yellow, 30);
    EXPECT_GT(red, 30);
    platform::console::FpsCounter::Show(false);
    platform::GameObject::Destroy(go.get());
    platform::Input::SetTextInputActive(false);
}

} // namespace
