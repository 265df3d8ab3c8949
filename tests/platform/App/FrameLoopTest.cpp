/*
 * Checks what a component experiences from the frame loop: scaled and unscaled time, key presses,
 * application notices and touches. A Recorder in the scene notes what it sees in its callbacks
 * while a HeadlessBackend steps frames and injects events. The touch test calls the static Input
 * functions itself instead of stepping the backend. All of this rests on process-wide state, which
 * the fixture resets around each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "App/Input.h"
#include "App/Time.h"
#include "Scene/GameObject.h"

namespace {

using platform::Time;

struct Recorder : platform::Component {
    std::vector<std::string> events;
    std::vector<float> scaled, unscaled;
    int backPresses = 0;
    // The values are sampled here because they describe the current frame only; one entry is added
    // per frame.
    void Update() override {
        scaled.push_back(Time::deltaTime());
        unscaled.push_back(Time::unscaledDeltaTime());
        if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) ++backPresses;
    }
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test may leave a time scale of zero or a requested quit behind, which would spoil the
        // next one.
        platform::ProcessState::Reset();
        // The handle isn't kept; the scene holds the object, so rec stays valid until the reset.
        rec = platform::GameObject::Create("R")->AddComponent<Recorder>();
    }
    void TearDown() override { platform::ProcessState::Reset(); }
    platform::HeadlessBackend backend;
    Recorder* rec = nullptr;
};

TEST_F(FrameLoopTest, ScaledAndUnscaledDeltas) {
    backend.Step(0.1);
    Time::SetTimeScale(2.0f);
    backend.Step(0.1);
    Time::SetTimeScale(0.0f);
    backend.Step(0.1);
    // The refused value leaves the scale at 0, hence the fourth scaled delta of 0.
    Time::SetTimeScale(-1.0f); // refused
    backend.Step(0.1);
    EXPECT_EQ(rec->scaled, (std::vector<float>{0.1f, 0.2f, 0.0f, 0.0f}));
    EXPECT_EQ(rec->unscaled, (std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-9);
    // 0.1 + 0.2 + 0 + 0 = 0.3, while unscaled time counts all four steps.
    EXPECT_NEAR(Time::time(), 0.3, 1e-6);
}

TEST_F(FrameLoopTest, BackKeyIsSeenInExactlyOneFrame) {
    backend.Step(0.016);
    backend.PressKey(platform::KeyCode::Escape);
    backend.Step(0.016);
    // The second step must no longer report the key as newly pressed.
    backend.Step(0.016);
    EXPECT_EQ(rec->backPresses, 1);
}

TEST_F(FrameLoopTest, ApplicationNotificationsReachComponentsOnce) {
    backend.Pause(true);
    backend.Pause(true); // no change, no second notice
    backend.Pause(false);
    backend.Focus(false);
    backend.Focus(true);
    backend.Quit();
    backend.Quit();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
    EXPECT_TRUE(platform::Application::quitRequested());
    backend.Run(5, 0.016); // a quit loop runs no more frames
    // No frame ran before the quit either, so a single Update would show here.
    EXPECT_TRUE(rec->scaled.empty());
}

TEST_F(FrameLoopTest, TouchesFollowTheirPhases) {
    using platform::Input;
    using platform::TouchPhase;
    Input::NewFrame();
    Input::TouchEvent(3, {10, 10}, TouchPhase::Began);
    Input::TouchEvent(3, {12, 15}, TouchPhase::Moved);
    ASSERT_EQ(Input::touchCount(), 1);
    // A move in the same frame must not hide the start of the touch, or readers would miss the
    // finger going down.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    Input::NewFrame();
    Input::TouchEvent(3, {20, 15}, TouchPhase::Moved);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    // Measured from the last position of the previous frame: (20, 15) - (12, 15) = (8, 0).
    EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(8, 0));
    Input::NewFrame();
    // A finger with no event in the new frame is still down, but at rest.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    Input::TouchEvent(3, {20, 15}, TouchPhase::Ended);
    // An ended touch stays listed for the rest of its frame and is dropped when the next one
    // starts.
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::TouchEvent(9, {1, 1}, TouchPhase::Moved); // a finger never seen going down
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
