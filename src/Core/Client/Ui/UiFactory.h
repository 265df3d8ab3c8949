#pragma once
// Takes views from per-template pools, initialises them, enters top-level views in the
// layer histories, and closes and returns them.
//   auto* dialog = factory.CreateDialog<DialogShop>("DialogShop", Options::Popup, "FadeDefault");
//   auto* row = factory.CreateInnerView<WidgetShopRow>(dialog, "WidgetShopRow", container);
#include <set>
#include <string>
#include <vector>

#include "Base/TypeName.h"
#include "Core/Client/Ui/LayersHistory.h"
#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Core/Client/Ui/UiExceptions.h"
#include "Core/Client/Ui/WidgetBase.h"

namespace Core::Client::Ui {

// Finds the template of a name: its root object, preloaded.
class IUiResourcesLoader {
public:
    virtual ~IUiResourcesLoader() = default;
    virtual platform::GameObject* GetResourceObject(const std::string& name) = 0;
    // The component T on the template's root, or null.
    template <class T>
    T* GetResource(const std::string& name) {
        platform::GameObject* root = GetResourceObject(name);
        return root ? root->GetComponent<T>() : nullptr;
    }
};

// The pools of view templates.
class IViewCreator {
public:
    virtual ~IViewCreator() = default;
    virtual bool ExistScenePool(const std::string& id) = 0;
    virtual WidgetBase* GetItemFromScenePool(const std::string& id) = 0;
    virtual void RegisterViewCreator(const std::string& name, WidgetBase* context) = 0;
    virtual void DisposeItem(WidgetBase* view) = 0;
};

class UiFactory {
public:
    UiFactory(IUiResourcesLoader* resourcesLoader, IViewCreator* viewCreator, LayersHistory* history)
        : _resourcesLoader(resourcesLoader), _viewCreator(viewCreator), _history(history) {}

    template <class T>
    T* CreateDialog(const std::string& name, const ShowDialogOptions& options, const std::string* fadeName = nullptr) {
        T* view = CreateView<T>(name, nullptr, &options.Layer);
        WidgetBackgroundFadeBase* fade =
            fadeName ? CreateView<WidgetBackgroundFadeBase>(*fadeName, view, &options.Layer) : nullptr;
        _history->AddHistory(MakePooledShared<HistoryElement>(view, options, fade));
        return view;
    }

    template <class T>
    T* CreateInnerView(WidgetBase* parent, const std::string& name, platform::Transform* pivot) {
        static const std::string widgetLayer = WidgetBase::WidgetLayer;
        T* view = CreateView<T>(name, parent, &widgetLayer);
        PlaceUnder(*view, pivot);
        return view;
    }

    template <class T>
    T* CreateUnmanagedView(const std::string& name) {
        if (name.empty()) throw UiSystemException("Requested widget can not be null or empty");
        if (!_viewCreator->ExistScenePool(name)) {
            T* context = _resourcesLoader->GetResource<T>(name);
            if (!context)
                throw UiSystemException("Could not return resource name: " + name +
                                        ". RequestedType: " + platform::ShortTypeName<T>());
            Wrapped(name, [&] { _viewCreator->RegisterViewCreator(name, context); });
        }
        WidgetBase* item = nullptr;
        Wrapped(name, [&] { item = _viewCreator->GetItemFromScenePool(name); });
        T* view = dynamic_cast<T*>(item);
        if (!view)
            throw UiSystemException("Could not return resource name: " + name + ". RequestedType: " + platform::ShortTypeName<T>());
        return view;
    }

    template <class T>
    T* CreateView(const std::string& name, WidgetBase* parent, const std::string* layer) {
        T* view = CreateUnmanagedView<T>(name);
        view->Init(parent, layer, true, this);
        return view;
    }

    // Initialises a child that came with its parent's template.
    void AddInnerView(WidgetBase* parent, WidgetBase* child) { child->Init(parent, nullptr, false, this); }

    void CloseView(WidgetBase* view);
    void CloseTopInLayer(const std::string& layer);
    // Newest first.
    std::vector<WidgetBase*> CloseAllInLayer(const std::string& layer, bool notifyListeners);
    // As CloseAllInLayer, newest first, but the views in `kept` stay open in their places.
    std::vector<WidgetBase*> CloseAllInLayerExcept(const std::string& layer, const std::set<const WidgetBase*>& kept);
    // The newest view of the layer that is not in `kept`, or null.
    WidgetBase* GetTopViewExcept(const std::string& layer, const std::set<const WidgetBase*>& kept);
    // Closes what comes before the first view of exact type T; returns the oldest such view.
    template <class T>
    T* CloseAll(const std::string& layer, Direction direction) {
        for (const auto& e : _history->GetAllViewsBefore<T>(layer, direction)) UninitHistoryElement(e, true);
        return _history->GetView<T>(layer);
    }
    // Returns a view and its pooled descendants to their pools, without Uninit.
    void DisposeView(WidgetBase* view);
    WidgetBase* GetTopView(const std::string& layer) { return _history->GetTopView(layer); }
    // The oldest view of the layer that is a T, subclasses included.
    template <class T>
    bool TryGetViewOfType(const std::string& layer, T*& view) {
        for (const auto& e : _history->GetLayerHistory(layer))
            if (auto* v = dynamic_cast<T*>(e->View())) {
                view = v;
                return true;
            }
        view = nullptr;
        return false;
    }

    LayersHistory& History() { return *_history; }

private:
    template <class F>
    void Wrapped(const std::string& name, F&& body) {
        try {
            body();
        } catch (...) {
            throw UiSystemException("Failed registry view creator. Widget name: " + name, std::current_exception());
        }
    }
    static void PlaceUnder(WidgetBase& view, platform::Transform* pivot);
    void UninitHistoryElement(const HistoryElementPtr& element, bool remove);

    IUiResourcesLoader* _resourcesLoader;
    IViewCreator* _viewCreator;
    LayersHistory* _history;
};

} // namespace Core::Client::Ui
