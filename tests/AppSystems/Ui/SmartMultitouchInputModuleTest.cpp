/*
 * Checks how the input module turns fingers and the mouse into pointer events, and what its
 * per-frame counters report. Each test queues scripted input at screen points, steps a frame so
 * the module handles it, and compares the log that the probes on two buttons write. Taking the log
 * also empties it, so each comparison covers just the events since the last one. Pressed pointers
 * carry over from frame to frame, so the order of queued input and steps matters.
 */
#include "AppSystems/Ui/SmartMultitouchInputModule.h"

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "Display/Screen.h"
#include "Input/ScriptedInput.h"
#include "Gui/Controls.h"

namespace {

using namespace platform;
using namespace platform::ui;
using AppSystems::SmartMultitouchInputModule;
using input::ScriptedInput;

// The drag handlers are implemented but log nothing, so the drag tests compare downs, ups and
// clicks alone.
struct Probe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler {
    explicit Probe(std::vector<std::string>* sink) : log(sink) {}
    // Borrowed from the fixture, which must keep the vector at the same address while probes can
    // still receive events.
    std::vector<std::string>* log;
    void Note(const char* what) { log->push_back(gameObject().name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
};

class SmartMultitouchInputModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        auto es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        module = es->AddComponent<SmartMultitouchInputModule>();
        auto canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<GraphicRaycaster>();
        // The buttons are 200 wide and 500 apart, which leaves a gap of 300 between them, so a
        // point on one can never hit the other.
        a = Button("A", canvasGo->transform(), {300, 960});
        b = Button("B", canvasGo->transform(), {800, 960});
        // Gives the new event system and module one frame before a test queues input.
        Frame();
    }
    void TearDown() override { FrameLoop::Reset(); }
    GameObject* Button(const char* name, Transform& parent, glm::vec2 at) {
        auto go = GameObject::Create(name, &parent);
        RectTransform::Require(*go)->SetSizeDelta({200, 200});
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<Image>();
        go->AddComponent<Probe>(&log);
        return go.get();
    }
    void Frame() { backend.Step(1.0 / 60); }
    // Moves the events out and leaves an empty vector in the same place, so the probes' pointers
    // stay valid.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    HeadlessBackend backend;
    // These pointers own nothing: the handles made in SetUp are gone when it returns, and the
    // objects live on in the platform until the reset.
    EventSystem* system = nullptr;
    SmartMultitouchInputModule* module = nullptr;
    GameObject *a = nullptr, *b = nullptr;
    std::vector<std::string> log;
};

// Where the second finger lands decides what it can press; a third is never processed.
TEST_F(SmartMultitouchInputModuleTest, SecondTouchOnlyReachesTheFirstTouchsObject) {
    struct Case {
        const char* name;
        glm::vec2 first, second;
        std::vector<std::string> downs;
        // Counts touches that began, whether or not an object got the event: "A then B" gives one
        // down but two presses.
        int presses;
    };
    const Case cases[] = {
        {"both on A", {300, 960}, {320, 960}, {"A.down", "A.down"}, 2},
        {"A then B", {300, 960}, {800, 960}, {"A.down"}, 2},
        {"empty space then B", {540, 100}, {800, 960}, {"B.down"}, 2},
    };
    for (const auto& c : cases) {
        ScriptedInput::TouchDown(0, c.first);
        // Queued before the frame is stepped, so the second finger is judged against a first one
        // that landed in the same frame.
        ScriptedInput::TouchDown(1, c.second);
        Frame();
        EXPECT_EQ(Take(), c.downs) << c.name;
        EXPECT_EQ(module->PressCountCurrentFrame(), c.presses) << c.name;
        EXPECT_EQ(SmartMultitouchInputModule::TouchCount(), 2) << c.name;
        ScriptedInput::TouchUp(0);
        ScriptedInput::TouchUp(1);
        Frame();
        // Drops the ups and clicks of this case, so the next one starts with an empty log and no
        // finger down.
        Take();
        EXPECT_EQ(SmartMultitouchInputModule::TouchCount(), 0) << c.name;
    }
    ScriptedInput::TouchDown(0, {300, 960});
    ScriptedInput::TouchDown(1, {300, 960});
    ScriptedInput::TouchDown(2, {300, 960});
    Frame();
    EXPECT_EQ(SmartMultitouchInputModule::TouchCount(), 2) << "the third finger does not count";
    EXPECT_EQ(module->PressCountCurrentFrame(), 2);
    // The earlier fingers are still held and this indirect touch adds no press, so a count other
    // than 0 would mean the last frame's 2 had been carried over.
    ScriptedInput::TouchDown(3, {300, 960}, TouchType::Indirect);
    Frame();
    EXPECT_EQ(module->PressCountCurrentFrame(), 0) << "counters are per frame";
}

// Clicks count releases that ended no drag, click event or not; a cancelled touch
// sends no click.
TEST_F(SmartMultitouchInputModuleTest, ClickCountsDragsAndCancels) {
    ScriptedInput::TouchDown(0, {300, 960});
    Frame();
    // The finger lifts 500 px away with no move frame before it, so no drag has begun and the
    // release still counts as a click.
    ScriptedInput::TouchUp(0, {800, 960});
    Frame();
    EXPECT_EQ(module->ClickCountCurrentFrame(), 1) << "released on another object: counted";
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.down", "A.up"})) << "but no click event";

    ScriptedInput::TouchDown(0, {300, 960});
    Frame();
    // The 40 px move gets its own frame, so the drag starts before the finger returns. Judging by
    // the distance between press and release alone would give 0 and count a click.
    ScriptedInput::TouchMove(0, {300, 1000});
    Frame();
    ScriptedInput::TouchMove(0, {300, 960});
    Frame();
    ScriptedInput::TouchUp(0);
    Frame();
    EXPECT_EQ(module->ClickCountCurrentFrame(), 0) << "a drag that ends where it began is no click";

    // Clears the down and up of the drag, which would otherwise show up in the comparison for the
    // cancelled touch.
    Take();
    ScriptedInput::TouchDown(0, {300, 960});
    Frame();
    ScriptedInput::TouchCancel(0);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.down", "A.up"})) << "cancelled: no click";
}

// ResetTouches releases at once; the held finger goes on as an old pointer: no new
// press, no click at its final release.
TEST_F(SmartMultitouchInputModuleTest, ResetTouchesReleasesEveryPointer) {
    ScriptedInput::TouchDown(0, {300, 960});
    Frame();
    Take();
    // No frame is stepped before the log is read, so the up and the click must come from this call
    // itself.
    module->ResetTouches();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.up", "A.click"}));
    EXPECT_EQ(module->pointerData().size(), 1u) << "the pointer stays tracked";
    ScriptedInput::TouchMove(0, {302, 960});
    Frame();
    EXPECT_EQ(module->PressCountCurrentFrame(), 0);
    // The press ended in ResetTouches, so lifting the finger has nothing left to release or click.
    ScriptedInput::TouchUp(0);
    Frame();
    EXPECT_TRUE(Take().empty());
}

// Without focus nothing is processed and TouchCount is 0; losing focus mid-drag ends
// the drag in the next frame.
TEST_F(SmartMultitouchInputModuleTest, FocusLossStopsEventsAndEndsMouseDrag) {
    ScriptedInput::MouseMove({300, 960});
    ScriptedInput::MouseDown(0);
    Frame();
    // Moves 140 px up, which starts a drag and takes the pointer off A; the release forced later
    // therefore gives an up but no click.
    ScriptedInput::MouseMove({300, 1100});
    Frame();
    EXPECT_EQ(SmartMultitouchInputModule::TouchCount(), 1) << "a present mouse counts as one pointer";
    // Used again after the focus is lost, so the module must keep this entry and clear its drag
    // flag in place.
    auto* left = module->pointerData().at(PointerInputModule::kMouseLeftId).get();
    EXPECT_TRUE(left->dragging);
    Take();
    backend.Focus(false);
    Frame();
    EXPECT_FALSE(left->dragging) << "released in UpdateModule";
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.up"})) << "the press ends; no click off the button";
    EXPECT_EQ(SmartMultitouchInputModule::TouchCount(), 0);
    // Lands on B, which would log a down if the module still handled input.
    ScriptedInput::TouchDown(0, {800, 960});
    Frame();
    EXPECT_TRUE(Take().empty()) << "no events without focus";
    backend.Focus(true);
}

} // namespace
