/*
 * Sizes the interface to the screen and keeps small pieces of interface state. GameCanvasScaler
 * sets its canvas's scale factor each frame, while UiManager looks up the two root canvases once
 * and converts between screen pixels, world points and canvas units. UiMaterialManager swaps
 * materials over a whole object tree through Walk. UnlockUiManager keeps a set of unlocked tags,
 * filled in bulk and then tag by tag.
 */
#include "AppSystems/Ui/UiManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Display/Screen.h"
#include "Scene/GameObject.h"
#include "Render/World/Material.h"

namespace AppSystems {
namespace {

platform::ui::Canvas* FindCanvas(const char* name) {
    auto go = platform::GameObject::Find(name);
    return go ? go->GetComponent<platform::ui::Canvas>() : nullptr;
}

// Visits a parent before its children. With activeOnly an inactive object ends the descent, so its
// whole subtree is passed over, active children included.
void Walk(platform::Transform& root, bool activeOnly, const std::function<void(platform::ui::Graphic&)>& visit) {
    if (activeOnly && !root.gameObject().activeSelf()) return;
    for (auto* graphic : root.gameObject().GetComponents<platform::ui::Graphic>()) visit(*graphic);
    for (platform::Transform* child : root.children()) Walk(*child, activeOnly, visit);
}

} // namespace

void GameCanvasScaler::Awake() {
    _canvas = gameObject().GetComponent<platform::ui::Canvas>();
    Handle();
}

void GameCanvasScaler::OnDestroy() {
    if (!_canvas) return;
    _canvas->SetScaleFactor(1.0f);
    _canvas->SetReferencePixelsPerUnit(100.0f);
}

float GameCanvasScaler::Scale() const {
    // The smaller ratio lets the whole reference area fit: with the default 1920 x 1080, a 1080 x
    // 1920 screen gives min(0.5625, 1.78) = 0.5625.
    return std::min(static_cast<float>(platform::Screen::width()) / _referenceResolution.x,
                    static_cast<float>(platform::Screen::height()) / _referenceResolution.y);
}

void GameCanvasScaler::Handle() {
    if (!_canvas || !_canvas->isRootCanvas()) return;
    _canvas->SetScaleFactor(Scale());
    _canvas->SetReferencePixelsPerUnit(static_cast<float>(_referencePixelsPerUnit));
}

void GameCanvasScaler::SetReferencePixelsPerUnit(float value) {
    if (_canvas) _canvas->SetReferencePixelsPerUnit(value);
}

void GameCanvasScaler::SetScaleFactor(float value) {
    if (_canvas) _canvas->SetScaleFactor(value);
}

// The scene objects must exist by now: nothing looks them up again, and the methods that need a
// canvas do nothing or return null without it.
UiManager::UiManager() : _mainCanvas(FindCanvas("Canvas")), _effectsCanvas(FindCanvas("CanvasEffects")) {}

float UiManager::Scale() {
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // 0.5625 is 1620 / 2880. Using the height on wider screens and the width otherwise picks the
    // larger factor: 1080 x 1920 gives 1620 / 1080 = 1.5, and 1440 x 1920 gives 2880 / 1920 = 1.5.
    return width / height > 0.5625f ? 2880.0f / height : 1620.0f / width;
}

float UiManager::ScreenRatio() {
    return static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
}

float UiManager::MultitouchMultiplier() {
    const float dpi = platform::Screen::reportedDpi();
    return dpi > 0.0f ? 300.0f / dpi : 1.0f;
}

GameCanvasScaler* UiManager::Scaler() const {
    return _mainCanvas ? _mainCanvas->gameObject().GetComponent<GameCanvasScaler>() : nullptr;
}

void UiManager::SetEffectsCanvasActive(bool active) {
    if (_effectsCanvas) _effectsCanvas->gameObject().SetActive(active);
}

glm::vec2 UiManager::ScreenToRect(const platform::ui::RectTransform& target, glm::vec2 screenPoint) {
    return target.ScreenPointToLocal(screenPoint);
}

glm::vec2 UiManager::WorldPointToCanvas(const platform::Camera& camera, glm::vec3 world, const platform::ui::RectTransform& target) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return ScreenToRect(target, {screen.x, screen.y});
}

