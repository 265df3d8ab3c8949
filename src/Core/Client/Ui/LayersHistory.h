#pragma once
// The open top-level views per layer, oldest first. The drawing side and the back key
// listen to its events.
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Core/Client/Ui/WidgetBase.h"

namespace Core::Client::Ui {

enum class Direction { FromTop = 0, FromBottom = 1 };

class HistoryElement {
public:
    HistoryElement(WidgetBase* view, ShowDialogOptions options, WidgetBackgroundFadeBase* fade)
        : _view(view), _options(std::move(options)), _fade(fade) {}
    WidgetBase* View() const { return _view; }
    const ShowDialogOptions& ShowOptions() const { return _options; }
    WidgetBackgroundFadeBase* WidgetBackgroundFade() const { return _fade; }

private:
    WidgetBase* _view;
    ShowDialogOptions _options;
    WidgetBackgroundFadeBase* _fade;
};

using HistoryElementPtr = std::shared_ptr<HistoryElement>;
using LayerHistory = std::list<HistoryElementPtr>;

class LayersHistory {
public:
    GameEvent<HistoryElementPtr> OnAddHistory;
    GameEvent<> OnRemoveHistory;

    void AddHistory(const HistoryElementPtr& element);
    void RemoveHistory(const HistoryElementPtr& element);
    void RemoveHistoryLayer(const std::string& layer, bool notifyListeners);

    // Created empty on first use; layers are kept in the order of first use.
    LayerHistory& GetLayerHistory(const std::string& layer);
    WidgetBase* GetTopView();
    WidgetBase* GetTopView(const std::string& layer);
    // Oldest first, from the live list.
    std::vector<WidgetBase*> GetAllViews(const std::string& layer);
    // Views of exact type T: newest first for FromTop, oldest first otherwise.
    template <class T>
    std::vector<T*> GetAllViews(const std::string& layer, Direction direction);
    // The layer's elements in the direction, up to and excluding the first view of exact
    // type T; nothing when the layer holds no such view.
    template <class T>
    std::vector<HistoryElementPtr> GetAllViewsBefore(const std::string& layer, Direction direction) {
        return ElementsBefore(layer, direction, typeid(T));
    }
    // The oldest view of exact type T.
    template <class T>
    T* GetView(const std::string& layer);
    HistoryElementPtr GetHistoryElement(const WidgetBase* view) const;

    // Every layer in order of first use (the drawing side walks it in draw order itself).
    const std::vector<std::pair<std::string, LayerHistory>*>& LayersInFirstUseOrder() const { return _order; }

private:
    std::vector<HistoryElementPtr> ElementsBefore(const std::string& layer, Direction direction, const std::type_info& type);

    std::list<std::pair<std::string, LayerHistory>> _layers;
    std::vector<std::pair<std::string, LayerHistory>*> _order;
};

template <class T>
std::vector<T*> LayersHistory::GetAllViews(const std::string& layer, Direction direction) {
    std::vector<T*> views;
    auto& list = GetLayerHistory(layer);
    auto take = [&](const HistoryElementPtr& e) {
        auto* view = e->View();
        if (view && typeid(*view) == typeid(T)) views.push_back(static_cast<T*>(view));
    };
    if (direction == Direction::FromTop)
        for (auto it = list.rbegin(); it != list.rend(); ++it) take(*it);
    else
        for (const auto& e : list) take(e);
    return views;
}

template <class T>
T* LayersHistory::GetView(const std::string& layer) {
    for (const auto& e : GetLayerHistory(layer)) {
        auto* view = e->View();
        if (view && typeid(*view) == typeid(T)) return static_cast<T*>(view);
    }
    return nullptr;
}

} // namespace Core::Client::Ui
