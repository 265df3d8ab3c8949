/*
 * Checks interface components that sit directly on game objects: long taps, the choice between
 * click and drag, snapping scroll and the grey effects. Each test builds small objects by hand
 * instead of using widget templates, sends pointer events or runs frames, and compares recorded
 * calls, positions or colours. Gestures depend on the order of events and the frames between them,
 * so the tests build that sequence explicitly.
 */
#include <gtest/gtest.h>

#include "App/Time.h"
#include "Display/Screen.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Tools/TabsWithScrollController.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetsFixture.h"

namespace {

using platform::ui::PointerEventData;

class UiComponentsTest : public TestSupport::WidgetsFixture {
protected:
    // The rectangle is added here because the tests fetch it with RectTransform::Of straight
    // afterwards. Callers keep the returned pointer for as long as they use the object.
    platform::GameObjectPtr Object(const char* name, platform::Transform* parent = nullptr) {
        auto go = platform::GameObject::Create(name, parent);
        platform::ui::RectTransform::Require(*go);
        return go;
    }
};

TEST_F(UiComponentsTest, ALongTapFiresOnceAfterHalfASecondAndNotAfterRelease) {
    const struct {
        const char* name;
        // In seconds and turned into a frame index: 0.4 becomes 24, six frames before the long tap
        // would be due at 30.
        double releaseAt; // seconds after the press; negative: held
        bool disableBetween;
        int longTaps;
    } cases[] = {{"held 0.6 s", -1, false, 1}, {"released at 0.4 s", 0.4, false, 0}, {"disabled and enabled again", -1, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = Object("Receiver");
        auto* receiver = go->AddComponent<Ui::InputReceiver>();
        Core::Client::ProcessAggregator processes(coroutines.get());
        int longTaps = 0;
        receiver->OnPointerLongTapEvent().Subscribe([&](PointerEventData&) { ++longTaps; });
        // The check is started before the press, so the receiver is already watching when the
        // finger goes down.
        receiver->StartCheckLongTap(processes);
        PointerEventData data(nullptr);
        receiver->OnPointerDown(data);
        // 36 frames reach past the half second, so a finger that stays down has fired by the end
        // of the loop.
        for (int i = 0; i < 36; ++i) { // 0.6 s
            if (c.releaseAt > 0 && i == static_cast<int>(c.releaseAt * 60)) receiver->OnPointerUp(data);
            // Two inactive frames early in the hold. The press lasts over half a second in total,
            // so a count of 0 shows that disabling drops the press and enabling does not resume
            // it.
            if (c.disableBetween && i == 5) go->SetActive(false);
            if (c.disableBetween && i == 7) go->SetActive(true);
            Frames(1);
        }
        // Keeps the finger down for another half second in the held case, where a second long tap
        // would show up as 2.
        Frames(30);
        EXPECT_EQ(longTaps, c.longTaps);
    }
}

// A drag handler inside a scroll view stand-in that records what it was handed.
struct FallbackRecorder : platform::Component, platform::ui::IPointerDownHandler, platform::ui::IBeginDragHandler,
                          platform::ui::IDragHandler, platform::ui::IPointerUpHandler, platform::ui::IEndDragHandler {
    // Kept in order of arrival, since the test compares the whole sequence and not just which
    // handlers ran.
    std::vector<std::string> calls;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

// Each case plays one gesture and compares two logs: the item's own callbacks and the events
// handed to the scroll view.
TEST_F(UiComponentsTest, DragOrClickIsDecidedByAxisAndHandedToTheScrollViewOtherwise) {
    platform::Screen::SetSize(1080, 1920);
    // In every case the scroll view receives "down" and "begin" on the press. If the item keeps
    // the gesture, "up" and "end" close that start. If the scroll view gets it, a second "begin"
    // and a "drag" come first, and the item's own log stays empty.
    const struct {
        const char* name;
        Ui::DragAxis axis;
        // The sideways share decides: x over y must be more than 2 for a horizontal drag. (4, 9)
        // gives 0.44 and goes to the scroll view, while (12, 3) gives 4 and belongs to the item.
        glm::vec2 move; // from the press, in local units; (0, 0): a tap
        // A negative value sends no drag event at all, 0 sends it after one frame, and 0.2 after
        // 13 frames.
        double after;   // seconds from the press to the drag event
        std::vector<std::string> own;
        std::vector<std::string> fallback;
    } cases[] = {
        {"mostly vertical move on a horizontal item", Ui::DragAxis::Horizontal, {4, 9}, 0.0, {}, {"down", "begin", "begin", "drag", "up", "end"}},
        {"horizontal move on a horizontal item", Ui::DragAxis::Horizontal, {12, 3}, 0.0, {"dragBegin", "drag", "drop"}, {"down", "begin", "up", "end"}},
        {"tap released at once", Ui::DragAxis::Horizontal, {0, 0}, -1, {"click"}, {"down", "begin", "up", "end"}},
        // After the click time-out a drag event without movement must decide without 0 / 0:
        // no direction is not a horizontal drag.
        {"still finger past the time-out", Ui::DragAxis::Horizontal, {0, 0}, 0.2, {}, {"down", "begin", "begin", "drag", "up", "end"}},
        {"still finger past the time-out, vertical item", Ui::DragAxis::Vertical, {0, 0}, 0.2, {}, {"down", "begin", "begin", "drag", "up", "end"}},
        {"any move on a free item", Ui::DragAxis::Both, {0, 9}, 0.0, {"dragBegin", "drag", "drop"}, {"down", "begin", "up", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scroll = Object("Scroll");
        auto* recorder = scroll->AddComponent<FallbackRecorder>();
        auto item = Object("Item", &scroll->transform());
        platform::ui::RectTransform::Of(*item)->SetSizeDelta({200, 200});
        auto* handler = item->AddComponent<Ui::DragAndDropInputHandler>();
        std::vector<std::string> own;
        // Builds a callback for each name. The name is a string literal, so the stored pointer
        // stays valid, and the log is captured by reference and outlives the gesture.
        auto note = [&own](const char* what) { return [&own, what](PointerEventData&) { own.push_back(what); }; };
        handler->SetData(c.axis, scroll.get(), note("click"), note("dragBegin"), note("drag"), note("drop"));
        handler->SetDragFallbackAvailable(true);
        PointerEventData data(nullptr);
        const glm::vec2 start = platform::ui::RectTransform::Of(*item)->transform().position();
        data.position = start;
        handler->OnPointerDown(data);
        if (c.after >= 0) {
            Frames(static_cast<int>(c.after * 60) + 1);
            data.position = start + c.move;
            handler->OnDrag(data);
        }
        // No separate click event is sent, so a "click" in the item's log is the handler's own
        // decision when the finger lifts.
        handler->OnPointerUp(data);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(recorder->calls, c.fallback);
    }
    // The axis rule is checked directly here, including no movement, where there is no direction
    // to judge.
    EXPECT_FALSE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Horizontal, {0, 0}));
    EXPECT_TRUE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Horizontal, {5, 0}));
    EXPECT_FALSE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Vertical, {5, 0}));
    EXPECT_TRUE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Vertical, {0, 5}));
    EXPECT_TRUE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Vertical, {4, 2}));   // tangent exactly 2
    EXPECT_FALSE(Ui::DragAndDropInputHandler::IsOurDrag(Ui::DragAxis::Horizontal, {4, 2})); // not more than 2
}

