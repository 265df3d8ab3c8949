#pragma once
// The drawing side of the view layer: one full-screen canvas per layer, each shown view put
// on its layer's canvas, and after every show and close the one input blocker, the newest
// fade and what a full-screen view hides brought up to date.
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Pools/PoolManager.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/Ui/LayersHistory.h"
#include "Core/Client/Ui/UiFactory.h"
#include "Gui/EventSystem.h"

namespace Core::Client::Ui {

// Receives taps that reach it: it lies directly below the newest view that blocks the
// background.
class InputBlocker : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    GameEvent<> OnClick;
    void OnPointerClick(platform::ui::PointerEventData&) override { HandleClick(); }
    void HandleClick() { OnClick.Invoke(); }
};

struct DrawOrderSettings {
    std::string Layer;
    platform::Transform* Root = nullptr;
};

class CanvasLayerCollection : public platform::Component {
public:
    platform::GameObject* InputBlockerObject() const { return _inputBlocker; }
    void SetInputBlockerObject(platform::GameObject* blocker) { _inputBlocker = blocker; }
    InputBlocker* Blocker() const { return _inputBlocker ? _inputBlocker->GetComponent<InputBlocker>() : nullptr; }

    template <class Names>
    void Init(const Names& layerNames) {
        for (const auto& name : layerNames) AddLayer(std::string(name));
    }
    platform::Transform* GetRoot(const std::string& layer) const;
    const std::vector<DrawOrderSettings>& OrderSettings() const { return _orderSettings; }

private:
    void AddLayer(const std::string& name);
    platform::GameObject* _inputBlocker = nullptr;
    std::vector<DrawOrderSettings> _orderSettings;
};

class CanvasVisualizer {
public:
    CanvasVisualizer(CanvasLayerCollection* layers, LayersHistory* history);
    ~CanvasVisualizer();
    CanvasVisualizer(const CanvasVisualizer&) = delete;
    CanvasVisualizer& operator=(const CanvasVisualizer&) = delete;
    void Uninit();

private:
    void HandleAddHistory(HistoryElementPtr element);
    void HandleRemoveHistory();
    void HandleInputBlockerClick();
    void UpdateBackgroundEffects();
    void UpdateHidings();
    // The newest view that blocks the background, of the highest layer that has one.
    HistoryElementPtr BlockerOwner();

    CanvasLayerCollection* _layers;
    platform::GameObjectRef _layersObject;
    LayersHistory* _history;
    bool _subscribed = false;
};

// Pools of view templates over the pool manager; idle views wait under "-PoolContainer".
class CanvasViewCreator : public IViewCreator {
public:
    CanvasViewCreator(PoolManager* poolManager, platform::GameObject* poolContainer)
        : _poolManager(poolManager), _poolContainer(poolContainer) {}
    bool ExistScenePool(const std::string& id) override { return _poolManager->ExistPool(id); }
    WidgetBase* GetItemFromScenePool(const std::string& id) override { return _poolManager->GetItemFromPool<WidgetBase>(id); }
    void RegisterViewCreator(const std::string& name, WidgetBase* context) override;
    void DisposeItem(WidgetBase* view) override { ScenePoolableObject::DisposeAny(view); }

private:
    PoolManager* _poolManager;
    platform::GameObject* _poolContainer;
};

// Templates are the resource manager's preloaded scene objects.
class ResourceManagerUiResourceLoader : public IUiResourcesLoader {
public:
    explicit ResourceManagerUiResourceLoader(ResourceManager* resources) : _resources(resources) {}
    platform::GameObject* GetResourceObject(const std::string& name) override {
        return _resources->LoadResourcePreloaded<platform::GameObject>(name).get();
    }

private:
    ResourceManager* _resources;
};

} // namespace Core::Client::Ui
