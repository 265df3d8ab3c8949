#pragma once
// The base of the lobby's feature dialogs: the back key closes the lobby navigation's
// current dialog (and the footer hears that none is open).
#include "Ui/Base/WidgetGameBase.h"

namespace Game {
class LobbyDialogsController;
}

namespace Ui {

class DialogLobbyBase : public DialogBase {
public:
    void HandleBackPressed() override;

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;

protected:
    Game::LobbyDialogsController* _lobbyDialogsController = nullptr;
};

} // namespace Ui
