#pragma once
// The base of every screen, dialog and widget: a component on a cloned template, with its
// tree of inner views and its life cycle (Init, Uninit, OnFocus, CustomUninit).
#include <string>
#include <vector>

#include "Scene/GameObject.h"

namespace Core::Client::Ui {

class UiFactory;

class WidgetBase : public platform::Component {
public:
    // The layer text of widgets made inside another view.
    static constexpr const char* WidgetLayer = "not used in widgets";

    UiFactory* uiFactory() const { return _uiFactory; }
    bool IsInited() const { return _isInited; }
    // The preset's layer for top-level views; WidgetLayer or empty (null) for children.
    const std::string& Layer() const { return _layer; }
    bool HasLayer() const { return _hasLayer; }
    WidgetBase* Parent() const { return _parent; }
    bool IsDynamicCreated() const { return _isDynamicCreated; }
    const std::vector<WidgetBase*>& InnerViews() const { return _innerViews; }

    virtual void OnFocus() {}
    virtual void CustomUninit() {}
    // A null layer is an empty optional: children attached from their parent's template.
    virtual void Init(WidgetBase* parent, const std::string* layer, bool isDynamicCreated, UiFactory* uiFactory);

    void AddInnerView(WidgetBase* view);
    void RemoveInnerView(WidgetBase* view);
    void Uninit();

    // "name (Type)" for messages.
    std::string Describe() const;

private:
    UiFactory* _uiFactory = nullptr;
    std::vector<WidgetBase*> _innerViews;
    bool _isInited = false;
    std::string _layer;
    bool _hasLayer = false;
    WidgetBase* _parent = nullptr;
    bool _isDynamicCreated = false;
};

// The component on the background fade templates.
class WidgetBackgroundFadeBase : public WidgetBase {};

// Pool settings a view template may carry.
class UiViewSettings : public platform::Component {
public:
    bool Pooling = true;
    int PreloadCount = 0;
};

// A view that answers the back key (and taps on the input blocker).
class IBackPressedProcessor {
public:
    virtual ~IBackPressedProcessor() = default;
    virtual bool NotifyBackPressed() = 0;
};

} // namespace Core::Client::Ui
