/*
 * Routes requests from the game logic to whichever presenter can show them. The loader and system
 * errors go to the system views, while game dialogs go through free functions that receive the
 * view builder. Neither presenter is checked for null, so both pointers must outlive this service.
 */
#include "Ui/CoreDialogs/ViewBuilderService.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/HardTutorials/Views/HardTutorialViewBuilder.h"
#include "Ui/CoreDialogs/CoreDialogsViewBuilder.h"
#include "Base/Exceptions.h"
#include "Ui/Vip/VipViews.h"

namespace Ui {

AppSystems::IScreenLoader& ViewBuilderService::ShowScreenLoader(std::function<void()> onFinish) {
    AppSystems::IScreenLoader* loader = _systemViews->ShowScreenLoader(std::move(onFinish));
    // The interface returns a reference, which cannot express failure, so a null loader becomes an
    // exception instead of being dereferenced.
    if (!loader) throw platform::InvalidOperationException("The loader screen could not be shown");
    return *loader;
}

void ViewBuilderService::ShowSystemError(const std::string& title, const std::string& message, const std::string& button,
                                         std::function<void()> onButton) {
    _systemViews->ShowSystemError(title, message, button, std::move(onButton));
}

// The Ui:: prefix is needed: inside the class, the plain name would find this method and not the
// free function.
void ViewBuilderService::ShowOfflineIncome(std::function<void()> onClose) { Ui::ShowOfflineIncome(*_viewBuilder, std::move(onClose)); }

void ViewBuilderService::ShowRankUp() { Missing("ShowRankUp"); }

void ViewBuilderService::ShowVipOffer(const std::string& vipOfferId) { Ui::ShowVipOffer(*_viewBuilder, vipOfferId); }

void ViewBuilderService::ShowVipBoosterOffer(const std::string& vipOfferId) { Ui::ShowVipBoosterOffer(*_viewBuilder, vipOfferId); }

void ViewBuilderService::ShowHardTutorialInputBlocker() { Game::ShowHardTutorialInputBlocker(*_viewBuilder); }

void ViewBuilderService::CloseHardTutorialInputBlocker() {
    Game::DialogHardTutorialInputBlocker* blocker = nullptr;
    // The blocker is looked up by layer and type because no pointer to it is kept; closing when
    // none is open does nothing.
    if (_viewBuilder->TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Tutorial), blocker) && blocker)
        _viewBuilder->CloseDialog(blocker);
}

void ViewBuilderService::ShowTimeSkip(const std::string&) { Missing("ShowTimeSkip"); }

void ViewBuilderService::Missing(const char* row, const std::function<void()>& then) {
    _logger.Warning("{row}: its dialog is not built yet; nothing shown", row);
    // Calling an empty std::function throws, and the default argument is empty.
    if (then) then();
}

} // namespace Ui
