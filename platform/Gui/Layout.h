#pragma once
// Automatic layout: groups place their children (horizontal, vertical, grid), layout
// elements override the sizes a child asks for, and content size fitters size a
// rectangle to what its content asks. Layouts run in CanvasSystem::Update when
// anything that can move them changed (sizes, anchors, texts, layout settings,
// children added, moved, activated or destroyed), horizontally first (children's
// sizes up, then placement down), then vertically, as wrapped texts need widths
// before heights. ForceRebuildLayoutImmediate runs one subtree at once.
#include <glm/glm.hpp>

#include "Gui/RectTransform.h"

namespace platform::ui {

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// The sizes a rectangle asks of a layout on one axis.
struct LayoutSizes {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
};

// Overrides what a child asks for; a negative value leaves that size to the content.
class LayoutElement final : public Component {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { Set(_ignoreLayout, v); }
    float minWidth() const { return _min.x; }
    float minHeight() const { return _min.y; }
    float preferredWidth() const { return _preferred.x; }
    float preferredHeight() const { return _preferred.y; }
    float flexibleWidth() const { return _flexible.x; }
    float flexibleHeight() const { return _flexible.y; }
    void SetMinWidth(float v) { Set(_min.x, v); }
    void SetMinHeight(float v) { Set(_min.y, v); }
    void SetPreferredWidth(float v) { Set(_preferred.x, v); }
    void SetPreferredHeight(float v) { Set(_preferred.y, v); }
    void SetFlexibleWidth(float v) { Set(_flexible.x, v); }
    void SetFlexibleHeight(float v) { Set(_flexible.y, v); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T> void Set(T& field, T v) {
        if (field != v) RectTransform::MarkLayoutChanged();
        field = v;
    }
    bool _ignoreLayout = false;
    glm::vec2 _min{-1.0f}, _preferred{-1.0f}, _flexible{-1.0f};
};

class LayoutGroup : public Component {
public:
    const Padding& padding() const { return _padding; }
    void SetPadding(const Padding& p) { _padding = p; RectTransform::MarkLayoutChanged(); }
    TextAnchor childAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor a) { _alignment = a; RectTransform::MarkLayoutChanged(); }
    // What the group asks of its own parent, as computed by the last layout pass.
    const LayoutSizes& totals(Axis axis) const { return _totals[static_cast<int>(axis)]; }

    // The layout passes (called by the rebuilder).
    virtual void CalculateInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    RectTransform& rect() const { return *RectTransform::Of(const_cast<GameObject&>(gameObject())); }
    // Children that take part (active, with a rectangle, not ignoring layout); reused buffer.
    const std::vector<RectTransform*>& Children();
    float StartOffset(int axis, float requiredWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos);
    void SetTotals(int axis, float min, float preferred, float flexible) { _totals[axis] = {min, preferred, flexible}; }

    Padding _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;

private:
    LayoutSizes _totals[2];
    std::vector<RectTransform*> _children;
};

// Lines children up along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float v) { _spacing = v; RectTransform::MarkLayoutChanged(); }
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlWidth(bool v) { _control[0] = v; RectTransform::MarkLayoutChanged(); }
    void SetChildControlHeight(bool v) { _control[1] = v; RectTransform::MarkLayoutChanged(); }
    bool childForceExpandWidth() const { return _expand[0]; }
    bool childForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandWidth(bool v) { _expand[0] = v; RectTransform::MarkLayoutChanged(); }
    void SetChildForceExpandHeight(bool v) { _expand[1] = v; RectTransform::MarkLayoutChanged(); }

    void CalculateInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    bool _vertical;
    float _spacing = 0.0f;
    bool _control[2] = {true, true};
    bool _expand[2] = {true, true};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize() const { return _cell; }
    void SetCellSize(glm::vec2 v) { _cell = v; RectTransform::MarkLayoutChanged(); }
    glm::vec2 spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 v) { _spacing = v; RectTransform::MarkLayoutChanged(); }
    Corner startCorner() const { return _corner; }
    void SetStartCorner(Corner c) { _corner = c; RectTransform::MarkLayoutChanged(); }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis a) { _startAxis = a; RectTransform::MarkLayoutChanged(); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; RectTransform::MarkLayoutChanged(); }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; RectTransform::MarkLayoutChanged(); }

    void CalculateInput(int axis) override;
    void SetLayout(int axis) override;

private:
    glm::vec2 _cell{100.0f}, _spacing{0.0f};
    Corner _corner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

// Sizes its own rectangle to the min or preferred size of its content.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode m) { _fit[0] = m; RectTransform::MarkLayoutChanged(); }
    void SetVerticalFit(FitMode m) { _fit[1] = m; RectTransform::MarkLayoutChanged(); }
    void SetLayout(int axis);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class LayoutRebuilder {
public:
    // Runs every layout in the subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { RebuildSubtree(root); }
    // Asks for a layout pass at the next canvas update.
    static void MarkLayoutForRebuild(RectTransform&) { RectTransform::MarkLayoutChanged(); }
    static void RebuildSubtree(RectTransform& root);
    // What a rectangle asks of a layout on an axis (its group, text, layout element).
    static LayoutSizes SizesOf(const RectTransform& rect, int axis);
    // Whether the rectangle takes part in its parent's layout.
    static bool TakesPart(const RectTransform& rect);
};

} // namespace platform::ui
