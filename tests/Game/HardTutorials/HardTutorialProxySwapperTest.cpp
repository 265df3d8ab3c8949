// Lifting interface elements above the fade: each goes back into its own slot with its own
// placement and scale, the last lifted first; a list keeps the gap while one is lifted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"
#include "Gui/Layout.h"

using Game::HardTutorials::Utilities::HardTutorialProxySwapperManager;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {

// The raw pointer is still used after the local go has left scope, so a rect is only good until it
// or a parent is destroyed. A null parent makes a root. Anchors and pivot keep their starting
// values, so a test that needs others sets them afterwards.
RectTransform* Rect(const std::string& name, platform::Transform* parent, glm::vec2 size, glm::vec2 pos) {
    auto go = GameObject::Create(name, parent);
    auto* rect = RectTransform::Require(*go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return rect;
}

// Holds what a lift could disturb and a swap back must restore. The defaulted comparison is exact,
// with no tolerance for floats, so a value that comes back slightly rounded counts as a failure.
struct Placement {
    platform::Transform* parent;
    size_t sibling;
    glm::vec2 anchoredPosition, anchorMin, anchorMax, pivot, sizeDelta;
    glm::vec3 localScale;
    bool operator==(const Placement&) const = default;
};

// Copies the values, so the snapshot stays as it was while the element moves. The list fills the
// fields by position, and five of them are vec2: two in the wrong order would still compile.
Placement Of(RectTransform* r) {
    auto& t = r->transform();
    return {t.parent(), t.GetSiblingIndex(), r->anchoredPosition(), r->anchorMin(), r->anchorMax(), r->pivot(),
            r->sizeDelta(), t.localScale()};
}

class ProxySwapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager.InitManager();
        Root = Rect("Root", nullptr, {1080, 1920}, {0, 0});
        Fade = Rect("Fade", &Root->transform(), {1080, 1920}, {0, 0});
        Panel = Rect("Panel", &Root->transform(), {600, 900}, {50, -40});
        // The panel is still growing (a show animation midway): a lift must not freeze that scale.
        Panel->transform().SetLocalScale(glm::vec3(0.5f));
    }
    void TearDown() override {
        // The last test ends the manager itself, hence the check. Root goes after the manager,
        // because ending the manager puts lifted elements back and needs their old parents alive.
        if (Manager.IsInited()) Manager.UninitManager();
        GameObject::Destroy(&Root->gameObject());
    }
    HardTutorialProxySwapperManager Manager;
    RectTransform* Root = nullptr;
    RectTransform* Fade = nullptr;
    RectTransform* Panel = nullptr;
};

TEST_F(ProxySwapperTest, ElementsLiftedInTurnGoBackLastFirstEachIntoItsOwnSlotAndPlacement) {
    auto* a = Rect("A", &Panel->transform(), {200, 80}, {10, 20});
    auto* b = Rect("B", &Panel->transform(), {120, 60}, {-30, 5});
    auto* c = Rect("C", &Root->transform(), {90, 90}, {300, 300});
    // A gets a corner pivot and corner anchors, so restoring the anchored position alone would not
    // pass the comparison.
    a->SetPivot({0, 1});
    a->SetAnchors({0, 1}, {0, 1});
    b->transform().SetLocalScale({1.25f, 0.75f, 1.0f});
    const std::vector<RectTransform*> elements{a, b, c};
    std::vector<Placement> before;
    std::vector<glm::vec3> onScreen;
    for (auto* e : elements) {
        // Both snapshots are taken before the first lift, as each lift changes the parent and the
        // sibling index.
        before.push_back(Of(e));
        onScreen.push_back(e->transform().position());
    }
    Manager.Swap("a", a, &Fade->transform());
    Manager.Swap("b", b, &Fade->transform());
    Manager.Swap("c", c, &Fade->transform());
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        auto& t = elements[i]->transform();
        EXPECT_EQ(t.parent(), &Fade->transform());
        EXPECT_EQ(t.GetSiblingIndex(), i);  // each lifted one drawn above the earlier ones
        // The position passes through a different chain of parents after the lift, so it is
        // compared with a tolerance.
        EXPECT_NEAR(t.position().x, onScreen[i].x, 1e-3f);
        EXPECT_NEAR(t.position().y, onScreen[i].y, 1e-3f);
        // B has a local scale of 1.25 by 0.75 in a panel at 0.5. Keeping its world scale under the
        // unscaled Fade would turn that into 0.625 by 0.375 and freeze the half-grown size; the
        // local scale has to stay as it was.
        EXPECT_EQ(t.localScale(), before[i].localScale);
    }
    // Placeholders hold the slots: the panel still has two children, named like the elements.
    ASSERT_EQ(Panel->transform().childCount(), 2u);
    EXPECT_EQ(Panel->transform().GetChild(0).gameObject().name(), "A");
    EXPECT_TRUE(Manager.IsSwapped("b"));

    Manager.SwapBackAll();
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        // The sibling index is part of this: A returns to 0 and B to 1 in the panel, C to 2 in
        // Root, after Fade and Panel.
        EXPECT_EQ(Of(elements[i]), before[i]);
    }
    // Two children, not four: the placeholders must be gone at once, as no frame runs between the
    // swap back and this check.
    EXPECT_EQ(Panel->transform().childCount(), 2u);
    EXPECT_EQ(Manager.SwappedCount(), 0u);
}

