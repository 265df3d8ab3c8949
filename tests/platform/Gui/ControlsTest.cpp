/*
 * Drives the controls the way a player would: scripted touches and keys are queued, a frame is
 * stepped on a headless backend, and the resulting events and values are compared. The fixture
 * supplies the event system, the input module and a raycasting canvas, without which a touch would
 * reach no control. Input takes effect when the next frame runs, so the tests alternate between
 * input and Frame. Touch positions are screen pixels with y up, and a control placed at (x, y)
 * from the canvas centre is touched at (540 + x, 960 + y).
 */
#include "Gui/Controls.h"

#include "Backend/HeadlessBackend.h"
#include "Input/ScriptedInput.h"
#include "Gui/Layout.h"
#include "UiScene.h"

namespace uitest {
namespace {

using input::ScriptedInput;

class ControlsTest : public UiScene {
protected:
    // The base scene must be set up first, since the objects below are created in it. The
    // raycaster on the canvas lets the event system find the controls under a touch.
    void SetUp() override {
        UiScene::SetUp();
        auto es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        canvas = MakeCanvas("Canvas");
        canvas->gameObject().AddComponent<GraphicRaycaster>();
    }
    // dt is in seconds; tests pass a longer step when the motion over a known time matters.
    void Frame(double dt = 1.0 / 60) { backend.Step(dt); }
    // Press and release go into separate frames, so that the controls see a press that lasts
    // before it ends. Two frames have passed when this returns, and the click has been raised.
    void Tap(glm::vec2 p) {
        ScriptedInput::TouchDown(0, p);
        Frame();
        ScriptedInput::TouchUp(0);
        Frame();
    }
    HeadlessBackend backend;
    Canvas* canvas = nullptr;
};

// Button, toggle group and slider raise their events; a non-interactable button (or
// one under a non-interactable group) does not.
TEST_F(ControlsTest, ButtonToggleAndSlider) {
    Image* bi = MakeImage("Button", canvas->transform(), {200, 100}, {-300, 0});
    auto* button = bi->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick().Subscribe([&] { ++clicks; });
    Frame();
    // The button's centre is 300 left of the canvas centre: 540 - 300 = 240.
    Tap({240, 960});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({240, 960});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group sits on the button's own object, so a group counts there too and not just on a
    // parent. The button itself is interactable again at this point.
    bi->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({240, 960});
    EXPECT_EQ(clicks, 1) << "the group forbids it";

    auto groupGo = GameObject::Create("Group", &canvas->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image* ti = MakeImage("Toggle", canvas->transform(), {100, 100}, {static_cast<float>(i * 150), 400});
        auto* t = ti->gameObject().AddComponent<Toggle>();
        // The first toggle is switched on before it joins the group and before the subscription,
        // so the set-up leaves nothing in changes.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged().Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
        toggles.push_back(t);
    }
    Frame();
    // Toggle 1 stands at (150, 400) from the centre. Switching it on makes the group switch toggle
    // 0 off, and that change is reported first.
    Tap({540 + 150, 960 + 400});
    EXPECT_EQ(changes, (std::vector<std::string>{"0off", "1on"}));
    Tap({540 + 150, 960 + 400});
    EXPECT_TRUE(toggles[1]->isOn()) << "the group keeps one on";
    // With this allowed, the same tap that was refused above switches the last toggle off and
    // leaves the group with none on.
    group->SetAllowSwitchOff(true);
    Tap({540 + 150, 960 + 400});
    EXPECT_FALSE(group->AnyTogglesOn());

    auto* area = MakeRect("Slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, -400});
    area->gameObject().AddComponent<Image>();
    auto* slider = area->gameObject().AddComponent<Slider>();
    // The fill spans its parent by its anchors and has no size of its own, so the slider shows its
    // value by moving the anchor: at 10 of 10 anchorMax.x is 1.
    auto* fill = MakeRect("Fill", area->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().Subscribe([&](float v) { values.push_back(v); });
    Frame();
    // The slider is 400 wide about x = 540, so it runs from 340 to 740. A touch 100 in gives 100 /
    // 400 * 10 = 2.5, which must become 3; rounding halves to even would give 2.
    ScriptedInput::TouchDown(0, {340 + 100, 560});
    Frame();
    ScriptedInput::TouchMove(0, {340 + 300, 560});
    Frame();
    ScriptedInput::TouchMove(0, {2000, 560});
    Frame();
    ScriptedInput::TouchUp(0);
    Frame();
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10})) << "2.5 rounds to the nearest, then 7.5, then clamped";
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    // The handle moves to 5 / 10 = 0.5, but the list of values keeps its three entries because no
    // event is raised.
    slider->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_EQ(values.size(), 3u);
}

// A flick keeps moving with decelerating velocity on the frame clock, then the elastic
// edge pulls the content back inside; StopMovement ends the inertia.
TEST_F(ControlsTest, ScrollViewInertiaElasticityAndNormalizedPosition) {
    auto* view = MakeRect("Scroll", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = MakeRect("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 1200}, {0, 0});
    // The content is 1200 high in a view of 400, so it can travel 800. Its pivot is at the top,
    // which makes anchored y 0 the top and 800 the bottom.
    scroll->SetContent(content);
    std::vector<glm::vec2> changes;
    scroll->onValueChanged().Subscribe([&](glm::vec2 n) { changes.push_back(n); });
    Frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "at the top";

    // Drag up 30 px a frame for 5 frames (past the 10 px threshold in the first).
    glm::vec2 p(540, 900);
    ScriptedInput::TouchDown(0, p);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        ScriptedInput::TouchMove(0, p + glm::vec2(0, 30 * i));
        Frame();
    }
    // The first 30 px start the drag and do not move the content; the other four moves give 4 * 30
    // = 120.
    EXPECT_NEAR(content->anchoredPosition().y, 120, 1e-3f) << "follows the finger from where the drag began";
    ScriptedInput::TouchUp(0);
    Frame();
    float released = content->anchoredPosition().y;
    EXPECT_GT(released, 120) << "the flick goes on in the release frame";
    float v0 = scroll->velocity().y;
    // The finger went 30 px in 1/60 s, about 1800 a second; the loose bound leaves room for how
    // the velocity is averaged.
    EXPECT_GT(v0, 500.0f);
    Frame(0.1);
    float v1 = scroll->velocity().y;
    // A factor of 0.135 remains after a full second, so 0.1 s leaves 0.135^0.1, about 0.82 of the
    // velocity. The result must depend on the time passed and not on the number of frames.
    EXPECT_NEAR(v1, v0 * std::pow(0.135f, 0.1f), 1e-2f) << "deceleration per second";
    // The step uses the velocity after the slowdown, v1, and not v0.
    EXPECT_NEAR(content->anchoredPosition().y, released + v1 * 0.1f, 1e-2f);
    EXPECT_FALSE(changes.empty());
    for (int i = 0; i < 600; ++i) Frame();
    // An exact zero is asked for: decay alone would leave a tiny remainder after ten seconds, so
    // the velocity has to be cut off at some point.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    float rest = content->anchoredPosition().y;
    EXPECT_GE(rest, released);
    EXPECT_LE(rest, 800 + 1e-3f) << "never past the bottom once settled";

    // Pulled past the top, the content springs back to 0.
    content->SetAnchoredPosition({0, -200});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f) << "0 is the bottom";
    scroll->SetVelocity({0, 1000});
    // Without the stop, 1000 units a second would push the content some 16 units on in the next
    // frame.
    scroll->StopMovement();
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
}

// A scroll view inside a popup that grows from scale 0 (its show animation): the frames at
// scale 0 leave the content where it was, and it settles once the view has a size.
TEST_F(ControlsTest, AScrollViewScaledToNothingKeepsItsContentInPlace) {
    auto* popup = MakeRect("Popup", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    // A zero scale cannot be inverted, so converting the content's bounds into the view's space
    // can yield NaN while the popup is in this state.
    popup->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    auto* view = MakeRect("Scroll", popup->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Shorter than the view: elastic movement pulls it to the top.
    auto* content = MakeRect("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -30});
    scroll->SetContent(content);
    for (int i = 0; i < 5; ++i) Frame();
    // Checked before the popup grows: a NaN position would stay NaN through all later sums and the
    // content would never return.
    EXPECT_FALSE(std::isnan(content->anchoredPosition().y));
    popup->transform().SetLocalScale(glm::vec3(1.0f));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

// Dropdown opens a list of items; picking one sets the value and closes it. An input
// field takes typed text while selected, within its limit and content type.
TEST_F(ControlsTest, DropdownAndInputField) {
    Image* di = MakeImage("Dropdown", canvas->transform(), {300, 80}, {0, 300});
    auto* dropdown = di->gameObject().AddComponent<Dropdown>();
    auto captionGo = GameObject::Create("Caption", &di->transform());
    RectTransform::Require(*captionGo)->StretchToParent();
    auto* caption = captionGo->AddComponent<Text>();
    // The caption covers the whole dropdown; out of the raycast, it leaves the tap to the image
    // beneath.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->SetOptions({{"English", ""}, {"Русский", ""}});
    int picked = -1;
    dropdown->onValueChanged().Subscribe([&](int v) { picked = v; });
    Frame();
    Tap({540, 1260});
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->items().size(), 2u);
    Frame();
    // From the dropdown's centre it is 40 down to its lower edge, 80 past the first item and 40 to
    // the middle of the second: y = 1100.
    Tap({540, 1260 - 40 - 80 - 40});
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(caption->text(), "Русский");

    Image* fi = MakeImage("Field", canvas->transform(), {300, 80}, {0, -300});
    auto* field = fi->gameObject().AddComponent<InputField>();
    field->SetCharacterLimit(5);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    std::string ended;
    field->onEndEdit().Subscribe([&](const std::string& t) { ended = t; });
    Frame();
    Tap({540, 660});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    // The letter is dropped and the digits after it still go in, so one bad character does not
    // reject the rest of the typed text.
    ScriptedInput::Type("-12a3");
    Frame();
    EXPECT_EQ(field->text(), "-123");
    // "-123" already holds four characters, the minus included, so just the 4 fits and 5 and 6 are
    // lost.
    ScriptedInput::Type("456");
    Frame();
    EXPECT_EQ(field->text(), "-1234") << "five characters at most";
    ScriptedInput::Key(KeyCode::Backspace, true);
    Frame();
    ScriptedInput::Key(KeyCode::Backspace, false);
    // Backspace is let go and Return pressed before the same frame. Return ends the edit with the
    // text as it stands after the deletion.
    ScriptedInput::Key(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(ended, "-123");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
}

} // namespace
} // namespace uitest
