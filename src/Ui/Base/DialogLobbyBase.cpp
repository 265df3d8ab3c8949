#include "Ui/Base/DialogLobbyBase.h"

#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"

namespace Ui {

void DialogLobbyBase::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    DialogBase::InjectViewFields(scope);
    // Lobby dialogs shown without a level (view tests) close themselves on the back key.
    _lobbyDialogsController = scope.TryResolve<Game::LobbyDialogsController>().get();
}

void DialogLobbyBase::HandleBackPressed() {
    if (_lobbyDialogsController) _lobbyDialogsController->CloseAllDialogs();
    else HandleCloseClicked();
}

} // namespace Ui
