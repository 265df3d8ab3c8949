/*
 * Compares the positions and sizes that layout groups give their children with numbers worked out
 * by hand. Each test builds a group with children on a canvas of scale 1, runs the layout through
 * a canvas update or a forced rebuild, and measures the result. In the group and grid tests
 * PlacedIn turns world corners into offsets from the group's top left corner, so the expected
 * values do not depend on where the group stands. Those two run through tables and reset the scene
 * for each case.
 */
#include "Gui/Layout.h"

#include "UiScene.h"

namespace uitest {
namespace {

using LayoutTest = UiScene;

struct Placed {
    glm::vec2 min, size; // relative to the group's top-left corner, y down
};

// The corners run from the bottom left clockwise: 0 bottom left, 1 top left, 2 top right. World y
// points up, so the child's top is subtracted from the group's top to give a distance downwards.
Placed PlacedIn(RectTransform& group, RectTransform& child) {
    glm::vec3 g[4], c[4];
    group.GetWorldCorners(g);
    child.GetWorldCorners(c);
    return {{c[1].x - g[1].x, g[1].y - c[1].y}, {c[2].x - c[1].x, c[1].y - c[0].y}};
}

// Horizontal and vertical groups: padding, spacing, alignment, control and expansion,
// layout elements' min/preferred/flexible sizes.
TEST_F(LayoutTest, LinearGroupsPlaceChildren) {
    // The first entry of want is child A and the second is B; control and expand apply to both
    // axes.
    struct Case {
        const char* name;
        bool vertical, control, expand;
        TextAnchor alignment;
        std::vector<Placed> want;
    };
    // Group 300x200, padding l10 r20 t5 b15, spacing 10; children ask preferred 50x20
    // and 80x30 (flexible 1 both ways); a third ignores layout. Uncontrolled children
    // keep their own 40x40.
    const Case cases[] = {
        {"row, controlled, not expanded", false, true, false, TextAnchor::UpperLeft,
         {{{10, 5}, {50, 20}}, {{70, 5}, {210, 180}}}},
        {"row, controlled, expanded", false, true, true, TextAnchor::UpperLeft,
         {{{10, 5}, {115, 180}}, {{135, 5}, {145, 180}}}},
        {"column, not controlled, centred", true, false, false, TextAnchor::MiddleCenter,
         {{{125, 50}, {40, 40}}, {{125, 100}, {40, 40}}}},
        {"column, controlled, lower right", true, true, false, TextAnchor::LowerRight,
         {{{230, 5}, {50, 20}}, {{10, 35}, {270, 150}}}},
    };
    // Row, controlled: 300 - 30 padding leaves 270, and 270 - 50 - 10 - 80 = 130 is spare. B alone
    // is flexible and gets 210; with expansion both share it, 50 + 65 = 115 and 80 + 65 = 145.
    // Centred column: two 40s and a gap make 90 of the inner 180, so A starts at 5 + 45 = 50.
    // Lower right: A begins at 300 - 20 - 50 = 230.
    for (const auto& c : cases) {
        // Clears the scene of the case before, so that a single canvas takes part in the update.
        FrameLoop::Reset();
        Canvas* canvas = MakeCanvas("Canvas");
        auto* group = MakeRect("Group", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0});
        HorizontalOrVerticalLayoutGroup* g = nullptr;
        if (c.vertical) g = group->gameObject().AddComponent<VerticalLayoutGroup>();
        else g = group->gameObject().AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom; unequal values would show two sides being mixed
        // up.
        g->SetPadding({10, 20, 5, 15});
        g->SetSpacing(10);
        g->SetChildControlWidth(c.control);
        g->SetChildControlHeight(c.control);
        g->SetChildForceExpandWidth(c.expand);
        g->SetChildForceExpandHeight(c.expand);
        g->SetChildAlignment(c.alignment);
        auto* a = MakeRect("A", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0});
        auto* ea = a->gameObject().AddComponent<LayoutElement>();
        ea->SetPreferredWidth(50);
        ea->SetPreferredHeight(20);
        // B has its pivot in the corner while A has it in the centre, so the group must allow for
        // the pivot when it sets a position.
        auto* b = MakeRect("B", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {0, 0});
        auto* eb = b->gameObject().AddComponent<LayoutElement>();
        eb->SetPreferredWidth(80);
        eb->SetPreferredHeight(30);
        eb->SetFlexibleWidth(1);
        eb->SetFlexibleHeight(1);
        // Its place (7, 7) must survive the update, and it must not use up space or a gap between
        // A and B.
        auto* ignored = MakeRect("Ignored", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {7, 7});
        ignored->gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        CanvasSystem::Update();
        Placed pa = PlacedIn(*group, *a), pb = PlacedIn(*group, *b);
        ExpectVec(pa.min, c.want[0].min, std::string(c.name) + " A at");
        ExpectVec(pa.size, c.want[0].size, std::string(c.name) + " A size");
        ExpectVec(pb.min, c.want[1].min, std::string(c.name) + " B at");
        ExpectVec(pb.size, c.want[1].size, std::string(c.name) + " B size");
        ExpectVec(ignored->anchoredPosition(), {7, 7}, std::string(c.name) + " ignored child stays");
    }
}

