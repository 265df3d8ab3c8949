/*
 * Keeps a UI object's local position in step with its parent's rectangle. Anchors and pivot pick a
 * reference point inside that rectangle; SyncWith compares it with the one last applied and moves
 * the Transform by the difference. The anchored position is not stored but measured as local
 * position minus _appliedReference, so code that reads or writes it calls Sync first. Sizes need
 * no such state: rect() derives them on demand from the chain of parents.
 */
#include "Gui/RectTransform.h"

namespace platform::ui {

RectTransform* RectTransform::Require(GameObject& go) {
    if (auto* rt = Of(go)) return rt;
    return go.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // The first rectangle registered on the Transform stays; OnDestroy clears the slot only if it
    // holds this one.
    if (transform().uiRect() == nullptr) transform().SetUiRect(this);
    Sync();
    MarkLayoutChanged();
}

void RectTransform::OnDestroy() {
    if (transform().uiRect() == this) transform().SetUiRect(nullptr);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? Of(*p) : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect parent = parentRect() ? parentRect()->rect() : Rect{};
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Sync() const {
    RectTransform* parent = parentRect();
    if (parent) {
        Rect r = parent->rect();
        SyncWith(&r);
    } else {
        SyncWith(nullptr);
    }
}

Rect RectTransform::SyncWith(const Rect* parentRect) const {
    Transform& t = transform();
    const Transform* parent = t.parent();
    glm::vec2 parentMin = parentRect ? parentRect->min() : glm::vec2(0.0f);
    glm::vec2 parentSize = parentRect ? parentRect->size() : glm::vec2(0.0f);
    // With a centred 800x600 parent, min is (-400, -300); anchors both at (0.5, 1) give the
    // reference (0, 300), so an anchored position of (0, -40) is local (0, 260). Without a parent
    // rectangle the reference is (0, 0) and both positions are equal.
    glm::vec2 reference = parentMin + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    if (!_synced) {
        // A new rectangle keeps the object's local position as its anchored position.
        _synced = true;
        glm::vec3 p = t.localPosition();
        t.SetLocalPosition({p.x + reference.x, p.y + reference.y, p.z});
    } else if (parent == _appliedParent && reference != _appliedReference) {
        glm::vec3 p = t.localPosition();
        // If that parent grows to a height of 1000, the reference moves from y 300 to 500 and the
        // object goes up by 200, still 40 below the top edge.
        glm::vec2 shift = reference - _appliedReference;
        t.SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
    // After a change of parent the transform already holds the right local position
    // (world position kept, or set by the caller): measure from the new reference.
    _appliedParent = parent;
    _appliedReference = reference;
    // Anchors 0 to 1 in an 800 wide parent with a size delta of -20 give a width of 780.
    glm::vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Settles a pending change of parent under the old anchors. Otherwise the Sync below would
    // meet the new parent first, take the local position as it is and lose the shift the new
    // anchors call for. The other anchor and pivot setters do the same.
    Sync();
    _anchorMin = v;
    Sync();
    MarkLayoutChanged();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Sync();
    _anchorMax = v;
    Sync();
    MarkLayoutChanged();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
    MarkLayoutChanged();
}

void RectTransform::SetAnchorsFromLayout(glm::vec2 min, glm::vec2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    _pivot = v;
    Sync();
    MarkLayoutChanged();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    // An equal value must not raise the layout version, or it would cause a needless layout pass.
    // No Sync is needed, as the reference does not depend on the size delta.
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    MarkLayoutChanged();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    glm::vec3 p = transform().localPosition();
    return glm::vec2(p.x, p.y) - _appliedReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Sync();
    glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({v.x + _appliedReference.x, v.y + _appliedReference.y, p.z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    glm::vec2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
    SetAnchoredPosition({v.x, v.y});
    glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, v.z});
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size delta
    // 100 and position 0, offsetMin is -50; setting -30 gives offset 20, size delta 80 and
    // position 10, so offsetMax stays 50.
    glm::vec2 offset = v - offsetMin();
    glm::vec2 position = anchoredPosition();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(position + offset * (glm::vec2(1.0f) - _pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    glm::vec2 position = anchoredPosition();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(position + offset * _pivot);
}

Rect RectTransform::rect() const {
    // Recurses through the parent rectangles up to the first object without one, so the cost grows
    // with depth.
    glm::vec2 parentSize = parentRect() ? parentRect()->rect().size() : glm::vec2(0.0f);
    glm::vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(glm::vec3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.y + r.height, 0.0f};
    corners[2] = {r.x + r.width, r.y + r.height, 0.0f};
    corners[3] = {r.x + r.width, r.y, 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    // The matrix is built from the local position, which must first follow the parent's current
    // rectangle.
    Sync();
    GetLocalCorners(corners);
    glm::mat4 m = transform().localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    auto i = static_cast<int>(axis);
    glm::vec2 parentSize = parentRect() ? parentRect()->rect().size() : glm::vec2(0.0f);
    glm::vec2 delta = _sizeDelta;
    // For a size of 300 in an 800 wide parent with anchors 0.25 to 0.75, the anchors span 400 and
    // the delta becomes -100.
    delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 screen) const {
    Sync();
    glm::mat4 inverse = glm::inverse(transform().localToWorldMatrix());
    glm::vec4 local = inverse * glm::vec4(screen, 0.0f, 1.0f);
    return {local.x, local.y};
}

} // namespace platform::ui