TEST_F(ProxySwapperTest, AListKeepsTheGapOfALiftedElementAndTakesItBackInPlace) {
    auto* list = Rect("List", &Panel->transform(), {400, 600}, {0, 0});
    auto* group = list->gameObject().AddComponent<platform::ui::VerticalLayoutGroup>();
    // With control and expansion of the height both off, the rows keep their own 100 units and the
    // list only places them.
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Rect("Row" + std::to_string(i), &list->transform(), {400, 100}, {0, 0}));
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    const glm::vec3 third = rows[2]->transform().position();
    // Taken after the rebuild, because the rows were all created at zero and the list has only now
    // placed them.
    const Placement middle = Of(rows[1]);

    Manager.Swap("row", rows[1], &Fade->transform());
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // If the gap closed, the third row would move by about 50 world units, a row of 100 in a panel
    // scaled by 0.5, far beyond the tolerance.
    EXPECT_NEAR(rows[2]->transform().position().y, third.y, 1e-3f);
    Manager.SwapBack("row");
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    EXPECT_EQ(Of(rows[1]), middle);
    EXPECT_EQ(list->transform().childCount(), 3u);
}

TEST_F(ProxySwapperTest, KeysAreCheckedAndAnElementDestroyedWhileLiftedLeavesOnlyItsPlaceholderToRemove) {
    auto* a = Rect("A", &Panel->transform(), {10, 10}, {0, 0});
    Manager.Swap("a", a, &Fade->transform());
    // Written out as try and catch because the message is checked too. FAIL leaves the test when
    // nothing is thrown.
    try {
        Manager.Swap("a", a, &Fade->transform());
        FAIL();
    } catch (const platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "key a is already presented in Game.HardTutorials.Utilities.HardTutorialProxySwapperManager");
    }
    try {
        Manager.SwapBack("b");
        FAIL();
    } catch (const platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "key b is not presented in Game.HardTutorials.Utilities.HardTutorialProxySwapperManager");
    }
    // The element dies under Fade while its placeholder still stands in the panel, so the swap
    // back has to remove the placeholder without touching the element.
    GameObject::Destroy(&a->gameObject());
    Manager.SwapBackAll();
    EXPECT_EQ(Panel->transform().childCount(), 0u);

    // Moved away by someone else while lifted (a pool took it back): left where it is now.
    auto* pool = Rect("Pool", &Root->transform(), {10, 10}, {0, 0});
    auto* c = Rect("C", &Panel->transform(), {10, 10}, {0, 0});
    Manager.Swap("c", c, &Fade->transform());
    c->transform().SetParent(&pool->transform(), false);
    Manager.SwapBack("c");
    EXPECT_EQ(c->transform().parent(), &pool->transform());
    EXPECT_EQ(Panel->transform().childCount(), 0u);

    // Whatever is still lifted when the application scope ends goes back.
    auto* b = Rect("B", &Panel->transform(), {10, 10}, {0, 0});
    Manager.Swap("b", b, &Fade->transform());
    Manager.UninitManager();
    EXPECT_EQ(b->transform().parent(), &Panel->transform());
    // The one child is B itself. A second would be a placeholder left behind.
    EXPECT_EQ(Panel->transform().childCount(), 1u);
}

} // namespace
