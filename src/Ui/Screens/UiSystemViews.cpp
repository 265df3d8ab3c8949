/*
 * Hands requests for the system screens to the view builder's free functions and takes the open
 * views of a layer from the layers history. The constructor receives only the history, so
 * GetAllViews works before SetViewBuilder has been called. The loader screen and the error dialog
 * dereference the builder at once, so it has to be set before they are asked for.
 */
#include "Ui/Screens/UiSystemViews.h"

#include "Ui/Screens/ScreensViewBuilder.h"
#include "Core/Client/Ui/LayersHistory.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/EffectsViewBuilder.h"
#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/SystemDialogs.h"

namespace Ui {

bool UiSystemViews::DevLoginPanelBuild() {
#ifdef DRAVOLT_DEV_LOGIN_PANEL
    return true;
#else
    return false;
#endif
}

UiSystemViews::UiSystemViews(Core::Client::Ui::LayersHistory* history, bool devLoginPanel)
    : _history(history), _devLoginPanel(devLoginPanel), _logger(platform::Log::ForContext<UiSystemViews>()) {}

AppSystems::IScreenLoader* UiSystemViews::ShowScreenLoader(std::function<void()> onFinish) {
    // The Ui:: prefix is needed: the member of the same name hides the free function, and an
    // unqualified call would not find it.
    return Ui::ShowScreenLoader(*_viewBuilder, std::move(onFinish));
}

void UiSystemViews::CloseScreen(AppSystems::IScreenLoader* screen) {
    // A null pointer or another implementation of the interface gives null from the cast, and a
    // loader that is not inited is left alone, so neither reaches the builder.
    if (auto* loader = dynamic_cast<ScreenLoader*>(screen); loader && loader->IsInited()) _viewBuilder->CloseScreen(loader);
}

void UiSystemViews::ShowScreenDevLoginPanel(std::function<void(const AppSystems::LaunchSettings&)> onStart) {
    if (!_devLoginPanel) {
        // A player's build never edits or reads the developer's launch settings.
        _logger.Warning("The developer login panel is not part of this build; starting the game");
        // Runs before this method returns, with default-constructed settings; with the panel on,
        // the callback is handed to the panel instead.
        onStart(AppSystems::LaunchSettings{});
        return;
    }
    Ui::ShowScreenDevLoginPanel(*_viewBuilder, std::move(onStart));
}

void UiSystemViews::ShowSystemError(const std::string& title, const std::string& message, const std::string& buttonText,
                                    std::function<void()> buttonAction) {
    Ui::ShowSystemError(*_viewBuilder, title, message, buttonText, std::move(buttonAction));
}

void UiSystemViews::ShowWarning(const std::string& message) {
    // The open effects layer, not a template's or a pooled copy's.
    DialogOverlayEffects* effects = nullptr;
    // There is no early exit, so with several open layers the last one found is used.
    for (auto* candidate : platform::GameObject::FindObjectsOfType<DialogOverlayEffects>())
        if (candidate->IsInited() && candidate->gameObject().activeInHierarchy()) effects = candidate;
    if (!effects) effects = Ui::ShowOverlayEffects(*_viewBuilder);
    effects->ShowWarning(message);
}

std::vector<platform::Component*> UiSystemViews::GetAllViews(const std::string& layerName) const {
    std::vector<platform::Component*> views;
    // Pushed one at a time so that each pointer converts to platform::Component*; a vector of
    // another pointer type would not convert as a whole.
    for (auto* view : _history->GetAllViews(layerName)) views.push_back(view);
    return views;
}

} // namespace Ui
