/*
 * Checks which objects receive pointer, drag, scroll and key events, and in what order. Recorder
 * components write their calls into one log shared through the fixture; a test queues scripted
 * input, steps a frame and compares what Take returns. Since Take also empties the log, it is
 * called after set-up steps too, to drop events that the next check should not see. The raycast
 * test skips the frame loop and queries the event system directly after a canvas update.
 */
#include "Gui/EventSystem.h"

#include "App/HeadlessBackend.h"
#include "App/Time.h"
#include "Input/ScriptedInput.h"
#include "Gui/Controls.h"
#include "UiScene.h"

namespace uitest {
namespace {

using input::ScriptedInput;

// Records every handler call as "<object>.<event>".
struct Recorder : Component,
                  IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                  IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler,
                  IScrollHandler, ISelectHandler, IDeselectHandler, ISubmitHandler, ICancelHandler {
    // The sink is borrowed and not owned. The recorders made by Target share the fixture's log,
    // which keeps the order of calls across different objects.
    explicit Recorder(std::vector<std::string>* sink) : log(sink) {}
    std::vector<std::string>* log;
    // Holds the count from the latest release, so a test can tell a single click from a double one
    // without more log entries.
    int lastClickCount = 0;
    void Note(const char* what) { log->push_back(gameObject().name() + "." + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData& e) override {
        Note("up");
        lastClickCount = e.clickCount;
    }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("initdrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
    void OnSelect(BaseEventData&) override { Note("select"); }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }
    void OnSubmit(BaseEventData&) override { Note("submit"); }
    void OnCancel(BaseEventData&) override { Note("cancel"); }
};

class EventSystemTest : public UiScene {
protected:
    // The event system and its input module share one object, and the canvas gets a raycaster so
    // that its images can be hit.
    void SetUp() override {
        UiScene::SetUp();
        auto es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        module = es->AddComponent<StandaloneInputModule>();
        canvas = MakeCanvas("Canvas");
        canvas->gameObject().AddComponent<GraphicRaycaster>();
    }
    void Frame() { backend.Step(1.0 / 60); }
    // An image with a recorder at a screen rectangle's centre.
    Recorder* Target(const char* name, Transform& parent, glm::vec2 centre, glm::vec2 size = {200, 200}) {
        // The image is created at the default place and then moved by world position. On a canvas
        // of scale 1 world units are screen pixels, so the same numbers serve for the touches.
        Image* image = MakeImage(name, parent, size);
        image->transform().SetPosition({centre.x, centre.y, 0});
        return image->gameObject().AddComponent<Recorder>(&log);
    }
    // Hands over the events since the last call and leaves the log empty.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    HeadlessBackend backend;
    EventSystem* system = nullptr;
    StandaloneInputModule* module = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

// Hits come topmost first across canvases: sorting layer, then order, then depth.
TEST_F(EventSystemTest, RaycastAllOrdersAcrossCanvasesAndLayers) {
    SortingLayers::Define({"Screen", "Dialog"});
    canvas->SetSortingLayerName("Screen");
    Canvas* dialog = MakeCanvas("DialogCanvas");
    dialog->SetSortingLayerName("Dialog");
    dialog->gameObject().AddComponent<GraphicRaycaster>();
    Canvas* screenHigh = MakeCanvas("ScreenHigh");
    screenHigh->SetSortingLayerName("Screen");
    screenHigh->SetSortingOrder(2);
    screenHigh->gameObject().AddComponent<GraphicRaycaster>();
    glm::vec2 p(540, 960);
    Target("ScreenBack", canvas->transform(), p);
    auto* front = Target("ScreenFront", canvas->transform(), p);
    Target("ScreenFrontChild", front->transform(), p, {50, 50});
    Target("ScreenHigh", screenHigh->transform(), p);
    Target("Dialog", dialog->transform(), p);
    // It lies on the top canvas above Dialog and would be the first hit, but it is not a raycast
    // target and must be missing from the result.
    auto* off = Target("NoTarget", dialog->transform(), p);
    off->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    // A 200x200 image about (100, 100) ends at 200 and does not reach the point (540, 960).
    Target("Elsewhere", dialog->transform(), {100, 100});
    auto nestedGo = GameObject::Create("Nested", &canvas->transform());
    RectTransform::Require(*nestedGo)->StretchToParent();
    // The nested canvas does not override sorting, so it takes its place in the hierarchy: as the
    // last sibling it lies above ScreenFront and its child.
    Canvas* nested = nestedGo->AddComponent<Canvas>();
    nestedGo->AddComponent<GraphicRaycaster>();
    Target("InNested", nested->transform(), p);
    CanvasSystem::Update();

    // The event data is filled by hand with just the system and a position, which is enough for a
    // raycast.
    PointerEventData data(system);
    data.position = p;
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    // Dialog wins by its layer and ScreenHigh by order 2 against 0. The rest goes by depth from
    // last drawn to first, so a child comes before its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"Dialog", "ScreenHigh", "InNested", "ScreenFrontChild", "ScreenFront", "ScreenBack"}));
}

// A tap: enter, down (with select), potential drag, up, click, exit; a second tap in
// 0.3 s counts two clicks; a press released elsewhere gives no click.
TEST_F(EventSystemTest, TapDispatchAndClickCounts) {
    auto* a = Target("A", canvas->transform(), {300, 300});
    // The button makes A selectable, which is where A.select comes from; B has none and just
    // receives the release later.
    a->gameObject().AddComponent<Button>();
    auto* b = Target("B", canvas->transform(), {800, 300});
    Frame();
    ScriptedInput::TouchDown(0, {300, 300});
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.enter", "A.down", "A.select", "A.initdrag"}));
    EXPECT_EQ(system->currentSelectedGameObject(), &a->gameObject()) << "a button selects itself when pressed";
    ScriptedInput::TouchUp(0);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.up", "A.click", "A.exit"}));
    // The mouse keeps its pointer between presses, so quick presses count up; a touch's
    // pointer goes with its finger.
    ScriptedInput::MouseMove({300, 300});
    ScriptedInput::MouseDown(0);
    Frame();
    ScriptedInput::MouseUp(0);
    Frame();
    ScriptedInput::MouseDown(0);
    Frame();
    ScriptedInput::MouseUp(0);
    Frame();
    // The second press comes a few frames of 1/60 s after the first, well within 0.3 s.
    EXPECT_EQ(a->lastClickCount, 2);
    // Half a second without input is longer than the 0.3 s limit, so the next press starts again
    // at 1.
    backend.Step(0.5);
    ScriptedInput::MouseDown(0);
    Frame();
    ScriptedInput::MouseUp(0);
    Frame();
    EXPECT_EQ(a->lastClickCount, 1) << "too late for a double click";
    // The mouse leaves the screen and its exit event is thrown away, so that the touch below
    // starts with an empty log.
    ScriptedInput::MouseMove({2000, 2000});
    Frame();
    Take();
    ScriptedInput::TouchDown(0, {300, 300});
    Frame();
    ScriptedInput::TouchMove(0, {300, 305});
    Frame();
    // The finger lifts over B. The release still goes to A, which took the press, but a click
    // needs both on the same object.
    ScriptedInput::TouchUp(0, {800, 300});
    Frame();
    auto events = Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.click"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.up"), 1);
    (void)b;
}

// Drags start beyond the threshold; the press gets up when the drag starts elsewhere
// than the drag handler; the drop goes to the object under the pointer.
TEST_F(EventSystemTest, DragThresholdAndDrop) {
    system->SetPixelDragThreshold(10);
    auto* source = Target("Source", canvas->transform(), {300, 300});
    Target("Sink", canvas->transform(), {800, 300});
    Frame();
    // Finger 1 is used here and finger 2 further on, so dispatch does not depend on finger 0.
    ScriptedInput::TouchDown(1, {300, 300});
    Frame();
    Take();
    ScriptedInput::TouchMove(1, {309, 300});
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "9 px is under the threshold";
    // The distance counts from the press: 310 - 300 = 10, and a move equal to the threshold is
    // enough. The drag begins and gets its first move in the same frame.
    ScriptedInput::TouchMove(1, {310, 300});
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Source.begindrag", "Source.drag"}));
    ScriptedInput::TouchMove(1, {800, 300});
    Frame();
    // The hover change is sent before the drag event, and the source keeps receiving the drag
    // while the finger is over the sink.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Source.exit", "Sink.enter", "Source.drag"}));
    ScriptedInput::TouchUp(1);
    Frame();
    // The drop reaches the sink before the source hears that the drag ended, so the target can act
    // while the drag is still open. The exit comes last, when the finger's pointer goes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Source.up", "Sink.drop", "Source.enddrag", "Sink.exit"}));
    (void)source;
}

// Events bubble to the nearest handler up the hierarchy; the mouse scrolls and its
// buttons press like touches; Return submits to the selection.
TEST_F(EventSystemTest, HierarchyDispatchMouseAndSubmit) {
    auto* parent = Target("Parent", canvas->transform(), {540, 960}, {400, 400});
    parent->gameObject().AddComponent<Button>();
    // The child lies on top at the touched point and takes the hit, but it has no recorder or
    // button, so the events have to travel up.
    MakeImage("Child", parent->transform(), {100, 100});
    Frame();
    ScriptedInput::MouseMove({540, 960});
    ScriptedInput::MouseDown(0);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Parent.enter", "Parent.down", "Parent.select", "Parent.initdrag"}))
        << "the child has no handlers: the parent gets them";
    ScriptedInput::MouseUp(0);
    // Release and scroll are queued for one frame; the button events are handled first and the
    // scroll after them.
    ScriptedInput::Scroll({0, 1});
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Parent.up", "Parent.click", "Parent.scroll"}));
    // The press above selected the parent, and Return follows that selection, not the mouse
    // position.
    ScriptedInput::Key(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Parent.submit"}));
    ScriptedInput::Key(KeyCode::Return, false);
    // The parent covers x from 340 to 740 and y from 760 to 1160, so (10, 10) is over nothing.
    ScriptedInput::MouseMove({10, 10});
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Parent.exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

// Without focus nothing is dispatched; a destroyed target is skipped safely.
TEST_F(EventSystemTest, NoFocusAndDestroyedTargets) {
    auto* a = Target("A", canvas->transform(), {300, 300});
    Frame();
    backend.Focus(false);
    ScriptedInput::TouchDown(0, {300, 300});
    Frame();
    EXPECT_TRUE(Take().empty());
    // The touch that began without focus is released now, so that finger 0 is not left down;
    // whatever this sends is dropped by the Take below.
    backend.Focus(true);
    ScriptedInput::TouchUp(0);
    Frame();
    ScriptedInput::TouchDown(2, {300, 300});
    Frame();
    Take();
    // The target goes away between press and release. The release must not call into the destroyed
    // recorder, and the empty log shows that it did not.
    GameObject::Destroy(&a->gameObject());
    ScriptedInput::TouchUp(2);
    Frame();
    EXPECT_TRUE(Take().empty());
}

} // namespace
} // namespace uitest
