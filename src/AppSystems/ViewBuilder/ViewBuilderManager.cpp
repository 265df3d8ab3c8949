/*
 * Closes views and finds the top one, keeping the factory, the dialog animator and the set of kept
 * views in step. Single closes first drop the view from the kept set; a dialog then goes through
 * the animator's hide queue. Bulk closes pass by whatever is still in the kept set and, on dialog
 * layers, tell the animator which views are gone.
 */
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"

namespace AppSystems {

std::string ViewBuilderManager::FadeKey(DialogFadeBackgroundType fade) {
    switch (fade) {
    case DialogFadeBackgroundType::FadeDefault: return "FadeDefault";
    case DialogFadeBackgroundType::FadeDense: return "FadeDense";
    case DialogFadeBackgroundType::FadeGradient: return "FadeGradient";
    case DialogFadeBackgroundType::None: break;
    }
    return {};
}

const std::string& ViewBuilderManager::Intern(std::string_view key) {
    auto it = _keys.find(key);
    // The set's nodes do not move, so the returned reference stays valid as more keys are added.
    if (it == _keys.end()) it = _keys.emplace(key).first;
    return *it;
}

const std::string& ViewBuilderManager::InternedFadeKey(DialogFadeBackgroundType fade) {
    static const std::string none;
    return fade == DialogFadeBackgroundType::None ? none : Intern(FadeKey(fade));
}

void ViewBuilderManager::KeepOpen(Core::Client::Ui::WidgetBase* view) {
    if (view) _kept.insert(view);
}

void ViewBuilderManager::CloseScreen(::Ui::ScreenBase* screen) {
    Release(screen);
    _uiFactory->CloseView(screen);
}

void ViewBuilderManager::CloseDialog(::Ui::DialogBase* dialog) {
    Release(dialog);
    // When the animator takes the dialog, the callback closes the view; false means it did not,
    // and the close follows below, after OnDialogClosed.
    const bool hiding = _dialogQueueAnimator->AddToHideQueue(dialog, [factory = _uiFactory, dialog] { factory->CloseView(dialog); });
    OnDialogClosed.Invoke(dialog);
    if (!hiding) _uiFactory->CloseView(dialog);
}

::Ui::WidgetGameBase* ViewBuilderManager::GetTopView(const std::string& layer) {
    Core::Client::Ui::WidgetBase* top = _kept.empty() ? _uiFactory->GetTopView(layer) : _uiFactory->GetTopViewExcept(layer, _kept);
    if (!top) return nullptr;
    auto* view = dynamic_cast<::Ui::WidgetGameBase*>(top);
    // A view of another kind on top is an error, unlike an empty layer, which returns null above.
    if (!view) throw platform::InvalidCastException("Unable to cast object of type '" + platform::ShortTypeNameOf(*top) + "' to type 'WidgetGameBase'.");
    return view;
}

void ViewBuilderManager::CloseAllInLayer(const std::string& layer) {
    auto closed = _kept.empty() ? _uiFactory->CloseAllInLayer(layer, true) : _uiFactory->CloseAllInLayerExcept(layer, _kept);
    // Tells the animator which views went without passing through its hide queue.
    _dialogQueueAnimator->NotifyDialogsClosed(closed);
}

void ViewBuilderManager::CloseAllDialogs() {
    CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::Dialog));
    CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::DialogOverScreen1));
}

void ViewBuilderManager::CloseAllDialogsAndScreens() {
    // Emptied first, so the closes below spare no kept view.
    _kept.clear();
    CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::Dialog));
    CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::DialogOverScreen1));
    CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::ScreenOverlay));
    _uiFactory->CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::Screen), true);
}

} // namespace AppSystems
