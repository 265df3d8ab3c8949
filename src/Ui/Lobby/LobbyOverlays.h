#pragma once
// The lobby's overlays over the world: the footer with its five feature buttons, the header
// with its slots for quests, settings, VIP, offers and double production, and the currencies
// header with the wallet. They live as long as the game is loaded; the view builder keeps
// them out of its bulk closes.
#include <functional>
#include <map>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "AppSystems/Services/UiServices.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace AppSystems {
class GameContext;
class UnlockUiManager;
} // namespace AppSystems
namespace SystemUi {
class WidgetButton;
class WidgetButtonStandard;
} // namespace SystemUi
namespace Game {
class CraftLogicManager;
class GameScreensController;
class ICurrencyLogic;
class LobbyDialogsController;
class ManagersLogicManager;
class ProductionResourcesLogicManager;
class RanksLogicManager;
class ShopViewController;
class UpgradesLogicManager;
} // namespace Game

namespace Ui {

class WidgetOffersContainer;
class WidgetVipOfferButton;

class WidgetCurrency;

class WidgetButtonLobby : public WidgetGameBase {
public:
    // Template settings.
    glm::vec4 _activeColor{1.0f};
    glm::vec4 _inactiveColor{1.0f};
    float _yOffsetIcon = 24.0f;
    float _animationDuration = 0.2f;
    std::string _nameKey;

    void CustomCreate() override;
    void CustomUninit() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void BuildView(std::function<void()> onClick, const std::string& lockedMessage);
    void SetState(bool active, bool immediate);
    void SetUnlocked(bool unlocked);
    void SetMarker(bool state);
    // Unlocked: the action; locked: the locked message as a floating warning.
    void HandleClick();

    bool Unlocked() const { return _unlocked; }
    bool Active() const { return _active; }
    bool Marker() const;
    const std::string& LockedMessage() const { return _lockedMessage; }
    platform::ui::RectTransform* ButtonUiRect() const;

private:
    Game::GameScreensController* _gameScreensController = nullptr;
    platform::ui::Button* _button = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Image* _imageLocked = nullptr;
    platform::ui::Image* _imageLedge = nullptr;
    platform::ui::Image* _imageMarker = nullptr;
    platform::ui::Text* _labelName = nullptr;
    std::string _lockedMessage;
    std::function<void()> _onClick;
    bool _unlocked = false;
    bool _active = false;
};

class DialogLobbyOverlayFooter : public DialogBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void RefreshButtonsInteractableState();
    void UpdateAllMarkers();
    void UpdateUpgradesMarker();
    void UpdateManagersMarker();
    void UpdateShopMarker();
    void UpdateCraftMarker();
    void HandlePanelButtonClick(AppSystems::LobbyMenuButtonType buttonType);
    void HandlePanelButtonsStateChanged(AppSystems::LobbyMenuButtonType activeButton);
    // Where resource flights end: the stock button.
    glm::vec3 GetResourcesWidgetPosition() const;

    const std::map<AppSystems::LobbyMenuButtonType, WidgetButtonLobby*>& WidgetsButtonLobby() const { return _widgetsButtonLobby; }

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;

private:
    Core::Client::Routine UpdateShopMarkerEveryFrame();
    bool CheckUnlocked(AppSystems::LobbyMenuButtonType buttonType) const;

    Game::LobbyDialogsController* _lobbyDialogsController = nullptr;
    AppSystems::UnlockUiManager* _unlockUiManager = nullptr;
    Game::RanksLogicManager* _ranksLogicManager = nullptr;
    Game::UpgradesLogicManager* _upgradesLogicManager = nullptr;
    Game::ProductionResourcesLogicManager* _productionResourcesLogicManager = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    Game::ICurrencyLogic* _currencyLogicManager = nullptr;
    Game::CraftLogicManager* _craftLogicManager = nullptr;
    Game::ShopViewController* _shopViewController = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;

    WidgetButtonLobby* _widgetButtonStock = nullptr;
    WidgetButtonLobby* _widgetButtonCraft = nullptr;
    WidgetButtonLobby* _widgetButtonUpgrades = nullptr;
    WidgetButtonLobby* _widgetButtonManagers = nullptr;
    WidgetButtonLobby* _widgetButtonShop = nullptr;
    std::map<AppSystems::LobbyMenuButtonType, WidgetButtonLobby*> _widgetsButtonLobby;
};

// The header's slots are empty pivots until their widgets (quests, VIP offer, offers, double
// production) are built; the settings button is its own.
class DialogLobbyOverlayHeader : public DialogBase {
public:
    void CustomCreate() override;
    void BuildView();

    platform::Transform* PivotQuests() const { return _pivotQuests; }
    platform::Transform* PivotVipOffer() const { return _pivotVipOffer; }
    platform::Transform* PivotOffers() const { return _pivotOffers; }
    platform::Transform* PivotIncomeX2() const { return _pivotIncomeX2; }
    SystemUi::WidgetButton* ButtonSettings() const { return _widgetButtonSettings; }
    WidgetOffersContainer* WidgetLobbyOffers() const { return _widgetLobbyOffers; }
    WidgetVipOfferButton* VipOfferButton() const { return _widgetVipOfferButton; }

private:
    WidgetOffersContainer* _widgetLobbyOffers = nullptr;
    WidgetVipOfferButton* _widgetVipOfferButton = nullptr;
    platform::Transform* _pivotQuests = nullptr;
    platform::Transform* _pivotVipOffer = nullptr;
    platform::Transform* _pivotOffers = nullptr;
    platform::Transform* _pivotIncomeX2 = nullptr;
    SystemUi::WidgetButton* _widgetButtonSettings = nullptr;
};

class DialogCurrenciesHeader : public DialogBase {
public:
    void CustomCreate() override;
    void BuildView();
    // The add-currency button shows exactly while the shop is open to the player's rank.
    void RefreshAddCurrencyButton();
    // Shows or hides the counters (the rank-up and loot-box dialogs hide them).
    void SetCurrenciesActive(bool active);
    // The counter's icon for "Soft", "Hard" and "ManagerUpgrade"; the origin for any other id.
    glm::vec3 GetCurrencyWidgetPosition(const std::string& currencyId) const;
    void HandleAddCurrencyClicked();

    WidgetCurrency* CurrencyWidget(const std::string& currencyId) const;
    platform::Transform* PivotRank() const { return _pivotRank; }
    platform::Transform* PivotCleaningRobotsInUse() const { return _pivotCleaningRobotsInUse; }
    SystemUi::WidgetButtonStandard* ButtonAddCurrency() const { return _widgetButtonStandardAddCurrency; }

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;

private:
    Game::LobbyDialogsController* _lobbyDialogsController = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    Game::RanksLogicManager* _ranksLogicManager = nullptr;
    platform::GameObject* _goCurrenciesContainer = nullptr;
    WidgetCurrency* _widgetCurrencyHard = nullptr;
    WidgetCurrency* _widgetCurrencySoft = nullptr;
    WidgetCurrency* _widgetCurrencyManagerUpgrade = nullptr;
    platform::Transform* _pivotRank = nullptr;
    platform::Transform* _pivotCleaningRobotsInUse = nullptr;
    SystemUi::WidgetButtonStandard* _widgetButtonStandardAddCurrency = nullptr;
};

} // namespace Ui
