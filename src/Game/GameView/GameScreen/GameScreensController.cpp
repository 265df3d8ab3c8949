/*
 * Opens the lobby's views and remembers them, so that other game code can reach the interface
 * through one object. Init has to run before OpenLobby, which fills the view pointers; until then
 * effects and warnings are dropped, the tutorial parents are null and the two widget lookups
 * throw. The view pointers are not cleared here, so they rely on the lobby views staying open.
 */
#include "Game/GameView/GameScreen/GameScreensController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Display/Screen.h"
#include "Gui/RectTransform.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/EffectsViewBuilder.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Lobby/LobbyViewBuilder.h"
#include "Ui/Lobby/ScreenEffects.h"
#include "Ui/Lobby/ScreenLobby.h"

namespace Game {

void GameScreensController::Init() {
    // A session without an interface leaves this null, and OpenLobby then returns at once.
    _viewBuilder = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::ViewBuilderManager>().get();
}

void GameScreensController::OpenLobby() {
    if (!_viewBuilder) return;
    // The bulk close comes before the new views are shown, so that it can't take them down.
    _viewBuilder->CloseAllDialogsAndScreens();
    AppSystems::ViewBuilderManager& builder = *_viewBuilder;
    // Registers a freshly shown view as one to keep and returns the same pointer with its concrete
    // type, so each member can be assigned in one step.
    const auto keep = [&builder](auto* view) {
        builder.KeepOpen(view);
        return view;
    };
    _screenEffects = keep(Ui::ShowScreenEffects(builder));
    _screenLobby = keep(Ui::ShowScreenLobby(builder));
    _dialogLobbyOverlayFooter = keep(Ui::ShowLobbyOverlayFooter(builder));
    _dialogLobbyOverlayHeader = keep(Ui::ShowLobbyOverlayHeader(builder));
    _dialogCurrenciesHeader = keep(Ui::ShowCurrenciesHeader(builder));
    _dialogOverlayEffects = keep(Ui::ShowOverlayEffects(builder));
    // This needs the currencies header created just above, so it stays after the six views.
    _dialogCurrenciesHeader->SetCurrenciesActive(true);
}

void GameScreensController::SetCurrenciesHeaderActive(bool active) {
    if (_dialogCurrenciesHeader) _dialogCurrenciesHeader->SetCurrenciesActive(active);
}

void GameScreensController::ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& sourcePos, bool) {
    if (!_dialogOverlayEffects || !_dialogCurrenciesHeader) return;
    // The flight ends at the currency's own widget in the header, so both the overlay and the
    // header must be open.
    _dialogOverlayEffects->ShowCurrencyFlightEffect(currencyId, sourcePos, _dialogCurrenciesHeader->GetCurrencyWidgetPosition(currencyId));
}

void GameScreensController::ShowResourcesFlightEffect(const std::vector<std::pair<std::string, double>>& resources,
                                                      const glm::vec3& sourcePos) {
    if (!_dialogOverlayEffects || !_dialogLobbyOverlayFooter) return;
    // Resources share one destination, the resources widget in the footer, whatever their ids.
    _dialogOverlayEffects->ShowResourceFlightEffect(resources, sourcePos, _dialogLobbyOverlayFooter->GetResourcesWidgetPosition());
}

void GameScreensController::ShowWarning(const std::string& message) {
    if (_dialogOverlayEffects) _dialogOverlayEffects->ShowWarning(message);
}

platform::ui::RectTransform* GameScreensController::GetParentForTutorialPointer() const {
    return _screenLobby ? _screenLobby->PivotTutorialPointer() : nullptr;
}

platform::ui::RectTransform* GameScreensController::GetParentForTutorialPointerOverlay() const {
    return _dialogOverlayEffects ? _dialogOverlayEffects->PivotTutorialPointer() : nullptr;
}

Ui::WidgetButtonLobby* GameScreensController::GetLobbyButton(AppSystems::LobbyMenuButtonType type) const {
    // A closed lobby and an unknown type give different exceptions, which lets a caller tell a
    // call made too early from a wrong key.
    if (!_dialogLobbyOverlayFooter) throw platform::InvalidOperationException("The lobby is not open");
    const auto& buttons = _dialogLobbyOverlayFooter->WidgetsButtonLobby();
    auto it = buttons.find(type);
    if (it == buttons.end()) throw platform::KeyNotFoundException("The given key was not present in the dictionary.");
    return it->second;
}

Ui::WidgetMiningPointOnScene* GameScreensController::GetWidgetMiningPoint(const std::string& miningPointId) const {
    if (!_screenLobby) throw platform::InvalidOperationException("The lobby is not open");
    auto it = _screenLobby->WidgetsMiningPoints.find(miningPointId);
    if (it == _screenLobby->WidgetsMiningPoints.end())
        throw platform::KeyNotFoundException("The given key '" + miningPointId + "' was not present in the dictionary.");
    return it->second;
}

// Returns the middle of the focus rectangle, or of the screen when there is none. On a 1080 by
// 1920 screen the fallback is (540, 960).
glm::vec2 GameScreensController::GetCameraTargetFocusScreenPosition() const {
    const platform::ui::RectTransform* focus = _screenLobby ? _screenLobby->CameraTargetFocusRect() : nullptr;
    // The interface maps one world unit to one screen pixel, origin bottom-left.
    if (!focus) return glm::vec2(platform::Screen::width(), platform::Screen::height()) * 0.5f;
    glm::vec3 corners[4];
    focus->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 600) give (200, 400).
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

} // namespace Game
