/*
 * Sizes and places UI rectangles in a subtree, first horizontally and then vertically, because
 * heights can depend on finished widths. In each axis, groups measure from the leaves up with
 * CalculateInput and store totals, which SizesOf hands to the parent's group. SetLayout then runs
 * from the root down, so each parent has its size before it divides it among its children.
 * Components take part through slots in their RectTransform, filled in Awake by the first
 * component of each kind.
 */
#include "Gui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Gui/Graphic.h"

namespace platform::ui {
namespace {

// Nodes of the subtree being laid out, pre-order; reused between passes.
std::vector<RectTransform*>& Nodes() {
    // One list shared by all calls without a lock, so layout has to stay on one thread.
    static std::vector<RectTransform*> nodes;
    return nodes;
}

void Collect(Transform& t, std::vector<RectTransform*>& out) {
    // An inactive or destroyed object cuts off its whole branch. An object without a RectTransform
    // is merely left out itself; its children are still visited.
    if (!t.gameObject().activeSelf() || t.gameObject().IsDestroyed()) return;
    if (auto* rt = RectTransform::Of(t)) out.push_back(rt);
    for (Transform* child : t.children()) Collect(*child, out);
}

float AlignmentOnAxis(TextAnchor a, int axis) {
    // Reads the anchor as a grid of three columns, row by row, and returns 0, 0.5 or 1 as the
    // share of free space put before the content. Value 5 gives 1 across (5 % 3 = 2) and 0.5 down
    // (5 / 3 = 1).
    auto v = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

} // namespace

// --- LayoutElement ------------------------------------------------------------------

void LayoutElement::Awake() {
    auto* rect = RectTransform::Require(gameObject());
    if (!rect->_layoutElement) rect->_layoutElement = this;
    RectTransform::MarkLayoutChanged();
}

void LayoutElement::OnDestroy() {
    if (auto* rect = RectTransform::Of(gameObject()); rect && rect->_layoutElement == this) rect->_layoutElement = nullptr;
}

// --- LayoutRebuilder -----------------------------------------------------------------

bool LayoutRebuilder::TakesPart(const RectTransform& rect) {
    LayoutElement* le = rect.layoutElement();
    // Ignoring layout hides a rectangle from its parent's group only. RebuildSubtree still
    // collects it, so its own group and fitter keep working.
    return !(le && le->enabled() && le->ignoreLayout());
}

LayoutSizes LayoutRebuilder::SizesOf(const RectTransform& rect, int axis) {
    LayoutSizes s;
    // An enabled group outranks a text on the same object. Its totals are current only after
    // CalculateInput has run for this axis, which the bottom-up order ensures for children.
    if (LayoutGroup* g = rect.layoutGroup(); g && g->enabled()) {
        s = g->totals(static_cast<Axis>(axis));
    } else if (Graphic* gr = rect.graphic(); gr && gr->enabled() && gr->kind() == GraphicKind::Text) {
        auto* text = static_cast<Text*>(gr);
        // The height wraps at the text's current width, so this relies on the horizontal pass
        // having finished.
        s.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    // The element overrides value by value, and a negative number means not set. With a text 120
    // wide, a preferred width of 80 and a minimum of -1, the preferred size becomes 80 and the
    // minimum stays as it was.
    if (LayoutElement* le = rect.layoutElement(); le && le->enabled()) {
        float min = axis == 0 ? le->minWidth() : le->minHeight();
        float pref = axis == 0 ? le->preferredWidth() : le->preferredHeight();
        float flex = axis == 0 ? le->flexibleWidth() : le->flexibleHeight();
        if (min >= 0.0f) s.min = min;
        if (pref >= 0.0f) s.preferred = pref;
        if (flex >= 0.0f) s.flexible = flex;
    }
    // Keeps preferred at or above min, which the interpolation in SetLayout relies on: min 100
    // with preferred 80 gives 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void LayoutRebuilder::RebuildSubtree(RectTransform& root) {
    auto& nodes = Nodes();
    size_t base = nodes.size(); // nested calls (a rebuild from inside a layout) append after ours
    Collect(root.transform(), nodes);
    // The range is held as indices, not iterators, because a nested call may grow the vector and
    // move its storage.
    size_t end = nodes.size();
    // Both steps finish for x before y starts. Swapping the axes would measure wrapped text and
    // flowing grids against old widths.
    for (int axis = 0; axis < 2; ++axis) {
        // Inputs bottom-up: children before their parents.
        for (size_t i = end; i-- > base;)
            if (LayoutGroup* g = nodes[i]->layoutGroup(); g && g->enabled()) g->CalculateInput(axis);
        // Placement top-down: a fitter sizes its own rectangle before its group places children.
        for (size_t i = base; i < end; ++i) {
            if (ContentSizeFitter* f = nodes[i]->sizeFitter(); f && f->enabled()) f->SetLayout(axis);
            if (LayoutGroup* g = nodes[i]->layoutGroup(); g && g->enabled()) g->SetLayout(axis);
        }
    }
    // Drops this call's nodes only, so an outer call still finds its own; the capacity stays for
    // the next pass.
    nodes.resize(base);
}

// --- LayoutGroup -----------------------------------------------------------------------

void LayoutGroup::Awake() {
    auto* r = RectTransform::Require(gameObject());
    if (!r->_layoutGroup) r->_layoutGroup = this;
    RectTransform::MarkLayoutChanged();
}

void LayoutGroup::OnDestroy() {
    if (auto* r = RectTransform::Of(gameObject()); r && r->_layoutGroup == this) r->_layoutGroup = nullptr;
}

// Refills one member list on each call, so a reference from an earlier call on the same group
// shows the new contents.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    _children.clear();
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf() || child->gameObject().IsDestroyed()) continue;
        auto* rt = RectTransform::Of(*child);
        if (rt && LayoutRebuilder::TakesPart(*rt)) _children.push_back(rt);
    }
    return _children;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    float available = rect().rect().size()[axis];
    // Free space goes before the content by the alignment share. With 200 available, padding 10 on
    // both sides and content of 100, the surplus is 80, so centred content starts at 10 + 40 = 50.
    // A negative surplus moves centred or end-aligned content back past the padding.
    float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(_alignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Children are placed from the parent's top-left corner.
    child.SetAnchorsFromLayout({0.0f, 1.0f}, {0.0f, 1.0f});
    // With both anchors on one point the size delta is the size itself. Only this axis is written,
    // so the other axis keeps its value.
    glm::vec2 delta = child.sizeDelta();
    delta[axis] = size;
    child.SetSizeDeltaFromLayout(delta);
    glm::vec2 p = child.anchoredPosition();
    // pos runs right or down from the top-left corner, but y grows upwards, hence the minus signs.
    // The pivot is what gets positioned: pos 10, size 40 and a centred pivot give 30 in x and -30
    // in y.
    p[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchorsFromLayout({0.0f, 1.0f}, {0.0f, 1.0f});
    // Read after the anchors are set, so the position is worked out from the size the child has
    // under them.
    float size = child.rect().size()[axis];
    glm::vec2 p = child.anchoredPosition();
    p[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.SetAnchoredPosition(p);
}

// --- HorizontalOrVerticalLayoutGroup ----------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    LayoutSizes s;
    // A child whose size the group does not control reports its present size as both min and
    // preferred, so the group reserves exactly that much for it.
    if (_control[axis]) {
        s = LayoutRebuilder::SizesOf(child, axis);
    } else {
        s.min = s.preferred = child.rect().size()[axis];
        s.flexible = 0.0f;
    }
    // Expanding gives a child a weight of at least 1; a larger weight of its own is kept.
    if (_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateInput(int axis) {
    float padding = axis == 0 ? _padding.horizontal() : _padding.vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True on the cross axis: x for a vertical group, y for a horizontal one. There the largest
    // child decides the total, while along the main axis the children add up.
    bool alongOther = _vertical != (axis == 1);
    const auto& children = Children();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        if (alongOther) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + _spacing;
            totalPreferred += s.preferred + _spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        // Each child added a spacing, but there is one gap fewer than children. Three children of
        // 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group has nothing
        // to take back.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    float size = rect().rect().size()[axis];
    bool alongOther = _vertical != (axis == 1);
    const auto& children = Children();
    float alignment = AlignmentOnAxis(_alignment, axis);
    if (alongOther) {
        float inner = size - (axis == 0 ? _padding.horizontal() : _padding.vertical());
        for (RectTransform* child : children) {
            LayoutSizes s = ChildSizes(*child, axis);
            // On the cross axis each child gets the inner size, held between its min and its
            // preferred size, or the group's full size when it is flexible. With 180 inside and a
            // preferred size of 100, a rigid child gets 100 and a flexible one 180.
            float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (_control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: a child of 100 in a
                // slot of 180 moves by 40 when centred.
                float offset = (required - child->rect().size()[axis]) * alignment;
                SetChildPositionAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    // These totals come from CalculateInput for the same axis, so it must have run since the
    // children last changed.
    const LayoutSizes& t = totals(static_cast<Axis>(axis));
    float pos = axis == 0 ? _padding.left : _padding.top;
    float flexMultiplier = 0.0f;
    float surplus = size - t.preferred;
    if (surplus > 0.0f) {
        // With no flexible child the whole block is aligned; the padding is subtracted because
        // StartOffset adds it again. Otherwise the surplus is shared by weight: 60 spare over a
        // total weight of 3 is 20 per unit, so a child of weight 2 gains 40.
        if (t.flexible == 0.0f) pos = StartOffset(axis, t.preferred - (axis == 0 ? _padding.horizontal() : _padding.vertical()));
        else flexMultiplier = surplus / t.flexible;
    }
    // Shows how far the group lies between its min and preferred size. Size 150 between 100 and
    // 200 gives 0.5, so a child with min 30 and preferred 70 gets 50. Below the min it is 0 and
    // the children overflow at their min sizes. Equal totals skip the division by zero.
    float minMaxLerp = t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f) : 0.0f;
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
        if (_control[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offset = (childSize - child->rect().size()[axis]) * alignment;
            SetChildPositionAlongAxis(*child, axis, pos + offset);
        }
        pos += childSize + _spacing;
    }
}

// --- GridLayoutGroup --------------------------------------------------------------------

void GridLayoutGroup::CalculateInput(int axis) {
    int n = static_cast<int>(Children().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = _constraintCount;
        } else if (_constraint == Constraint::FixedRowCount) {
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            minColumns = preferredColumns = (n + _constraintCount - 1) / _constraintCount;
        } else {
            // A free grid prefers a roughly square shape, such as 4 columns for 10 children, but
            // can shrink to one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        float p = _padding.horizontal();
        // Every column brings a spacing with it, so the one after the last column is taken off.
        SetTotals(0, p + (_cell.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                  p + (_cell.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f);
        return;
    }
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = (n + _constraintCount - 1) / _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        // The horizontal pass has already fixed this width, so the row count matches the columns
        // that will really fit.
        float width = rect().rect().width;
        // Adding one spacing makes up for the last column having none. Width 320 with cells of 100
        // and spacing 10 gives 330 / 110 = 3 columns, and the 0.001 stops rounding from losing a
        // column on an exact fit.
        int columns = std::max(1, static_cast<int>(std::floor((width - _padding.horizontal() + _spacing.x + 0.001f) /
                                                              (_cell.x + _spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    float v = _padding.vertical() + (_cell.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetTotals(1, v, v, -1.0f);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Both axes are placed in the vertical pass, once the width is known.
    if (axis == 0) return;
    const auto& children = Children();
    int n = static_cast<int>(children.size());
    glm::vec2 size = rect().rect().size();
    int countX = 1, countY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        countX = _constraintCount;
        if (n > countX) countY = (n + countX - 1) / countX;
    } else if (_constraint == Constraint::FixedRowCount) {
        countY = _constraintCount;
        if (n > countY) countX = (n + countY - 1) / countY;
    } else {
        countX = _cell.x + _spacing.x <= 0.0f ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((size.x - _padding.horizontal() + _spacing.x + 0.001f) / (_cell.x + _spacing.x))));
        countY = _cell.y + _spacing.y <= 0.0f ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((size.y - _padding.vertical() + _spacing.y + 0.001f) / (_cell.y + _spacing.y))));
    }
    // Odd corner values mirror the columns, and values of 2 and up mirror the rows.
    int cornerX = static_cast<int>(_corner) % 2, cornerY = static_cast<int>(_corner) / 2;
    int perMain, actualX, actualY;
    // Must come before the clamps below, whose upper bound n would otherwise be less than their
    // lower bound 1.
    if (n == 0) return;
    if (_startAxis == Axis::Horizontal) {
        perMain = countX;
        // Counts the columns really in use, so that alignment works on the filled block: 2
        // children in a grid with room for 3 columns are centred as 2.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    glm::vec2 required(static_cast<float>(actualX) * _cell.x + static_cast<float>(actualX - 1) * _spacing.x,
                       static_cast<float>(actualY) * _cell.y + static_cast<float>(actualY - 1) * _spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        // perMain is how many cells fit along the start axis before the next line begins. Filling
        // rows of 3, child 3 lands at x 0, y 1; mirrored from the right, x becomes 3 - 1 - 0 = 2.
        int x = _startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = _startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        // Children take the cell size in both axes; their own min and preferred sizes are not
        // read.
        SetChildAlongAxis(child, 0, start.x + (_cell.x + _spacing.x) * static_cast<float>(x), _cell.x);
        SetChildAlongAxis(child, 1, start.y + (_cell.y + _spacing.y) * static_cast<float>(y), _cell.y);
    }
}

// --- ContentSizeFitter -------------------------------------------------------------------

void ContentSizeFitter::Awake() {
    auto* r = RectTransform::Require(gameObject());
    // RebuildSubtree reaches a fitter through this slot, so only the first one on an object does
    // any work.
    if (!r->_fitter) r->_fitter = this;
    RectTransform::MarkLayoutChanged();
}

void ContentSizeFitter::OnDestroy() {
    if (auto* r = RectTransform::Of(gameObject()); r && r->_fitter == this) r->_fitter = nullptr;
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = _fit[axis];
    if (mode == FitMode::Unconstrained) return;
    auto* r = RectTransform::Of(gameObject());
    // The content's sizes: a group on this object is measured first in this axis.
    if (LayoutGroup* g = r->layoutGroup(); g && g->enabled()) g->CalculateInput(axis);
    LayoutSizes s = LayoutRebuilder::SizesOf(*r, axis);
    float value = mode == FitMode::MinSize ? s.min : s.preferred;
    // Without a parent rectangle the anchors have nothing to stretch over, so the delta becomes
    // the full size.
    glm::vec2 parentSize = r->parentRect() ? r->parentRect()->rect().size() : glm::vec2(0.0f);
    glm::vec2 delta = r->sizeDelta();
    // The anchors already supply their share of the parent's size, so the delta holds just the
    // rest. For a target of 300 in a parent of 400 with anchors from 0 to 0.5, that is 300 - 200 =
    // 100.
    delta[axis] = value - parentSize[axis] * (r->anchorMax()[axis] - r->anchorMin()[axis]);
    r->SetSizeDeltaFromLayout(delta);
}

} // namespace platform::ui