glm::vec2 UiManager::WorldPointToCanvasRestricted(const platform::Camera& camera, glm::vec3 world,
                                                  const platform::ui::RectTransform& target) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // Clamped in screen pixels, before the conversion, so a point off the screen lands on its
    // edge: x = -40 becomes 0.
    const glm::vec2 clamped{std::clamp(screen.x, 0.0f, static_cast<float>(platform::Screen::width())),
                            std::clamp(screen.y, 0.0f, static_cast<float>(platform::Screen::height()))};
    return ScreenToRect(target, clamped);
}

void UiManager::ScaleToHeight(platform::ui::RectTransform& rect, float height) {
    const glm::vec2 size = rect.rect().size();
    // A rectangle without height has no aspect ratio to keep, and the division below needs a
    // nonzero height.
    if (size.y == 0.0f) return;
    // Uses the size read before either change: 200 x 100 scaled to height 50 becomes 100 x 50.
    rect.SetSizeWithCurrentAnchors(platform::ui::Axis::Horizontal, size.x * height / size.y);
    rect.SetSizeWithCurrentAnchors(platform::ui::Axis::Vertical, height);
}

void UiManager::ScaleToScreenHeight(platform::ui::RectTransform& rect) const {
    if (_mainCanvas) ScaleToHeight(rect, _mainCanvas->rectTransform().rect().size().y);
}

glm::ivec2 UiManager::GetPixelSize(glm::vec2 size) { return GetPixelSize(size, Scale()); }

glm::ivec2 UiManager::GetPixelSize(glm::vec2 size, float scale) {
    // nearbyint rounds halves to even in the default rounding mode.
    return {static_cast<int>(std::nearbyint(size.x / scale)), static_cast<int>(std::nearbyint(size.y / scale))};
}

Core::Client::Routine UiMaterialManager::InitMaterials() {
    GrayscaleBlue = _resources->LoadResourcePreloaded<platform::Material>("Saturated");
    GrayscaleGray = _resources->LoadResourcePreloaded<platform::Material>("SaturatedGray");
    co_yield nullptr;
}

void UiMaterialManager::SetMaterialRecursively(platform::Transform& root, const std::shared_ptr<platform::Material>& material,
                                               const std::vector<const platform::ui::Graphic*>* skip) {
    Walk(root, true, [&](platform::ui::Graphic& g) {
        if (!g.enabled()) return;
        if (skip && std::find(skip->begin(), skip->end(), &g) != skip->end()) return;
        g.SetMaterial(material);
    });
}

void UiMaterialManager::SetGrayscaleRecursively(platform::Transform& root, const std::vector<const platform::ui::Graphic*>* skip) const {
    // Before the materials are loaded there is nothing to grey with.
    if (GrayscaleGray) SetMaterialRecursively(root, GrayscaleGray, skip);
}

void UiMaterialManager::SetGrayscaleRecursively(const std::vector<platform::Transform*>& roots) const {
    for (platform::Transform* root : roots) SetGrayscaleRecursively(*root);
}

void UiMaterialManager::UnsetMaterialRecursively(platform::Transform& root) {
    // Inactive objects are walked too, so a control hidden after it was greyed does not come back
    // grey.
    Walk(root, false, [](platform::ui::Graphic& g) {
        if (!g.isTextSubMesh()) g.SetMaterial(nullptr);
    });
}

void UiMaterialManager::UnsetMaterialRecursively(const std::vector<platform::Transform*>& roots) {
    for (platform::Transform* root : roots) UnsetMaterialRecursively(*root);
}

void UnlockUiManager::HandleTutorialInitialized(std::set<Definitions::Enums::LockedUiTags> unlockedTags) {
    // Replaces the set, so tags unlocked before this call are lost unless they are passed in; no
    // event is raised.
    _unlockedUiTags = std::move(unlockedTags);
    _initialized = true;
}

void UnlockUiManager::HandleUnlockUiTutorialStep(Definitions::Enums::LockedUiTags tag) {
    // Inserted before the event, so listeners that call CheckIsUiUnlocked already see the tag; a
    // tag already in the set raises the event again.
    _unlockedUiTags.insert(tag);
    OnUIUnlocked.Invoke(tag);
}

bool UnlockUiManager::CheckIsUiUnlocked(Definitions::Enums::LockedUiTags tag) const { return _unlockedUiTags.count(tag) != 0; }

void UnlockUiManager::Uninit() {
    OnUIUnlocked.Clear();
    _unlockedUiTags.clear();
}

} // namespace AppSystems
