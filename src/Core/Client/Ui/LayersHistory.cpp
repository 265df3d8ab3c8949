/*
 * Keeps the open top-level views in one list per layer, oldest at the front, and tells listeners
 * of changes. The list is changed before the event is raised, so a listener that reads the history
 * back sees the new state. Lookups by type compare the exact dynamic type, so a subclass does not
 * match.
 */
#include "Core/Client/Ui/LayersHistory.h"

#include <algorithm>

#include "Base/Exceptions.h"

namespace Core::Client::Ui {

namespace {
// The view read once: clang warns of a call inside typeid.
bool IsOfType(const HistoryElementPtr& element, const std::type_info& type) {
    const WidgetBase* view = element->View();
    return view && typeid(*view) == type;
}
} // namespace

LayerHistory& LayersHistory::GetLayerHistory(const std::string& layer) {
    for (auto* entry : _order)
        if (entry->first == layer) return entry->second;
    // `_order` points into `_layers`, which is a std::list because its elements stay put as layers
    // are added; a vector would leave those pointers dangling.
    _layers.emplace_back(layer, LayerHistory{});
    _order.push_back(&_layers.back());
    return _layers.back().second;
}

void LayersHistory::AddHistory(const HistoryElementPtr& element) {
    GetLayerHistory(element->ShowOptions().Layer).push_back(element);
    OnAddHistory.Invoke(element);
}

void LayersHistory::RemoveHistory(const HistoryElementPtr& element) {
    GetLayerHistory(element->ShowOptions().Layer).remove(element);
    OnRemoveHistory.Invoke();
    // Focus goes to the view now on top; RemoveHistoryLayer gives no such call.
    if (WidgetBase* top = GetTopView()) top->OnFocus();
}

void LayersHistory::RemoveHistoryLayer(const std::string& layer, bool notifyListeners) {
    GetLayerHistory(layer).clear();
    if (notifyListeners) OnRemoveHistory.Invoke();
}

// Here the layer first used last counts as the top one, whatever the draw order.
WidgetBase* LayersHistory::GetTopView() {
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        if (!(*it)->second.empty()) return (*it)->second.back()->View();
    return nullptr;
}

WidgetBase* LayersHistory::GetTopView(const std::string& layer) {
    auto& list = GetLayerHistory(layer);
    return list.empty() ? nullptr : list.back()->View();
}

std::vector<WidgetBase*> LayersHistory::GetAllViews(const std::string& layer) {
    std::vector<WidgetBase*> views;
    for (const auto& e : GetLayerHistory(layer)) views.push_back(e->View());
    return views;
}

std::vector<HistoryElementPtr> LayersHistory::ElementsBefore(const std::string& layer, Direction direction,
                                                             const std::type_info& type) {
    auto& list = GetLayerHistory(layer);
    std::vector<HistoryElementPtr> before;
    // Without this check a layer lacking the type would be returned whole, and CloseAll would
    // close it all.
    const bool any = std::any_of(list.begin(), list.end(),
                                 [&](const HistoryElementPtr& e) { return IsOfType(e, type); });
    if (!any) return before;
    if (direction != Direction::FromTop && direction != Direction::FromBottom)
        throw platform::ArgumentOutOfRangeException("direction");
    // For A, B, T, C oldest first, FromTop gives C and FromBottom gives A, B. The result is a
    // copy, so CloseAll can remove elements from the layer while walking it.
    std::vector<HistoryElementPtr> snapshot(list.begin(), list.end());
    if (direction == Direction::FromTop) std::reverse(snapshot.begin(), snapshot.end());
    for (const auto& e : snapshot) {
        if (IsOfType(e, type)) break;
        before.push_back(e);
    }
    return before;
}

HistoryElementPtr LayersHistory::GetHistoryElement(const WidgetBase* view) const {
    for (auto* entry : _order)
        for (const auto& e : entry->second)
            if (e->View() == view) return e;
    return nullptr;
}

} // namespace Core::Client::Ui
