// The controls templates list (scroll view, slider, toggle), built from a description and
// driven through the game's input module by fingers at screen points.
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppSystems/Ui/SmartMultitouchInputModule.h"
#include "Backend/HeadlessBackend.h"
#include "Gui/Canvas.h"
#include "Gui/Controls.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"
#include "Input/ScriptedInput.h"
#include "Scene/SceneFile.h"
#include "SceneComponents/UiSceneComponents.h"
#include "Support/PlayerInput.h"

namespace {

using platform::input::ScriptedInput;
using platform::ui::RectTransform;

// A scroll list of twelve buttons 150 apart in a 400x600 viewport at the screen's centre, a
// slider and a toggle below it, as a template would describe them.
nlohmann::ordered_json Description() {
    // Anchors are fractions of the parent, and the size is added to the span between them: a width
    // of 0 with anchors from 0 to 1 is the parent's full width.
    auto rect = [](std::vector<float> anchorMin, std::vector<float> anchorMax, std::vector<float> pivot, std::vector<float> size,
                   std::vector<float> position) {
        return nlohmann::ordered_json{{"Type", "RectTransform"}, {"AnchorMin", anchorMin}, {"AnchorMax", anchorMax},
                                      {"Pivot", pivot},          {"SizeDelta", size},     {"AnchoredPosition", position}};
    };
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // Each row hangs from the top of the content: row 3 starts 450 below it and is 140 high, which
    // leaves a gap of 10 before row 4. Twelve steps of 150 make the content height of 1800.
    for (int i = 0; i < 12; ++i)
        rows.push_back({{"Name", "Row" + std::to_string(i)},
                        {"Components", {rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 140}, {0, -150.0f * static_cast<float>(i)}), "Image", "Button"}}});
    // Content 1800 high in a viewport of 600 can scroll by 1200, the limit the fling is checked
    // against. References such as "Viewport/Content" are paths from the object that holds the
    // component. Fill and Check take no raycasts, so a finger on them reaches the slider or toggle
    // behind.
    return {{"Name", "Panel"},
            {"Components", {{{"Type", "RectTransform"}, {"Stretch", true}}}},
            {"Children",
             {{{"Name", "List"},
               {"Components",
                {rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 600}, {0, 0}),
                 {{"Type", "ScrollRect"}, {"Content", "Viewport/Content"}, {"Viewport", "Viewport"}, {"Horizontal", false}}}},
               {"Children",
                {{{"Name", "Viewport"},
                  {"Components", {{{"Type", "RectTransform"}, {"Stretch", true}}, "Image", "RectMask2D"}},
                  {"Children", {{{"Name", "Content"}, {"Components", {rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 1800}, {0, 0})}}, {"Children", rows}}}}}}}},
              {{"Name", "Slider"},
               {"Components",
                {rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, -380}), "Image",
                 {{"Type", "Slider"}, {"Fill", "Fill"}, {"Handle", "Handle"}, {"Value", 0.25f}}}},
               {"Children",
                {{{"Name", "Fill"}, {"Components", {{{"Type", "RectTransform"}, {"Stretch", true}}, {{"Type", "Image"}, {"RaycastTarget", false}}}}},
                 {{"Name", "Handle"}, {"Components", {rect({0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 0}, {0, 0}), "Image"}}}}}},
              {{"Name", "Toggle"},
               {"Components", {rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 400}), "Image", {{"Type", "Toggle"}, {"Graphic", "Check"}}}},
               {"Children", {{{"Name", "Check"}, {"Components", {{{"Type", "RectTransform"}, {"Stretch", true}}, {{"Type", "Image"}, {"RaycastTarget", false}}}}}}}}}}};
}

// Builds the described panel on a fresh canvas for each test and records button presses by row
// number, so a test can tell which row was pressed and how often.
class TemplateControlsInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before BuildInto, which makes components from the type names in the
        // description.
        platform::ui::RegisterUiSceneComponents();
        auto events = platform::GameObject::Create("EventSystem");
        events->AddComponent<platform::ui::EventSystem>();
        events->AddComponent<AppSystems::SmartMultitouchInputModule>();
        auto canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::GraphicRaycaster>();
        auto panel = platform::GameObject::Create("Panel", &canvas->transform());
        platform::SceneFile::BuildInto(*panel, Description(), "Panel");
        root = &panel->transform();
        scroll = root->Find("List")->gameObject().GetComponent<platform::ui::ScrollRect>();
        for (int i = 0; i < 12; ++i) {
            auto* button = root->Find("List/Viewport/Content/Row" + std::to_string(i))->gameObject().GetComponent<platform::ui::Button>();
            // The row number is captured by value; a reference to the loop variable would be
            // dangling by the time a button is pressed.
            button->onClick().Subscribe([this, i] { clicks.push_back(i); });
        }
        Player.Frames(2);
    }
    // Grows as the content moves up, from 0 at the first row to 1200 when the last row is at the
    // bottom of the viewport.
    float ContentY() const { return scroll->content()->anchoredPosition().y; }

    // Must stay declared before Player, which is built from it: members are initialised in the
    // order of declaration.
    platform::HeadlessBackend backend;
    TestSupport::PlayerInput Player{backend};
    platform::Transform* root = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

