#pragma once
// Opens the lobby when a game has been loaded and gives the rest of the game its views:
// effects, warnings, the tutorial pointers' parents, the footer buttons, the on-scene
// widgets and the camera's focus point. The lobby's views stay open for the whole game and
// are kept out of the view builder's bulk closes.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "AppSystems/Services/UiServices.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace AppSystems {
class ViewBuilderManager;
}
namespace platform::ui {
class RectTransform;
}
namespace Ui {
class ScreenEffects;
class ScreenLobby;
class DialogLobbyOverlayFooter;
class DialogLobbyOverlayHeader;
class DialogCurrenciesHeader;
class DialogOverlayEffects;
class WidgetButtonLobby;
class WidgetMiningPointOnScene;
} // namespace Ui

namespace Game {

class GameScreensController : public IGlobalLogicManager, public AppSystems::IGameScreensService {
public:
    void Init() override;

    // Closes every dialog and screen, then shows the lobby's six views in their order.
    // Logic-only sessions (no interface in the scope) open nothing.
    void OpenLobby() override;
    void SetCurrenciesHeaderActive(bool active);
    void ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& sourcePos, bool single) override;
    void ShowResourcesFlightEffect(const std::vector<std::pair<std::string, double>>& resources, const glm::vec3& sourcePos);
    void ShowWarning(const std::string& message);

    // Pointers drawn with the lobby screen (under the dialogs), and above the dialogs.
    platform::ui::RectTransform* GetParentForTutorialPointer() const;
    platform::ui::RectTransform* GetParentForTutorialPointerOverlay() const;
    // None has no button: an error.
    Ui::WidgetButtonLobby* GetLobbyButton(AppSystems::LobbyMenuButtonType type) const;
    // An id without widget is an error.
    Ui::WidgetMiningPointOnScene* GetWidgetMiningPoint(const std::string& miningPointId) const;
    // The screen point (pixels, origin bottom-left) where the camera puts a tapped object.
    glm::vec2 GetCameraTargetFocusScreenPosition() const;

    Ui::ScreenEffects* ScreenEffects() const { return _screenEffects; }
    Ui::ScreenLobby* ScreenLobby() const { return _screenLobby; }
    Ui::DialogLobbyOverlayFooter* Footer() const { return _dialogLobbyOverlayFooter; }
    Ui::DialogLobbyOverlayHeader* Header() const { return _dialogLobbyOverlayHeader; }
    Ui::DialogCurrenciesHeader* CurrenciesHeader() const { return _dialogCurrenciesHeader; }
    Ui::DialogOverlayEffects* OverlayEffects() const { return _dialogOverlayEffects; }

private:
    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    Ui::ScreenEffects* _screenEffects = nullptr;
    Ui::ScreenLobby* _screenLobby = nullptr;
    Ui::DialogLobbyOverlayFooter* _dialogLobbyOverlayFooter = nullptr;
    Ui::DialogLobbyOverlayHeader* _dialogLobbyOverlayHeader = nullptr;
    Ui::DialogCurrenciesHeader* _dialogCurrenciesHeader = nullptr;
    Ui::DialogOverlayEffects* _dialogOverlayEffects = nullptr;
};

} // namespace Game
