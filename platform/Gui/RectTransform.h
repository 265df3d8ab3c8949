#pragma once
// UI rectangles. A RectTransform sits beside its object's Transform and places the
// object inside its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own rectangle), the anchored position (the pivot's offset
// from the anchor reference point) and the size delta (its size minus the anchors'
// span). The Transform's local position stays the one truth for where the object is;
// the rectangle keeps the anchored position when the parent's rectangle, the anchors
// or the pivot change, so stretched layouts follow a resized screen.
//   auto* rt = platform::ui::RectTransform::Require(*go);
//   rt->SetAnchors({0.5f, 1}, {0.5f, 1}); rt->SetSizeDelta({300, 120}); rt->SetAnchoredPosition({0, -40});
#include <cstdint>

#include <glm/glm.hpp>

#include "Scene/GameObject.h"

namespace platform::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class UiEffect;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
public:
    // The rectangle of the object (null when it has none).
    static RectTransform* Of(const Transform& t) { return static_cast<RectTransform*>(t.uiRect()); }
    static RectTransform* Of(GameObject& go) { return Of(go.transform()); }
    // The object's rectangle, added when it has none.
    static RectTransform* Require(GameObject& go);

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 v);

    // Corner offsets from the anchors: min is the lower-left, max the upper-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rectangle in local space (the pivot is the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    void GetLocalCorners(glm::vec3 (&corners)[4]) const;
    // Makes the rectangle `size` long on the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors (0, 0) and (1, 1), offsets zero.
    void StretchToParent();

    // The screen point (pixels, origin bottom-left) in this rectangle's local space.
    // Screen-space canvases map one world unit to one pixel, so no camera is needed.
    glm::vec2 ScreenPointToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return rect().Contains(ScreenPointToLocal(screen)); }

    // The UI components of this object, kept here so the per-frame walks need no search.
    Canvas* canvas() const { return _canvas; }
    CanvasGroup* canvasGroup() const { return _group; }
    Graphic* graphic() const { return _graphic; }
    RectMask2D* rectMask() const { return _mask; }
    UiEffect* effect() const { return _effect; }
    LayoutGroup* layoutGroup() const { return _layoutGroup; }
    ContentSizeFitter* sizeFitter() const { return _fitter; }
    LayoutElement* layoutElement() const { return _layoutElement; }
    RectTransform* parentRect() const;

    // Grows with every change that can move a layout (anchors, pivot, size, texts,
    // layout settings); layout passes compare it.
    static std::uint64_t layoutVersion() { return s_layoutVersion; }
    static void MarkLayoutChanged() { ++s_layoutVersion; }

    // The canvas walk: brings the local position up to date with the parent's rectangle
    // (null: the parent has none) and returns this rectangle, without looking upwards.
    Rect SyncWith(const Rect* parentRect) const;

    // Layout passes size their children without counting it as a change of their own.
    void SetSizeDeltaFromLayout(glm::vec2 v) { _sizeDelta = v; }
    void SetAnchorsFromLayout(glm::vec2 min, glm::vec2 max);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    friend class UiEffect;
    friend class LayoutGroup;
    friend class ContentSizeFitter;
    friend class LayoutElement;

    // The point of the parent's rectangle the anchored position is measured from.
    glm::vec2 AnchorReference() const;
    // Moves the local position so the anchored position survives changes of the
    // parent's rectangle, the anchors or the pivot since the last look.
    void Sync() const;

    glm::vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _sizeDelta{100.0f};
    mutable glm::vec2 _appliedReference{0.0f};
    mutable const Transform* _appliedParent = nullptr;
    mutable bool _synced = false;

    Canvas* _canvas = nullptr;
    CanvasGroup* _group = nullptr;
    Graphic* _graphic = nullptr;
    RectMask2D* _mask = nullptr;
    UiEffect* _effect = nullptr;
    LayoutGroup* _layoutGroup = nullptr;
    ContentSizeFitter* _fitter = nullptr;
    LayoutElement* _layoutElement = nullptr;

    static inline std::uint64_t s_layoutVersion = 0;
};

} // namespace platform::ui
