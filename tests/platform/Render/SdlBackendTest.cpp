/*
 * Runs the SDL backend offscreen and follows its clear colour out by two routes: a screenshot
 * saved as PNG and decoded again with stb_image, and a capture requested for the end of a frame.
 * Both must give a 540 x 960 picture. A counting component shows that running three frames updates
 * the scene three times. The test is skipped when the backend cannot be created.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Backend/SdlBackend.h"
#include "Support/OffscreenWindow.h"
#include "Scene/GameObject.h"

namespace {

namespace fs = std::filesystem;

struct Counter : platform::Component {
    // Points at a local of the test, which must outlive the component's updates.
    int* frames;
    explicit Counter(int* f) : frames(f) {}
    void Update() override { ++*frames; }
};

TEST(SdlBackendTest, OffscreenFrameIsCapturedToPngInTheClearColour) {
    platform::ProcessState::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<platform::SdlBackend> backend;
    try {
        backend = std::make_unique<platform::SdlBackend>();
    } catch (const platform::Exception& e) {
        SKIP_WITHOUT_OFFSCREEN_GL(e.what());
    }
    EXPECT_GE(backend->GlVersion(), std::string("3.3")) << backend->GlVersion();

    int frames = 0;
    platform::GameObject::Create("Counter")->AddComponent<Counter>(&frames);
    backend->SetClearColor({1.0f, 0.5f, 0.0f, 1.0f});
    backend->Run(3);
    EXPECT_EQ(frames, 3);

    const char* base = std::getenv("DRAVOLT_DATA_DIR");
    fs::path folder = base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(folder);
    fs::path png = folder / "offscreen-frame.png";
    // Removes the picture of an earlier run, which could otherwise pass for the one saved now.
    fs::remove(png);
    ASSERT_TRUE(backend->SaveScreenshot(png.string()));
    ASSERT_GT(fs::file_size(png), 0u);

    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores, which the offsets below depend on.
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{270, 480}, std::pair{539, 959}}) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        EXPECT_EQ(p[0], 255);
        // 0.5 * 255 is 127.5, so either way of rounding is accepted.
        EXPECT_NEAR(p[1], 128, 1);
        EXPECT_EQ(p[2], 0);
        EXPECT_EQ(p[3], 255);
    }
    stbi_image_free(pixels);

    // A capture asked for during a frame arrives once that frame is drawn.
    platform::CapturedFramePtr captured;
    // Only queues the request; the callback fills `captured` during the Run below.
    platform::FrameCapture::RequestAtEndOfFrame([&](platform::CapturedFramePtr f) { captured = std::move(f); });
    backend->Run(1);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->Width, 540);
    EXPECT_EQ(captured->Height, 960);
    ASSERT_EQ(captured->Pixels.size(), 540u * 960u * 4u);
    EXPECT_EQ(captured->Pixels[0], 255);
    EXPECT_FALSE(platform::FrameCapture::HasPending());

    backend.reset();
    platform::ProcessState::Reset();
}

} // namespace