TEST_F(UiComponentsTest, SnapScrollPicksTheNearestChildLowestOnTiesAndSnapsUnlessLocked) {
    auto view = Object("Snap");
    auto* viewRect = platform::ui::RectTransform::Of(*view);
    // A viewport 400 wide has its centre at 200, the number that the positions below are measured
    // against.
    viewRect->SetSizeDelta({400, 200});
    auto content = Object("Content", &view->transform());
    auto* contentRect = platform::ui::RectTransform::Of(*content);
    // With anchor and pivot at the left edge, the content's x is the place of its left side in the
    // viewport, and a child's x is its distance from there.
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({1200, 200});
    std::vector<platform::GameObjectPtr> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(Object("Child", &content->transform()));
        auto* r = platform::ui::RectTransform::Of(*children.back());
        r->SetAnchors({0, 0.5f}, {0, 0.5f});
        // Puts the children at 100, 500 and 900.
        r->SetAnchoredPosition({100.0f + 400.0f * static_cast<float>(i), 0});
    }
    auto* snap = view->AddComponent<Ui::SnapScrollRect>();
    snap->SetContent(contentRect);
    snap->movementType = platform::ui::ScrollRect::MovementType::Unrestricted; // no elastic pull at the ends
    snap->_velocityThreshold = 50.0f;
    snap->_snapSpeed = 10.0f;
    std::vector<int> changes;
    snap->OnCurrentElementChanged.Subscribe([&](int i) { changes.push_back(i); });
    // Children 0 and 1 equally far from the viewport's centre (200 units either side): the lower index.
    contentRect->SetAnchoredPosition({-100, 0});
    // Locked before the first frame, so the nearest child is chosen and reported while the content
    // stays put. At -100 the children stand at 0, 400 and 800, which makes the first two a tie
    // around 200.
    snap->SetSnapLock(true);
    Frames(1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 0);
    const glm::vec2 before = contentRect->anchoredPosition();
    Frames(30);
    EXPECT_EQ(contentRect->anchoredPosition(), before) << "locked: the content stays";
    snap->SetSnapLock(false);
    // Two seconds are enough for the content to glide from -100 to 100, where child 0 lies on the
    // centre.
    Frames(120);
    // Snapped: child 0 at the viewport's centre.
    EXPECT_NEAR(contentRect->anchoredPosition().x, 200.0f - 100.0f, 1.0f); // half the viewport less the child's x
    // The distance needed to centre child 1 is 300, divided by the full content width of 1200,
    // which gives 0.25. The divisor is not the scrollable range of 800.
    EXPECT_NEAR(snap->GetNormalizedPositionForElement(1), (500.0f - 200.0f) / 1200.0f, 1e-5f);
}

