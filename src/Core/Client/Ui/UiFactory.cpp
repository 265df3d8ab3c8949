/*
 * Closes views and hands them back to their pools, with their inner views. Every close goes
 * through UninitHistoryElement, which disposes, uninitialises and reactivates the view and, if
 * asked, takes it out of the history. The bulk closes carry on past a failing view and raise the
 * first error at the end.
 */
#include "Core/Client/Ui/UiFactory.h"

#include "Gui/RectTransform.h"

namespace Core::Client::Ui {

void UiFactory::PlaceUnder(WidgetBase& view, platform::Transform* pivot) {
    platform::Transform& t = view.transform();
    t.SetParent(pivot, true);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = platform::ui::RectTransform::Of(t)) rect->SetAnchoredPosition(glm::vec2(0.0f));
}

void UiFactory::UninitHistoryElement(const HistoryElementPtr& element, bool remove) {
    WidgetBase* view = element->View();
    DisposeView(view);
    // Whatever the view's own clean-up does, it leaves the history and comes back active;
    // its error is raised after that.
    std::exception_ptr failure;
    try {
        view->Uninit();
    } catch (...) {
        failure = std::current_exception();
    }
    // The hiding pass may have switched this view off while it lay below another.
    view->gameObject().SetActive(true);
    // CloseTopInLayer passes a reference into the list itself, which ends with this call, so
    // `element` must not be read afterwards.
    if (remove) _history->RemoveHistory(element);
    if (failure) std::rethrow_exception(failure);
}

void UiFactory::CloseView(WidgetBase* view) {
    if (auto element = _history->GetHistoryElement(view)) UninitHistoryElement(element, true);
}

void UiFactory::CloseTopInLayer(const std::string& layer) {
    auto& list = _history->GetLayerHistory(layer);
    if (!list.empty()) UninitHistoryElement(list.back(), true);
}

std::vector<WidgetBase*> UiFactory::CloseAllInLayer(const std::string& layer, bool notifyListeners) {
    auto& list = _history->GetLayerHistory(layer);
    // The copy keeps the walk and its elements valid if closing a view changes the layer.
    const std::vector<HistoryElementPtr> snapshot(list.rbegin(), list.rend());
    std::vector<WidgetBase*> closed;
    std::exception_ptr failure;
    for (const auto& e : snapshot) {
        try {
            // Entries stay until the whole layer is cleared below, so listeners hear of one
            // removal, or none, instead of one per view.
            UninitHistoryElement(e, false);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        // The view is already disposed of at this point; when an error is raised, the caller does
        // not get this list.
        closed.push_back(e->View());
    }
    _history->RemoveHistoryLayer(layer, notifyListeners);
    if (failure) std::rethrow_exception(failure);
    return closed;
}

std::vector<WidgetBase*> UiFactory::CloseAllInLayerExcept(const std::string& layer, const std::set<const WidgetBase*>& kept) {
    auto& list = _history->GetLayerHistory(layer);
    const std::vector<HistoryElementPtr> snapshot(list.rbegin(), list.rend());
    std::vector<WidgetBase*> closed;
    std::exception_ptr failure;
    for (const auto& e : snapshot) {
        if (kept.count(e->View())) continue;
        try {
            // Removed one by one, so the kept views hold their places; each removal raises its
            // event and refocuses the top view.
            UninitHistoryElement(e, true);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        closed.push_back(e->View());
    }
    if (failure) std::rethrow_exception(failure);
    return closed;
}

WidgetBase* UiFactory::GetTopViewExcept(const std::string& layer, const std::set<const WidgetBase*>& kept) {
    const auto& list = _history->GetLayerHistory(layer);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!kept.count((*it)->View())) return (*it)->View();
    return nullptr;
}

void UiFactory::DisposeView(WidgetBase* view) {
    // Children go before their parent. One that is not dynamically created stays with its parent,
    // but its own children are still visited.
    for (WidgetBase* child : view->InnerViews()) DisposeView(child);
    if (view->IsDynamicCreated()) _viewCreator->DisposeItem(view);
}

} // namespace Core::Client::Ui
