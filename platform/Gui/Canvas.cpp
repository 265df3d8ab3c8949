/*
 * Turns the transform tree into sorted lists of draw items. Canvases enter a shared registry when
 * they awake; each update sizes the roots to the screen, redoes layouts if a version counter
 * moved, empties the old lists and walks the active roots. The walk carries matrix, alpha and clip
 * downwards and appends an item for each enabled graphic it reaches. Canvases, groups and masks
 * are found through pointers they set on their RectTransform. Sizing and layout must come first,
 * because the walk takes its rectangles and matrices from them.
 */
#include "Gui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Display/Screen.h"
#include "Gui/Graphic.h"
#include "Gui/Layout.h"

namespace platform::ui {
namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

struct Registry {
    std::vector<Canvas*> all;
    std::vector<Canvas*> order;
    // Starts at a value the counters do not reach in practice, so the first update runs the
    // layouts.
    std::uint64_t layoutSeen = ~0ull;
    std::uint64_t structureSeen = ~0ull;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// parent * translate * rotate * scale, with a short way for the usual unrotated case.
glm::mat4 Compose(const glm::mat4& parent, const Transform& t) {
    const glm::vec3 p = t.localPosition(), s = t.localScale();
    const glm::quat q = t.localRotation();
    // Zero x, y and z mean no rotation, so the parent's columns are only scaled. Under a parent at
    // x = 10 with scale 2, a child at x = 3 lands at 2 * 3 + 10 = 16.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        glm::mat4 m;
        m[0] = parent[0] * s.x;
        m[1] = parent[1] * s.y;
        m[2] = parent[2] * s.z;
        m[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
        return m;
    }
    glm::mat4 local = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q);
    return parent * glm::scale(local, s);
}

Rect WorldBounds(const glm::mat4& m, const Rect& r) {
    if (m[0][1] == 0.0f && m[1][0] == 0.0f) {
        // No rotation in the plane: two corners give the bounds.
        glm::vec2 a(m[0][0] * r.x + m[3][0], m[1][1] * r.y + m[3][1]);
        glm::vec2 b(m[0][0] * (r.x + r.width) + m[3][0], m[1][1] * (r.y + r.height) + m[3][1]);
        // A negative scale swaps the corners: x from 0 to 10 at scale -1 gives 0 and -10, and
        // min/max restore a positive width.
        glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (glm::vec2 c : corners) {
        glm::vec2 w(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min());
    glm::vec2 hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give size 0, not a negative one: 0..10 and 20..30 give lo 20, hi
    // 10, width 0.
    return Rect{lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// Passed by value, so what one child changes does not reach its siblings. Under an inline nested
// canvas the two pointers differ: items go into the list of `canvas` but name `nearest` as theirs.
struct WalkState {
    Canvas* canvas;     // the canvas whose list receives the items
    Canvas* nearest;    // the nearest canvas above (for nested canvases' parents)
    glm::mat4 matrix;
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
    bool hasParentRect; // the parent has a rectangle: parentRect
    Rect parentRect;
};

// With isRoot set, the state's matrix already includes this transform, so it is not composed
// again, and a canvas found here does not start another list.
void Walk(Transform& t, WalkState state, bool isRoot) {
    GameObject& go = t.gameObject();
    // An inactive object ends the walk for its whole subtree.
    if (!go.activeSelf() || go.IsDestroyed()) return;
    RectTransform* rt = RectTransform::Of(t);
    Rect rect;
    // brings the local position up to date with the parent's rectangle before the matrix
    if (rt) rect = rt->SyncWith(state.hasParentRect ? &state.parentRect : nullptr);
    if (!isRoot) state.matrix = Compose(state.matrix, t);
    // Kept for an overriding canvas, which is walked a second time: its rectangle must again be
    // worked out from its parent's, not from its own.
    const bool hadParentRect = state.hasParentRect;
    const Rect parentRect = state.parentRect;
    // A transform without a rectangle breaks the chain: its children are synced with no parent
    // rectangle.
    state.hasParentRect = rt != nullptr;
    state.parentRect = rect;
    if (rt) {
        if (Canvas* c = rt->canvas(); c && !isRoot) {
            // A disabled nested canvas hides everything below it, while a disabled graphic further
            // down skips only itself.
            if (!c->enabled()) return;
            if (c->overrideSorting()) {
                WalkState own = state;
                own.canvas = c;
                own.nearest = c;
                own.hasParentRect = hadParentRect;
                own.parentRect = parentRect;
                // Canvases enter in hierarchy order, which the stable sort in CanvasSystem::Update
                // keeps for equal layers and orders.
                R().order.push_back(c);
                // the canvas's own list starts here; nested overriding canvases keep their parents' clip
                Walk(t, own, true);
                return;
            }
            state.nearest = c;
        }
        // Groups and masks come before the graphic, so they also affect one on the same object. An
        // overriding canvas has returned above, so its group counts once. Alphas multiply: 0.5
        // under 0.5 gives 0.25, or 0.5 if parents are ignored.
        if (CanvasGroup* g = rt->canvasGroup(); g && g->enabled()) {
            state.alpha = (g->ignoreParentGroups() ? 1.0f : state.alpha) * g->alpha();
            state.blocks = (g->ignoreParentGroups() ? true : state.blocks) && g->blocksRaycasts();
        }
        if (RectMask2D* m = rt->rectMask(); m && m->enabled()) {
            Rect world = WorldBounds(state.matrix, rect);
            state.clip = state.clipped ? Intersect(state.clip, world) : world;
            state.clipped = true;
        }
        if (Graphic* g = rt->graphic(); g && g->enabled()) {
            DrawItem item;
            item.graphic = g;
            item.localToWorld = state.matrix;
            item.rect = rect;
            item.color = g->color();
            item.color.a *= state.alpha;
            item.grey = rt->effect() ? rt->effect()->strength() : 0.0f;
            item.clipped = state.clipped;
            item.clipRect = state.clip;
            item.raycastable = g->raycastTarget() && state.blocks;
            // The size before the push is the item's index, so the first graphic gets depth 0.
            item.depth = static_cast<int>(state.canvas->MutableItems().size());
            item.canvas = state.nearest;
            item.worldBounds = WorldBounds(state.matrix, item.rect);
            state.canvas->MutableItems().push_back(item);
        }
    }
    for (Transform* child : t.children()) Walk(*child, state, false);
}

// Looks only at whether a canvas exists above; a disabled one still makes this canvas nested.
bool RootOf(const Canvas& c) {
    for (const Transform* p = c.transform().parent(); p; p = p->parent())
        if (auto* rt = RectTransform::Of(*p); rt && rt->canvas()) return false;
    return true;
}

} // namespace

// --- SortingLayers ---------------------------------------------------------------

void SortingLayers::Define(const std::vector<std::string>& names) {
    auto& list = LayerNames();
    list.assign(1, "Default");
    // Repeats are dropped, as positions are the sort values: "Hud", "Hud", "Top" gives Default 0,
    // Hud 1, Top 2.
    for (const auto& n : names)
        if (n != "Default" && std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
    // Canvases cache their layer's position, which the new list may shift. A name now missing
    // sorts as 0 but is kept, so a later Define can find it again.
    for (Canvas* c : R().all) c->SetSortingLayerName(c->sortingLayerName());
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::ValueOf(const std::string& name) {
    const auto& list = LayerNames();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

bool SortingLayers::Exists(const std::string& name) {
    const auto& list = LayerNames();
    return std::find(list.begin(), list.end(), name) != list.end();
}

// --- Canvas ----------------------------------------------------------------------------

void Canvas::Awake() {
    _rect = RectTransform::Require(gameObject());
    // The first canvas on an object keeps the slot; OnDestroy clears it only if it is still this
    // canvas's.
    if (!_rect->_canvas) _rect->_canvas = this;
    CanvasSystem::Register(this);
    // A new root covers the screen at once, so what is placed under it lands where meant.
    if (isRootCanvas()) CoverScreen();
}

void Canvas::OnDestroy() {
    if (_rect && _rect->_canvas == this) _rect->_canvas = nullptr;
    CanvasSystem::Unregister(this);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? _scaleFactor : root->_scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // A zero or negative scale would collapse the interface; keep a tiny positive one.
    _scaleFactor = value > 0.0001f ? value : 0.0001f;
    if (_rect && isRootCanvas()) CoverScreen();
}

void Canvas::SetSortingLayerName(std::string name) {
    // The value is looked up before the name is moved from.
    _sortingLayerValue = SortingLayers::ValueOf(name);
    _sortingLayerName = std::move(name);
}

void Canvas::CoverScreen() {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    {
        RectTransform& rt = *_rect;
        float scale = _scaleFactor;
        // At scale 2 a 540 x 960 screen gives a size of 270 x 480, which the local scale brings
        // back to 540 x 960. With the pivot in the middle and the position at (270, 480), the
        // lower left corner falls on the world origin.
        glm::vec2 size = screen / scale;
        // This runs for each root in every update, so values that already fit are not written
        // again.
        if (rt.sizeDelta() != size || rt.anchorMin() != glm::vec2(0.0f) || rt.anchorMax() != glm::vec2(0.0f)) {
            rt.SetAnchorsFromLayout({0.0f, 0.0f}, {0.0f, 0.0f});
            rt.SetSizeDelta(size);
        }
        if (rt.pivot() != glm::vec2(0.5f)) rt.SetPivot(glm::vec2(0.5f));
        Transform& t = transform();
        t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        t.SetLocalScale({scale, scale, scale});
    }
}

bool Canvas::isRootCanvas() const { return RootOf(*this); }

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Does not stop at the first canvas found, so the topmost one wins.
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (auto* rt = RectTransform::Of(*p); rt && rt->canvas()) root = rt->canvas();
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->_overrideSorting) {
        const Canvas* up = nullptr;
        // Finds a canvas for certain: the loop runs only for a non-root canvas, which by the same
        // test has one above it.
        for (const Transform* p = c->transform().parent(); p && !up; p = p->parent())
            if (auto* rt = RectTransform::Of(*p); rt && rt->canvas()) up = rt->canvas();
        c = up;
    }
    return c;
}

// --- CanvasGroup -----------------------------------------------------------------------

void CanvasGroup::Awake() {
    auto* rect = RectTransform::Require(gameObject());
    if (!rect->_group) rect->_group = this;
}

void CanvasGroup::OnDestroy() {
    if (auto* rect = RectTransform::Of(gameObject()); rect && rect->_group == this) rect->_group = nullptr;
}

void CanvasGroup::SetAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        auto* rt = RectTransform::Of(*t);
        CanvasGroup* g = rt ? rt->canvasGroup() : nullptr;
        // A disabled group has no say: it neither forbids interaction nor stops the climb.
        if (!g || !g->enabled()) continue;
        if (!g->interactable()) return false;
        // Checked after the group's own flag, so a group that ignores its parents can still forbid
        // interaction itself.
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

// --- RectMask2D ------------------------------------------------------------------------

void RectMask2D::Awake() {
    auto* rect = RectTransform::Require(gameObject());
    if (!rect->_mask) rect->_mask = this;
}

void RectMask2D::OnDestroy() {
    if (auto* rect = RectTransform::Of(gameObject()); rect && rect->_mask == this) rect->_mask = nullptr;
}

// Gives this mask's rectangle alone; the intersection with outer masks is made in Walk.
Rect RectMask2D::WorldRect() const {
    auto* rt = RectTransform::Of(gameObject());
    return WorldBounds(transform().localToWorldMatrix(), rt->rect());
}

// --- CanvasSystem ------------------------------------------------------------------------

void CanvasSystem::Register(Canvas* canvas) { R().all.push_back(canvas); }

void CanvasSystem::Unregister(Canvas* canvas) {
    auto& r = R();
    r.all.erase(std::remove(r.all.begin(), r.all.end(), canvas), r.all.end());
    // Also taken out of the draw order, which would otherwise hold a dead pointer until the next
    // update.
    r.order.erase(std::remove(r.order.begin(), r.order.end(), canvas), r.order.end());
}

std::span<Canvas* const> CanvasSystem::AllCanvases() { return R().all; }
std::span<Canvas* const> CanvasSystem::DrawOrder() { return R().order; }

void CanvasSystem::Update() {
    auto& r = R();
    // Root canvases cover the screen at their scale.
    for (Canvas* c : r.all)
        if (c->isRootCanvas()) c->CoverScreen();
    // Layouts, only when something that can move them changed.
    if (r.layoutSeen != RectTransform::layoutVersion() || r.structureSeen != Transform::structureVersion()) {
        for (Canvas* c : r.all)
            if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) LayoutRebuilder::RebuildSubtree(c->rectTransform());
        // Read after the rebuild, so changes the layouts themselves make do not set off another
        // rebuild in the next update.
        r.layoutSeen = RectTransform::layoutVersion();
        r.structureSeen = Transform::structureVersion();
    }
    // Draw lists.
    r.order.clear();
    // All lists are emptied before the first walk, because walking a root also fills the lists of
    // overriding canvases below it.
    for (Canvas* c : r.all) c->_items.clear();
    for (Canvas* c : r.all) {
        // Nested canvases are skipped here and reached through their root's walk, so a disabled or
        // inactive root hides them too.
        if (!c->isRootCanvas() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        r.order.push_back(c);
        // A root canvas may still sit under a plain rectangle, which then serves as its parent in
        // the walk.
        RectTransform* above = c->rectTransform().parentRect();
        Rect aboveRect = above ? above->rect() : Rect{};
        WalkState state{c, c, c->transform().localToWorldMatrix(), 1.0f, true, false, Rect{}, above != nullptr, aboveRect};
        Walk(c->transform(), state, true);
    }
    // Insertion sort: stable, in place (no buffer), and the list is short.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
        return a->sortingOrder() < b->sortingOrder();
    };
    // Each canvas moves forward only past those it must strictly precede: orders 0, 5, 3 in one
    // layer become 0, 3, 5, and equal ones stay as they were.
    for (size_t i = 1; i < r.order.size(); ++i)
        for (size_t j = i; j > 0 && before(r.order[j], r.order[j - 1]); --j) std::swap(r.order[j], r.order[j - 1]);
}

} // namespace platform::ui
