/*
 * Checks three helpers that work on process-wide state: the host object for coroutines, the
 * screenshot capture and the display's sleep timeout. The fixture resets that state before and
 * after each test. Frames advance only through Step, which lets the screenshot test pause between
 * the request and the drawn frame.
 */
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Tools/DebugCoroutineProcessor.h"
#include "Core/Client/Tools/RuntimeScreenshotMaker.h"
#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"
#include "Display/FrameCapture.h"
#include "Display/Screen.h"
#include "Scene/SceneRegistry.h"

namespace {

using namespace Core::Client;

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ProcessState::Reset(); }
    void TearDown() override { platform::ProcessState::Reset(); }
    platform::HeadlessBackend backend;
};

TEST_F(ToolsTest, HostIsOneKeptObjectAndIsRemadeOnlyAfterItWasDestroyed) {
    DebugCoroutineProcessor& host = DebugCoroutineProcessor::Instance();
    EXPECT_EQ(&DebugCoroutineProcessor::Instance(), &host);
    EXPECT_EQ(host.gameObject().name(), "-DebugCoroutineProcessor");
    platform::SceneRegistry::Get().DestroySceneObjects(); // a scene change keeps it
    EXPECT_EQ(&DebugCoroutineProcessor::Instance(), &host);
    platform::GameObject::Destroy(&host.gameObject());
    DebugCoroutineProcessor& again = DebugCoroutineProcessor::Instance();
    // The new address isn't compared with the old one, because freed memory may be handed out
    // again. What counts is that the new host's object is alive.
    EXPECT_FALSE(again.gameObject().IsDestroyed());
}

TEST_F(ToolsTest, ScreenshotArrivesOnlyAfterTheFrameWasDrawn) {
    platform::CapturedFramePtr got;
    RuntimeScreenshotMaker::CaptureScreenshot([&](platform::CapturedFramePtr f) { got = std::move(f); });
    backend.Step(0.016); // the routine asks for the end of this frame
    EXPECT_TRUE(platform::FrameCapture::HasPending());
    EXPECT_EQ(got, nullptr);
    bool drawn = false;
    // Deliver plays the part of the finished frame. The callback still waits for the next Step,
    // when the routine resumes with the pixels. The frame is 2 x 1 pixels at 4 bytes each, hence 8
    // bytes.
    platform::FrameCapture::Deliver([&] {
        drawn = true;
        return platform::CapturedFrame{2, 1, std::vector<std::uint8_t>(8, 255)};
    });
    EXPECT_TRUE(drawn);
    backend.Step(0.016);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Width, 2);
    EXPECT_EQ(got->Pixels.size(), 8u);
}

// Makes Init and Uninit callable from the test.
class TestSleepManager : public ScreenSleepTimeoutManager {
public:
    using ScreenSleepTimeoutManager::Init;
    using ScreenSleepTimeoutManager::Uninit;
};

TEST_F(ToolsTest, DisplayStaysAwakeOnceLoadingHasOpenedAndClosed) {
    TestSleepManager manager;
    manager.Init();
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::SleepTimeout::SystemSetting);
    manager.SetLoading(true);
    EXPECT_TRUE(manager.IsLoading());
    manager.SetLoading(false);
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::SleepTimeout::NeverSleep);
    manager.Uninit();
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::SleepTimeout::SystemSetting);
    // Uninit restored the system setting but did not forget that loading had finished, so a later
    // update call keeps the display awake again.
    manager.UpdateSleepTimeout();
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::SleepTimeout::NeverSleep);
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::SystemSetting);
}

} // namespace