// A vertical list inside a fitter grows with its rows, nested groups included; rows
// added or deactivated later re-layout at the next canvas update.
TEST_F(LayoutTest, NestedGroupsAndFitterFollowChanges) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The anchors stretch the list across the canvas's top edge, which gives it the full width of
    // 1080. Its own height is 0, so the height measured below comes from the fitter.
    auto* list = MakeRect("List", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    // Rows keep their preferred height and do not share out spare room, which makes the sums below
    // exact.
    v->SetChildForceExpandHeight(false);
    list->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto addRow = [&](const char* name) {
        auto* row = MakeRect(name, list->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({0, 0, 4, 4});
        for (int i = 0; i < 2; ++i) {
            auto* cell = MakeRect("Cell", row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            // A row is as high as its tallest cell plus padding: 52 + 4 + 4 = 60. The 40 of the
            // first cell must not count.
            cell->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(i == 0 ? 40.0f : 52.0f);
        }
        return row;
    };
    addRow("Row1");
    auto* row2 = addRow("Row2");
    CanvasSystem::Update();
    EXPECT_FLOAT_EQ(list->rect().height, 60 + 10 + 60);
    EXPECT_FLOAT_EQ(row2->rect().width, 1080) << "rows stretch to the list's width";
    // Row2 starts after the first row and one gap: 60 + 10.
    EXPECT_FLOAT_EQ(PlacedIn(*list, *row2).min.y, 70);

    addRow("Row3");
    CanvasSystem::Update();
    // Three rows and two gaps: 3 * 60 + 2 * 10. Switching Row2 off takes away its 60 and one gap,
    // which leaves 130.
    EXPECT_FLOAT_EQ(list->rect().height, 200);
    row2->gameObject().SetActive(false);
    CanvasSystem::Update();
    EXPECT_FLOAT_EQ(list->rect().height, 130) << "an inactive row leaves no gap";
}

// Grid: columns by constraint or by width, start corner and axis.
TEST_F(LayoutTest, GridPlacesCells) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        Axis axis;
        glm::vec2 fifth; // top-left of the fifth cell
        float preferredHeight;
    };
    // Group 330 wide, cells 100x50, spacing 10: three columns fit.
    const Case cases[] = {
        {"flexible, rows first", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft, Axis::Horizontal, {110, 60}, 110},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft, Axis::Horizontal, {0, 120}, 170},
        {"two columns from the upper right", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperRight, Axis::Horizontal, {110, 120}, 170},
        {"flexible, columns first", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft, Axis::Vertical, {0, 240}, 110},
    };
    // Three columns take 320 of 330, so the fifth cell is second in row two: (110, 60). With two
    // columns it opens row three at y = 120, and from the right it sits at x = 110 within the 210
    // that two columns take. Columns first, five rows need 290 of 300, so it ends the first column
    // at y = 240.
    for (const auto& c : cases) {
        FrameLoop::Reset();
        Canvas* canvas = MakeCanvas("Canvas");
        auto* group = MakeRect("Grid", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 300}, {0, 0});
        auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 50});
        g->SetSpacing({10, 10});
        g->SetConstraint(c.constraint);
        // Set in the flexible cases as well, where it must have no effect: those still get three
        // columns.
        g->SetConstraintCount(2);
        g->SetStartCorner(c.corner);
        g->SetStartAxis(c.axis);
        std::vector<RectTransform*> cells;
        // The cells start at 1x1, so the 100x50 measured later can come just from the grid.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}));
        CanvasSystem::Update();
        Placed p = PlacedIn(*group, *cells[4]);
        ExpectVec(p.min, c.fifth, c.name);
        ExpectVec(p.size, {100, 50}, c.name);
        // Two rows need 2 * 50 + 10 = 110 and three need 170. With columns first the preferred
        // height is still 110, since it follows from the three columns that fit the width.
        EXPECT_FLOAT_EQ(g->totals(Axis::Vertical).preferred, c.preferredHeight) << c.name;
    }
}

// Texts ask their preferred size of the layout, in both languages.
TEST_F(LayoutTest, TextsAskTheirPreferredSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* row = MakeRect("Row", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    row->gameObject().AddComponent<HorizontalLayoutGroup>()->SetSpacing(0);
    // The fitter sits on the same object as the group, so the row takes the size that the group
    // works out from its label.
    auto* fit = row->gameObject().AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* label = MakeRect("Label", row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->gameObject().AddComponent<Text>();
    text->SetFontSize(42);
    // Without wrapping, the preferred width is that of one unbroken line and does not depend on
    // the row's width, which starts at 0.
    text->SetWordWrap(false);
    text->SetText("Upgrade");
    // Lays out this row at once, without a canvas update, so its size can be read on the next
    // line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    float english = row->rect().width;
    EXPECT_NEAR(english, text->preferredWidth(), 0.01f);
    EXPECT_GT(english, 100);
    // One line of text is 1.2 times the font size high: 42 * 1.2 = 50.4.
    EXPECT_NEAR(row->rect().height, 42 * 1.2f, 0.01f);
    // Setting the text has to mark the layout as changed, because the row is not rebuilt by hand
    // this time and must follow at the next update.
    text->SetText("Улучшить");
    CanvasSystem::Update();
    EXPECT_GT(row->rect().width, english) << "the Russian word is longer";
    EXPECT_NEAR(row->rect().width, text->preferredWidth(), 0.01f);
}

} // namespace
} // namespace uitest