TEST_F(TemplateControlsInputTest, AFingerDragsTheListFlingsItOnAndPressesNoButtonATapPressesOne) {
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->content(), RectTransform::Of(*root->Find("List/Viewport/Content")));
    EXPECT_EQ(ContentY(), 0.0f);

    // Held still before the lift: the list follows the finger from where the drag began
    // (past the 10 px threshold in the first step of 15) and keeps no fling.
    Player.Drag({270, 400}, {270, 700}, 20, 60);
    // The finger covers 300 px in 20 steps of 15. The first step is used up in starting the drag,
    // so the list moves 300 - 15 = 285.
    EXPECT_NEAR(ContentY(), 285.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    // The message is put together only when the check fails, and then clicks has a first element
    // to read.
    EXPECT_TRUE(clicks.empty()) << "the drag started on row " << clicks.front();

    // Lifted while moving: the list goes on, slower each frame, and rests inside its ends.
    const float before = ContentY();
    Player.Drag({270, 400}, {270, 600}, 10, 0);
    const float released = ContentY();
    // Ten steps of 20 px, less the first, move the list by 180 while the finger is down; anything
    // above that is the fling.
    EXPECT_GT(released, before + 180.0f) << "the fling goes on in the frame of the lift";
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 600.0f);
    Player.Frames(6);
    EXPECT_GT(ContentY(), released + 50.0f);
    // Six frames must take at least a tenth off the speed, which tells a slowing list from one
    // that glides on evenly.
    EXPECT_LT(scroll->velocity().y, v0 * 0.9f);
    // Long enough for the fling, and for a pull back from the end if it overshoots, to come to
    // rest.
    Player.Frames(600);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    EXPECT_LE(ContentY(), 1200.0f + 0.01f) << "the elastic end pulls it back";
    EXPECT_TRUE(clicks.empty());

    // A tap on a row that shows presses that row once.
    Player.Frames(60);
    const RectTransform* shown = nullptr;
    int index = -1;
    for (int i = 0; i < 12 && !shown; ++i) {
        const auto* row = RectTransform::Of(*root->Find("List/Viewport/Content/Row" + std::to_string(i)));
        const glm::vec2 centre = TestSupport::PlayerInput::CentreOf(row->transform());
        // The viewport covers 180 to 780 on the screen and a row reaches 70 to either side of its
        // centre, so centres between 250 and 710 belong to rows that show in full. A row cut off
        // by the mask could have its centre outside the touchable part.
        if (centre.y > 250 && centre.y < 710) shown = row, index = i;
    }
    ASSERT_NE(shown, nullptr);
    Player.Tap(TestSupport::PlayerInput::CentreOf(shown->transform()));
    // The drags before left clicks empty, so equality with one element proves a single press, and
    // of this row.
    EXPECT_EQ(clicks, std::vector<int>{index});
}

TEST_F(TemplateControlsInputTest, TheSliderFollowsItsHandleAndTheToggleSwitches) {
    auto* slider = root->Find("Slider")->gameObject().GetComponent<platform::ui::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    std::vector<float> values;
    slider->onValueChanged().Subscribe([&values](float v) { values.push_back(v); });
    // The handle at a quarter of the 400 px track, dragged to three quarters.
    const glm::vec2 handle = TestSupport::PlayerInput::CentreOf(*root->Find("Slider/Handle"));
    // The track is 400 px wide around x = 270, so it starts at 70, and a value of 0.25 puts the
    // handle 100 px further on.
    EXPECT_NEAR(handle.x, 70.0f + 100.0f, 0.5f);
    Player.Drag(handle, {370.0f, handle.y});
    // The value comes from where the finger ends on the track, (370 - 70) / 400 = 0.75. Unlike the
    // list, the slider loses nothing to the first step of the drag.
    EXPECT_NEAR(slider->value(), 0.75f, 0.005f);
    // Stops the test here if no change was reported, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), slider->value());
    // The fill shows the value through its right anchor, so it must agree with the handle after
    // the drag.
    EXPECT_NEAR(RectTransform::Of(*root->Find("Slider/Fill"))->anchorMax().x, 0.75f, 0.005f);
    EXPECT_NEAR(TestSupport::PlayerInput::CentreOf(*root->Find("Slider/Handle")).x, 370.0f, 0.5f);

    auto* toggle = root->Find("Toggle")->gameObject().GetComponent<platform::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    std::vector<bool> states;
    toggle->onValueChanged().Subscribe([&states](bool on) { states.push_back(on); });
    // The description sets no state for the toggle, so this relies on toggles starting switched
    // on.
    EXPECT_TRUE(toggle->isOn());
    Player.Tap(TestSupport::PlayerInput::CentreOf(toggle->transform()));
    // One entry means that the tap switched the toggle once; a second switch on release would add
    // true.
    EXPECT_EQ(states, std::vector<bool>{false});
    // Switching off hides the check mark by disabling the graphic that the description names, not
    // by removing it.
    EXPECT_FALSE(toggle->graphic()->enabled());
}

} // namespace
