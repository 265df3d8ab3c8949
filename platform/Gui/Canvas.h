#pragma once
// Canvases: the roots under which UI graphics are drawn and hit.
// - A root canvas (no canvas above it) covers the screen: its rectangle is the screen
//   size divided by its scale factor and it maps one world unit to one screen pixel
//   (origin bottom-left), shown through the UI camera over the world.
// - A nested canvas draws inline in its parent's order unless it overrides sorting;
//   then it is drawn (and hit) by its own sorting layer and order like a root.
// - Sorting layers are named; a later layer draws above an earlier one.
// - Within a canvas, graphics draw in hierarchy order (parent first, then children in
//   sibling order): that index is a graphic's depth.
// CanvasSystem::Update (once a frame, after the components' Update) lays out what
// changed and rebuilds each drawing canvas's list of draw items without allocating
// once the lists have grown; the renderer walks CanvasSystem::DrawOrder().
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Gui/RectTransform.h"

namespace platform {
class Camera;
}

namespace platform::ui {

// The project's sorting layers, by name, in draw order. "Default" is always first.
class SortingLayers {
public:
    // Replaces the layers after "Default" (the game names its UI layers here).
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
    // The draw position of a layer; an unknown name sorts as "Default" (0).
    static int ValueOf(const std::string& name);
    static bool Exists(const std::string& name);
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Graphic;
class Canvas;

// One graphic as the renderer draws it this frame.
struct DrawItem {
    const Graphic* graphic = nullptr;
    glm::mat4 localToWorld{1.0f}; // the graphic's transform (world = screen pixels)
    Rect rect;                    // its rectangle in local space
    glm::vec4 color{1.0f};        // the graphic's colour, alpha times its canvas groups'
    float grey = 0.0f;            // strength of the grey effect, 0 off .. 1 fully grey
    bool clipped = false;         // clipRect applies (a rect mask above it)
    Rect clipRect;                // world-space clip rectangle, when clipped
    bool raycastable = false;     // a raycast target whose canvas groups let rays through
    int depth = 0;                // index in its canvas's draw order
    const Canvas* canvas = nullptr; // the nearest canvas above the graphic
    Rect worldBounds;             // world-space bounds of its rectangle
};

class Canvas final : public Component {
public:
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera the canvas is shown through (the "UICamera"); screen-space canvases
    // map one unit to one pixel whatever it is.
    Camera* worldCamera() const { return _camera; }
    void SetWorldCamera(Camera* camera) { _camera = camera; }

    // Root canvases scale their content by this (a nested canvas takes its root's).
    float scaleFactor() const;
    void SetScaleFactor(float value);
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return _sortingLayerValue; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws by: itself when root or overriding,
    // else its parent canvas's.
    const Canvas* sortingCanvas() const;
    // Root canvases and nested ones that override sorting draw lists of their own.
    bool drawsOnItsOwn() const { return isRootCanvas() || _overrideSorting; }

    // This frame's items in draw order (empty for inline canvases).
    std::span<const DrawItem> drawItems() const { return _items; }
    // The list as CanvasSystem builds it.
    std::vector<DrawItem>& MutableItems() { return _items; }
    RectTransform& rectTransform() const { return *_rect; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class CanvasSystem;
    void CoverScreen();
    RectTransform* _rect = nullptr;
    RenderMode _renderMode = RenderMode::ScreenSpaceCamera;
    Camera* _camera = nullptr;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    bool _overrideSorting = false;
    std::string _sortingLayerName = "Default";
    int _sortingLayerValue = 0;
    int _sortingOrder = 0;
    std::vector<DrawItem> _items;
};

// Fades, disables or makes click-through a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // Whether the groups above the object (itself included) allow interaction.
    static bool AllowsInteraction(const GameObject& go);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// Clips the graphics below it (and the rays that reach them) to its rectangle, as
// scroll views need. Masks nest: the clip is the intersection.
class RectMask2D final : public Component {
public:
    Rect WorldRect() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class CanvasSystem {
public:
    // Lays out what changed and rebuilds the draw lists (the frame loop calls it after
    // the components' Update; tests may call it after changing things).
    static void Update();
    // Drawing canvases in draw order: by sorting layer, then sorting order, then
    // hierarchy order. Valid after Update.
    static std::span<Canvas* const> DrawOrder();
    // Layout and draw lists now (e.g. before measuring a freshly built view).
    static void ForceUpdateCanvases() { Update(); }
    // All live canvases (roots and nested), in creation order.
    static std::span<Canvas* const> AllCanvases();

private:
    friend class Canvas;
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
};

} // namespace platform::ui
