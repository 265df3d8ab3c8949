/*
 * Drives the finger events with scripted touches and mouse input, one simulated frame at a time,
 * and checks which events come out and in what order. Input is scripted first and takes effect
 * when Frame() steps the headless backend. The fixture's subscribers turn the events into a text
 * log, update counts and the state seen at the last up, and the tests compare these with what they
 * expect.
 */
#include "Input/Gestures.h"

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "Display/Screen.h"
#include "Input/ScriptedInput.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"

namespace {

using namespace platform;
using namespace platform::input;

class GesturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        Screen::SetDpi(400);
        // The handlers capture this and write to the fixture's members, so they must not be called
        // once the fixture is gone.
        Gestures::OnFingerDown().Subscribe([this](const Finger& f) { log.push_back("down" + std::to_string(f.index)); });
        Gestures::OnFingerUpdate().Subscribe([this](const Finger& f) { ++updates[f.index]; });
        Gestures::OnFingerTap().Subscribe([this](const Finger& f) { log.push_back("tap" + std::to_string(f.index)); });
        Gestures::OnFingerUp().Subscribe([this](const Finger& f) {
            log.push_back("up" + std::to_string(f.index));
            lastSwipe = f.swipeScaledDelta();
            lastOld = f.old;
        });
    }
    void TearDown() override { FrameLoop::Reset(); }
    // The default step of 0.05 s is what the hold times in the tests are counted in.
    void Frame(double dt = 0.05) { backend.Step(dt); }

    HeadlessBackend backend;
    std::vector<std::string> log;
    // Counted per finger index and kept out of the log, so that the log shows just the order of
    // down, tap and up. Clearing the log does not reset it.
    std::map<int, int> updates;
    // Taken inside the up handler, so both values describe the finger at the moment of its
    // release.
    glm::vec2 lastSwipe{0.0f};
    bool lastOld = false;
};

// down, update each frame while down, then tap before up; a long hold or a swipe is no tap.
TEST_F(GesturesTest, OrderTapThresholdsAndSwipeDistance) {
    ScriptedInput::TouchDown(3, {100, 100});
    Frame();
    ScriptedInput::TouchMove(3, {120, 100});
    Frame();
    ScriptedInput::TouchUp(3);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down3", "tap3", "up3"}));
    EXPECT_EQ(updates[3], 2);
    // 20 pixels at 400 dpi become 10 scaled units, short enough to remain a tap.
    EXPECT_FLOAT_EQ(lastSwipe.x, 20 * 200.0f / 400.0f) << "scaled by reference dpi over screen dpi";
    EXPECT_EQ(Gestures::fingers().size(), 1u) << "still there in the frame of its up";
    Frame();
    EXPECT_TRUE(Gestures::fingers().empty()) << "gone the frame after its up";

    log.clear();
    // Each phase uses a new index, since the finger before it is still listed in the frame of its
    // up.
    ScriptedInput::TouchDown(1, {100, 100});
    Frame();
    for (int i = 0; i < 5; ++i) Frame();
    ScriptedInput::TouchUp(1);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down1", "up1"})) << "held 0.25 s: old";
    EXPECT_TRUE(lastOld);

    log.clear();
    ScriptedInput::TouchDown(2, {100, 100});
    Frame();
    // 201 pixels * 200 / 400 = 100.5 scaled units. The touch is as short as the first one, so
    // distance alone rules out the tap.
    ScriptedInput::TouchMove(2, {100, 301});
    Frame();
    ScriptedInput::TouchUp(2);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down2", "up2"})) << "100.5 scaled units: a swipe";

    log.clear();
    ScriptedInput::TouchDown(4, {5, 5});
    ScriptedInput::TouchUp(4);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down4", "tap4", "up4"})) << "down and up in one frame";
}

// Fingers know whether they started over the interface and whether they are over it now;
// the mouse acts as finger -1 when no touch is down.
TEST_F(GesturesTest, OverGuiAndMouseFinger) {
    auto es = GameObject::Create("EventSystem");
    es->AddComponent<ui::EventSystem>();
    auto canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<ui::Canvas>();
    canvasGo->AddComponent<ui::GraphicRaycaster>();
    auto imageGo = GameObject::Create("Panel", &canvasGo->transform());
    ui::RectTransform::Require(*imageGo)->SetSizeDelta({200, 200});
    imageGo->AddComponent<ui::Image>();
    Frame();
    // The middle of the 1080x1920 screen, where the 200x200 panel lies; (100, 100) further down is
    // well outside it.
    ScriptedInput::TouchDown(0, {540, 960});
    Frame();
    ASSERT_EQ(Gestures::fingers().size(), 1u);
    // The same finger object is read again after the next frame, so this relies on it staying
    // alive while the touch is down.
    const Finger& f = *Gestures::fingers()[0];
    EXPECT_TRUE(f.startedOverGui);
    ScriptedInput::TouchMove(0, {100, 100});
    Frame();
    EXPECT_FALSE(f.isOverGui());
    EXPECT_TRUE(f.startedOverGui);
    ScriptedInput::TouchUp(0);
    // The first frame reports the up and the second drops the finger, so no touch is left when the
    // mouse takes over.
    Frame();
    Frame();

    log.clear();
    ScriptedInput::MouseMove({10, 10});
    ScriptedInput::MouseDown(0);
    Frame();
    ScriptedInput::MouseUp(0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down-1", "tap-1", "up-1"}));
}

} // namespace
