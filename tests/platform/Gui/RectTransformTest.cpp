/*
 * Checks where a child rectangle lands inside its parent by comparing its local rect, anchored
 * position and world corners with values worked out by hand. The tests build a parent of known
 * size, add a child through the fixture's MakeRect, then change one of them and measure again.
 * Parents sit centred on the world origin unless a test moves them, so a 400x200 parent spans
 * -200..200 by -100..100. Corner 0 is the lower-left, 1 the upper-left and 2 the upper-right.
 */
#include "Gui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "UiScene.h"

namespace uitest {
namespace {

using RectTransformTest = UiScene;

// Anchors, pivots and offsets inside a 400x200 parent whose pivot is its centre.
TEST_F(RectTransformTest, RectAndWorldCornersFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        // sizeDelta adds to the span between the anchors: -20 on a 400 wide stretch gives 380,
        // while with equal anchors the span is 0 and sizeDelta is the size itself.
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        // Measured from the pivot, so its corner is -pivot * size and the position plays no part.
        Rect rect;               // local
        glm::vec2 worldMin;      // bottom-left corner relative to the parent's centre
    };
    // The top-left row, traced: the anchor is the parent's corner (-200, 100), position (10, -20)
    // puts the pivot at (-190, 80), and the rect starts 50 below it, so worldMin is (-190, 30).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {-50, -25}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, -50, 100, 50}, {-190, 30}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {60, 40}, {-5, 5}, {-60, 0, 60, 40}, {135, -95}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {-190, -80}},
        {"stretch horizontally, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, -30, 400, 30}, {-200, 70}},
        {"stretch, pivot corner, shifted", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {15, 5}, {0, 0, 400, 200}, {-185, -95}},
    };
    auto parentGo = GameObject::Create("Parent");
    auto* parent = RectTransform::Require(*parentGo);
    parent->SetSizeDelta({400, 200});
    for (const auto& c : cases) {
        auto* rt = MakeRect(c.name, parentGo->transform(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
        EXPECT_EQ(rt->rect(), c.rect) << c.name;
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        ExpectVec(glm::vec2(corners[0]), c.worldMin, c.name);
        // Adding the unscaled size works because nothing here is scaled or rotated.
        ExpectVec(glm::vec2(corners[2]), c.worldMin + c.rect.size(), c.name);
        ExpectVec(rt->anchoredPosition(), c.position, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    auto parentGo = GameObject::Create("Parent");
    RectTransform::Require(*parentGo)->SetSizeDelta({400, 200});
    auto* rt = MakeRect("Child", parentGo->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The insets take 10 + 30 from the width of 400 and 20 + 40 from the height of 200.
    EXPECT_EQ(rt->rect().size(), glm::vec2(360, 140));
    ExpectVec(rt->offsetMin(), {10, 20}, "offset min");
    ExpectVec(rt->offsetMax(), {-30, -40}, "offset max");
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectVec(glm::vec2(corners[0]), {-190, -80}, "lower-left after insets");

    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    // The anchors still span the full 400, so a width of 100 is stored as 100 - 400.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);

    rt->StretchToParent();
    EXPECT_EQ(rt->rect(), (Rect{-200, -100, 400, 200}));
    ExpectVec(rt->offsetMin(), {0, 0}, "stretched");
}

// The anchored position survives a resize of the parent: a child pinned to the top
// edge stays at the top, as a screen resize needs.
TEST_F(RectTransformTest, AnchoredPositionKeptWhenParentResizesOrAnchorsChange) {
    auto parentGo = GameObject::Create("Parent");
    auto* parent = RectTransform::Require(*parentGo);
    parent->SetSizeDelta({400, 200});
    auto* rt = MakeRect("Top", parentGo->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 20}, {0, -10});
    parent->SetSizeDelta({400, 600});
    ExpectVec(rt->anchoredPosition(), {0, -10}, "after the resize");
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 290, 1e-3f) << "top edge 10 below the parent's new top";

    rt->SetAnchors({0, 0}, {0, 0});
    ExpectVec(rt->anchoredPosition(), {0, -10}, "anchors moved, anchored position kept");
    rt->GetWorldCorners(corners);
    // The anchor is now (-200, -300), so the pivot, the middle of the top edge, is at (-200, -310)
    // and the upper-left corner lies half the width of 100 further left.
    ExpectVec(glm::vec2(corners[1]), {-250, -310}, "now measured from the lower-left corner");
}

// Moving a rectangle to another parent keeping its world position changes only its
// anchored position; scale and rotation of the parents go into the world corners.
TEST_F(RectTransformTest, ReparentKeepsWorldPositionAndCornersUseParentTransforms) {
    auto a = GameObject::Create("A");
    RectTransform::Require(*a)->SetSizeDelta({400, 400});
    auto b = GameObject::Create("B");
    auto* rb = RectTransform::Require(*b);
    rb->SetSizeDelta({200, 200});
    b->transform().SetLocalPosition({100, 50, 0});
    b->transform().SetLocalScale({2, 2, 1});
    auto* rt = MakeRect("Child", a->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {30, 40});
    rt->transform().SetParent(&b->transform(), true);
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    // The half size of 5 holds only if B's scale of 2 is cancelled out on the child.
    ExpectVec(glm::vec2(corners[0]) + glm::vec2(5, 5), {30, 40}, "centre and world size stay");
    // B's origin and scale are undone: (30 - 100) / 2 = -35 and (40 - 50) / 2 = -5.
    ExpectVec(rt->anchoredPosition(), {-35, -5}, "measured in B's space");

    b->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    rt->SetAnchoredPosition({0, 0});
    rt->GetWorldCorners(corners);
    // A quarter turn takes the corner offset (-5, -5) to (5, -5), added to B's position (100, 50).
    ExpectVec(glm::vec2(corners[0]), {105, 45}, "rotated a quarter turn: lower-left goes to the lower right");
    ExpectVec(rt->ScreenPointToLocal({100, 50}), {0, 0}, "screen point back to local");
}

} // namespace
} // namespace uitest
