#pragma once
// What the application systems and the game logic use of the view layer. The views
// implement these; until then the logic is composed and tested against doubles.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "AppSystems/BackButton/IBackPressedProcessor.h"
#include "AppSystems/Loader/SystemViews.h" // IScreenLoader
#include "Core/Client/Events/GameEvent.h"

namespace AppSystems {

// Lobby footer dialogs.
enum class LobbyMenuButtonType { None = 0, Stock = 1, Craft = 2, Upgrades = 3, Managers = 4, Shop = 5 };

// The lobby's navigation between its footer dialogs.
class ILobbyDialogs {
public:
    virtual ~ILobbyDialogs() = default;
    // Raised when a lobby dialog becomes the current one (Shop once the shop dialog is open).
    Core::Client::GameEvent<LobbyMenuButtonType> OnLobbyDialogChanged;
};

// The show operations of the view builder that the logic calls. Each shows its view
// on its fixed layer with its fixed options and animation.
class IViewBuilderService {
public:
    virtual ~IViewBuilderService() = default;
    // On the layer "Loader"; the finish action runs once when loading is shown finished.
    virtual IScreenLoader& ShowScreenLoader(std::function<void()> onFinish) = 0;
    // On the layer "Error" with a blocking background.
    virtual void ShowSystemError(const std::string& title, const std::string& message, const std::string& button,
                                 std::function<void()> onButton) = 0;
    // Non-closeable popup; the callback runs when the player claims and the dialog closes.
    virtual void ShowOfflineIncome(std::function<void()> onClose) = 0;
    virtual void ShowRankUp() = 0;
    virtual void ShowVipOffer(const std::string& vipOfferId) = 0;
    virtual void ShowVipBoosterOffer(const std::string& vipOfferId) = 0;
    // While shown, taps do not reach the game.
    virtual void ShowHardTutorialInputBlocker() = 0;
    virtual void CloseHardTutorialInputBlocker() = 0;
    // The time-skip dialog of a time-skip booster: it runs the skip and shows the gains.
    virtual void ShowTimeSkip(const std::string& boosterId) = 0;
};

// Whether a UI tag is unlocked (the hard tutorial drives the set).
class IUnlockUiService {
public:
    virtual ~IUnlockUiService() = default;
    virtual bool IsUnlocked(const std::string& tag) const = 0;
};

// The holder of the lobby's screens.
class IGameScreensService {
public:
    virtual ~IGameScreensService() = default;
    // Closes every dialog and screen, then opens the lobby's screens in their order.
    virtual void OpenLobby() = 0;
    // The currency's reward flight from a world position to its counter in the currencies
    // header; `single` is not used.
    virtual void ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& sourcePos, bool single) = 0;
};

} // namespace AppSystems
