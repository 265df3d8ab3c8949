/*
 * Shows a titled window with a "not ready" text for lobby features, and keeps the craft dialog's
 * current unit. Each BuildView fetches its header label and passes it to BuildStandIn, which wraps
 * the window and fills the body.
 */
#include "Ui/Lobby/LobbyFeatureDialogs.h"

#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "SystemUi/WidgetParts.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

template <class Base>
void LobbyDialogStandIn<Base>::CustomCreate() {
    Base::CustomCreate();
    if (auto* content = this->transform().Find("Content")) this->SetContainer(platform::ui::RectTransform::Of(*content));
}

template <class Base>
void LobbyDialogStandIn<Base>::BuildStandIn(const std::string& title) {
    _title = title;
    this->WrapWindow(this->GetCloseableConfig().SetText(title));
    SetBody(this->Localization->GetLabel("Popup_FunctionalityNotReady_Message"));
}

// Without a "Content/Text" label the text is dropped silently.
template <class Base>
void LobbyDialogStandIn<Base>::SetBody(const std::string& text) {
    if (auto* label = ScreenParts::Find<platform::ui::Text>(this->transform(), "Content/Text")) label->SetText(text);
}

// The template's bodies are in this source file, so each base in use needs its instantiation here,
// or other sources fail to link.
template class LobbyDialogStandIn<DialogLobbyBase>;
template class LobbyDialogStandIn<DialogBase>;

void DialogCraft::BuildView(const std::string& craftUnitId) {
    _craftUnitId = craftUnitId;
    BuildStandIn(Localization->GetLabel("DialogHeader_Craft"));
}

void DialogCraft::SwitchCraftUnit(const std::string& craftUnitId) {
    // Choosing the current unit again does not notify the controller.
    if (craftUnitId == _craftUnitId) return;
    _craftUnitId = craftUnitId;
    if (_lobbyDialogsController) _lobbyDialogsController->ProcessCraftClickCraftDialog(craftUnitId);
}


void DialogPassiveIncome::BuildView() { BuildStandIn(Localization->GetLabel("DialogHeader_PassiveIncome")); }

} // namespace Ui
