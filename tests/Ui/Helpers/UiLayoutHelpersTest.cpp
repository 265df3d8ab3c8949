/*
 * Checks the geometry and hit-search helpers of the interface on small trees of objects built in
 * each test. The first tests compare scroll positions, rectangle centres and alpha with values
 * worked out by hand. The later ones first search a tree against a given list of hits, then let a
 * real pointer position produce the hits through an event system and a canvas raycaster.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Ui/Helpers/UiHelper.h"
#include "Ui/Helpers/UiRaycastHelper.h"
#include "Gui/EventSystem.h"
#include "platform/Gui/UiScene.h"

using Ui::UiHelper;
using Ui::UiRaycastHelper;

namespace {
// Adds nothing to the scene fixture; it gives these tests their own suite name and access to
// MakeRect, MakeImage and MakeCanvas.
class UiLayoutHelpers : public uitest::UiScene {};
} // namespace

TEST_F(UiLayoutHelpers, VerticalScrollPositionStaysWithinZeroToOne) {
    auto content = platform::GameObject::Create("Content");
    platform::ui::RectTransform::Require(*content)->SetSizeDelta({400, 1000});
    struct Case {
        float Y;
        float Want;
    };
    // Rows are 200 high, hang from the top of a content 1000 high and have their pivot in the
    // middle. At -100 the upper edge is 0 below the top, giving 1. At -800 the lower edge is 900
    // below it, giving 1 - 0.9 = 0.1. At -500 the upper edge is 400 below it, giving 0.6.
    const Case cases[] = {
        {-100, 1.0f},   // near the top: the upper edge, s = +1
        {-800, 0.1f},   // past the middle: the lower edge, s = -1
        {-500, 0.6f},   // exactly half way still counts as the upper half
        {-1500, 0.0f},  // below the content: clamped
        {300, 1.0f},    // above it: clamped
    };
    for (const Case& c : cases) {
        auto* row = MakeRect("Row", content->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {400, 200}, {0, c.Y});
        EXPECT_NEAR(UiHelper::GetVerticalNormalizedPositionInParent(*row), c.Want, 1e-5f) << c.Y;
    }
    auto flat = platform::GameObject::Create("Flat");
    platform::ui::RectTransform::Require(*flat)->SetSizeDelta({400, 0});
    auto* inFlat = MakeRect("Row", flat->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {400, 200}, {0, -100});
    EXPECT_EQ(UiHelper::GetVerticalNormalizedPositionInParent(*inFlat), 1.0f);  // no division by zero
    // A rectangle without a parent has nothing to scroll in and counts as being at the top.
    auto lone = platform::GameObject::Create("Lone");
    EXPECT_EQ(UiHelper::GetVerticalNormalizedPositionInParent(*platform::ui::RectTransform::Require(*lone)), 1.0f);
}

TEST_F(UiLayoutHelpers, RectCenterAndGraphicAlpha) {
    auto parent = platform::GameObject::Create("Parent");
    platform::ui::RectTransform::Require(*parent)->SetSizeDelta({400, 200});
    parent->transform().SetPosition({1000, 500, 0});
    auto* rt = MakeRect("Child", parent->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20});
    // The child's pivot is its lower left corner, so its centre differs from its position: 1000 +
    // 10 + 50 = 1060 and 500 + 20 + 25 = 545.
    const glm::vec3 center = UiHelper::GetRectCenter(*rt);
    uitest::ExpectVec(glm::vec2(center), {1060, 545}, "centre");

    auto* image = MakeImage("Image", parent->transform(), {10, 10});
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Replaces the alpha and must leave the other three channels as they were.
    UiHelper::SetGraphicAlpha(*image, 0.25f);
    EXPECT_EQ(image->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
}

// The press-through overlay forwards a press to the highlighted control among the hits.
TEST_F(UiLayoutHelpers, TargetSearchFindsContainersAndLeaves) {
    auto root = platform::GameObject::Create("Root");
    auto panel = platform::GameObject::Create("Panel", &root->transform());
    auto button = platform::GameObject::Create("Button", &panel->transform());
    auto label = platform::GameObject::Create("Label", &button->transform());
    auto leaf = platform::GameObject::Create("Leaf", &root->transform());  // a control with no children
    auto outside = platform::GameObject::Create("Outside");
    using Hits = std::vector<const platform::Transform*>;
    // The walk starts at the root and goes down, so the tree decides the answer and not the order
    // of the hits: with the label listed before its button, the button is still met first.
    auto find = [&](const Hits& hits) { return UiRaycastHelper::GetTargetRecursively(root->transform(), hits); };
    EXPECT_EQ(find({&root->transform()}), root.get());
    EXPECT_EQ(find({&label->transform(), &button->transform()}), button.get());  // the first met in the walk
    EXPECT_EQ(find({&label->transform()}), label.get());
    EXPECT_EQ(find({&leaf->transform()}), leaf.get());
    EXPECT_EQ(find({&outside->transform()}), nullptr);
    EXPECT_EQ(find({}), nullptr);
}

// A press at a control of the highlighted subtree finds it through the interface's raycast.
TEST_F(UiLayoutHelpers, RaycastFindsTheControlUnderThePointer) {
    auto es = platform::GameObject::Create("EventSystem");
    auto* system = es->AddComponent<platform::ui::EventSystem>();
    auto* canvas = MakeCanvas("Canvas");
    canvas->gameObject().AddComponent<platform::ui::GraphicRaycaster>();
    auto* highlighted = MakeRect("Highlighted", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {600, 600}, {0, 0});
    auto* button = MakeImage("Button", highlighted->transform(), {200, 100}, {0, 100});
    auto* other = MakeImage("Other", canvas->transform(), {200, 100}, {0, -500});
    // Brings the canvas up to date by hand before the raycasts, since no frame runs in this test.
    platform::ui::CanvasSystem::Update();

    platform::ui::PointerEventData data(system);
    platform::GameObject* target = nullptr;
    // The screen's middle is at 540, 960, and the button sits 100 above it; the other control is
    // 500 below it, at 460.
    data.position = {540, 1060};  // the button's centre on the 1080x1920 screen
    EXPECT_TRUE(UiRaycastHelper::TryRaycastOnTarget(data, highlighted->transform(), target));
    EXPECT_EQ(target, &button->gameObject());
    data.position = {540, 460};  // over a control outside the subtree
    // The target still holds the button from the call before, so the null check below proves that
    // a miss clears it.
    EXPECT_FALSE(UiRaycastHelper::TryRaycastOnTarget(data, highlighted->transform(), target));
    EXPECT_EQ(target, nullptr);
    // The same point succeeds once the searched subtree is the whole canvas, so the miss above
    // came from the subtree and not from an empty raycast.
    EXPECT_TRUE(UiRaycastHelper::TryRaycastOnTarget(data, canvas->transform(), target));
    EXPECT_EQ(target, &other->gameObject());
}
