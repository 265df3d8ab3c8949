#pragma once
// Small services of the interface: the two root canvases and screen/canvas conversions
// (UiManager), the grey material of disabled controls (UiMaterialManager), the lobby
// controls the tutorial has unlocked (UnlockUiManager), and the root canvas's scaler.
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Definitions/Enums/Enums.h"
#include "Scene/Camera.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"

namespace AppSystems {

// Scales its root canvas to the screen every frame.
class GameCanvasScaler : public platform::Component {
public:
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(float width, float height) { _referenceResolution = {width, height}; }
    void SetReferencePixelsPerUnit(float value);
    void SetScaleFactor(float value);
    // min(screen width / reference width, screen height / reference height).
    float Scale() const;
    void Handle();

protected:
    void Awake() override;
    void Update() override { Handle(); }
    void OnDestroy() override;

private:
    glm::vec2 _referenceResolution{1920.0f, 1080.0f};
    int _referencePixelsPerUnit = 100;
    platform::ui::Canvas* _canvas = nullptr;
};

class UiManager : public Core::Client::BaseManager {
public:
    // Finds the scene objects "Canvas" and "CanvasEffects".
    UiManager();

    // Canvas units per screen pixel for a 1620 x 2880 portrait reference.
    static float Scale();
    static float ScreenRatio();
    // 300 / dpi; an unknown density (0) counts as 300, so the multiplier is 1.
    static float MultitouchMultiplier();
    GameCanvasScaler* Scaler() const;
    platform::ui::Canvas* EffectsCanvas() const { return _effectsCanvas; }
    platform::ui::Canvas* MainCanvas() const { return _mainCanvas; }
    void SetEffectsCanvasActive(bool active);
    static glm::vec2 ScreenToRect(const platform::ui::RectTransform& target, glm::vec2 screenPoint);
    static glm::vec2 WorldPointToCanvas(const platform::Camera& camera, glm::vec3 world, const platform::ui::RectTransform& target);
    static glm::vec2 WorldPointToCanvasRestricted(const platform::Camera& camera, glm::vec3 world,
                                                  const platform::ui::RectTransform& target);
    static void ScaleToHeight(platform::ui::RectTransform& rect, float height);
    void ScaleToScreenHeight(platform::ui::RectTransform& rect) const;
    // Each component divided by Scale and rounded to the nearest integer, halves to even.
    static glm::ivec2 GetPixelSize(glm::vec2 size);
    static glm::ivec2 GetPixelSize(glm::vec2 size, float scale);

protected:
    void Init() override {}
    void Uninit() override {}

private:
    platform::ui::Canvas* _mainCanvas = nullptr;
    platform::ui::Canvas* _effectsCanvas = nullptr;
};

class UiMaterialManager : public Core::Client::BaseManager {
public:
    explicit UiMaterialManager(Core::Client::ResourceManager* resources) : _resources(resources) {}

    std::shared_ptr<platform::Material> GrayscaleBlue;
    std::shared_ptr<platform::Material> GrayscaleGray;

    // Takes the preloaded materials "Saturated" and "SaturatedGray".
    void InitMaterials();
    // Every active graphic below the root (the root included) not in the skip list.
    static void SetMaterialRecursively(platform::Transform& root, const std::shared_ptr<platform::Material>& material,
                                       const std::vector<const platform::ui::Graphic*>* skip = nullptr);
    void SetGrayscaleRecursively(platform::Transform& root, const std::vector<const platform::ui::Graphic*>* skip = nullptr) const;
    void SetGrayscaleRecursively(const std::vector<platform::Transform*>& roots) const;
    // Every graphic, inactive ones too, gets its default material back, except the
    // sub-meshes of texts.
    static void UnsetMaterialRecursively(platform::Transform& root);
    static void UnsetMaterialRecursively(const std::vector<platform::Transform*>& roots);

protected:
    void Init() override {}
    void Uninit() override {}

private:
    Core::Client::ResourceManager* _resources;
};

class UnlockUiManager : public Core::Client::BaseManager {
public:
    Core::Client::GameEvent<Definitions::Enums::LockedUiTags> OnUIUnlocked;

    // At game load: the tags of every tutorial line that has finished.
    void HandleTutorialInitialized(std::set<Definitions::Enums::LockedUiTags> unlockedTags);
    void HandleUnlockUiTutorialStep(Definitions::Enums::LockedUiTags tag);
    bool CheckIsUiUnlocked(Definitions::Enums::LockedUiTags tag) const;
    bool IsInitialized() const { return _initialized; }

protected:
    void Init() override {}
    void Uninit() override;

private:
    std::set<Definitions::Enums::LockedUiTags> _unlockedUiTags;
    bool _initialized = false;
};

} // namespace AppSystems