// Each effect is switched on and off again, because switching off has to bring back the exact
// earlier colour, alpha included.
TEST_F(UiComponentsTest, GreyEffectsTurnColoursGreyWithFullAlphaAndBack) {
    auto go = Object("Icon");
    auto* image = go->AddComponent<platform::ui::Image>();
    image->SetColor({1, 0, 0, 0.5f});
    auto* grey = go->AddComponent<Ui::ImageGrayscaleEffect>();
    grey->SetEffect(true);
    // Grey is the plain average of the three channels, here (1 + 0 + 0) / 3, and the alpha goes
    // from 0.5 to 1.
    EXPECT_NEAR(image->color().r, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(image->color().g, 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(image->color().a, 1.0f);
    grey->SetEffect(false);
    EXPECT_EQ(image->color(), glm::vec4(1, 0, 0, 0.5f));

    auto label = Object("Label");
    auto* text = label->AddComponent<platform::ui::Text>();
    text->SetColor({0, 0.6f, 0.3f, 0.2f});
    auto* textGrey = label->AddComponent<Ui::TextGrayscaleEffect>();
    textGrey->SetEffect(true);
    // The same average for text: (0 + 0.6 + 0.3) / 3 is 0.3.
    EXPECT_EQ(text->color(), glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
    textGrey->SetEffect(false);
    EXPECT_EQ(text->color(), glm::vec4(0, 0.6f, 0.3f, 0.2f));

    auto shaded = Object("Shaded");
    auto* effect = shaded->AddComponent<platform::ui::UiEffect>();
    // This variant leaves colours alone and drives the strength of the UiEffect on the same
    // object, 1 for grey and 0 for normal.
    auto* shader = shaded->AddComponent<Ui::ShaderGrayscaleEffect>();
    shader->SetEffect(true);
    EXPECT_EQ(effect->strength(), 1.0f);
    shader->SetEffect(false);
    EXPECT_EQ(effect->strength(), 0.0f);
}

} // namespace
