#pragma once
// The managers' dialogs: the collection (found and not found, rebuilt on every manager
// upgrade), the chooser of a mining point's manager, the swap confirmation and the hire and
// level-up popup. They show state and forward the player's choices to ManagersLogicManager.
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Base/DialogLobbyBase.h"
#include "Ui/Managers/ManagerCards.h"

namespace Core::Client {
class SoundManager;
}

namespace Ui {

class UiParticleEffect;
class WidgetGroupHeader;

// The tutorial targets the managers' dialogs bind.
inline constexpr const char* TargetManagerAvailableForHire = "WidgetButton_ManagerAvailableForHire";
inline constexpr const char* TargetUpgradeManager = "WidgetButton_UpgradeManager";
inline constexpr const char* TargetPlaceManagerInSetDialog = "WidgetButton_PlaceManagerInSetDialog";

class DialogManagers : public DialogLobbyBase {
public:
    // Not hired first, then tier descending, then level descending; equal keys keep the
    // saved order.
    static std::vector<std::string> SortedManagerIds(const Game::ManagersData& data, const Definitions::Managers::ManagersDef& defs);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void RefreshView();
    void HandleManagerUpgrade(const std::string& managerId);

    const std::map<std::string, WidgetManagerCardFull*>& Cards() const { return _managerCards; }
    // The cards in the order they stand.
    const std::vector<WidgetManagerCardFull*>& CardsInOrder() const { return _cardsInOrder; }
    WidgetGroupHeader* HeaderFound() const { return _widgetGroupHeaderFound; }

    platform::ui::RectTransform* _goUnlocked = nullptr;
    platform::ui::RectTransform* _goLocked = nullptr;
    WidgetGroupHeader* _widgetGroupHeaderFound = nullptr;
    WidgetGroupHeader* _widgetGroupHeaderLocked = nullptr;

    DRAVOLT_VIEW_INJECT(DialogLobbyBase, _gameContext, _managersLogicManager)

private:
    void RemoveCards();

    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::map<std::string, WidgetManagerCardFull*> _managerCards;
    std::vector<WidgetManagerCardFull*> _cardsInOrder;
};

// What a tap on a manager's card in the chooser does.
enum class ManagerSetChoice { Unassign, Assign, Confirm };

class DialogManagerSet : public DialogBase {
public:
    // `current`: the point's manager ("" when none); `clickedWorksElsewhere`: the tapped
    // manager works at another point.
    static ManagerSetChoice Decide(const std::string& current, const std::string& clicked, bool clickedWorksElsewhere);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& miningPointId);
    void RefreshView();
    void ResetSelection();
    void ColorizeTintedImages(const std::string& managerId);
    void HandleCardClick(const std::string& managerId);
    void HandleManagerSet(const std::string& managerId, const std::string& miningPointId);

    const std::string& MiningPointId() const { return _miningPointId; }
    const std::map<std::string, WidgetManagerCardFull*>& Cards() const { return _managerCards; }
    const std::vector<WidgetManagerBonusStat*>& BonusRows() const { return _widgetsManagerBonuses; }

    platform::ui::RectTransform* _containerManagers = nullptr;
    platform::GameObject* _goCardActive = nullptr;
    platform::GameObject* _goCardInactive = nullptr;
    platform::GameObject* _goLevel = nullptr;
    platform::ui::Image* _imageManager = nullptr;
    platform::ui::Text* _labelManagerLevel = nullptr;
    platform::ui::RectTransform* _pivotManagerStatBonuses = nullptr;
    std::vector<platform::ui::Image*> _imagesPrimary;
    std::vector<platform::ui::Image*> _imagesSecondary;
    glm::vec4 _defaultPrimaryColor{1.0f};
    glm::vec4 _defaultSecondaryColor{1.0f};

    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _managersLogicManager)

private:
    void RemoveBonusRows();

    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::string _miningPointId;
    std::map<std::string, WidgetManagerCardFull*> _managerCards;
    std::vector<WidgetManagerBonusStat*> _widgetsManagerBonuses;
    // The confirmation this chooser opened, while it is open: taps on cards wait for it.
    DialogBase* _confirm = nullptr;
};

class DialogManagerConfirm : public DialogBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& miningPointId, const std::string& managerId);
    void HandleConfirmClick();

    const std::string& MiningPointId() const { return _miningPointId; }
    const std::string& ManagerId() const { return _managerId; }
    SystemUi::WidgetButton* ButtonConfirm() const { return _buttonConfirm; }
    SystemUi::WidgetButton* ButtonNo() const { return _widgetButtonClose; }

    WidgetManagerCardFull* _widgetManagerCurrent = nullptr;
    WidgetManagerCardFull* _widgetManagerTarget = nullptr;
    platform::GameObject* _sceneObjectManagerBlob = nullptr;
    platform::ui::Text* _labelManagerBusy = nullptr;
    platform::Transform* _pivotConfirm = nullptr;
    platform::Transform* _pivotClose = nullptr;

    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _managersLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    SystemUi::WidgetButton* _buttonConfirm = nullptr;
    SystemUi::WidgetButton* _widgetButtonClose = nullptr;
    std::string _miningPointId;
    std::string _managerId;
    bool _confirmed = false;
};

class DialogManagerUpgrade : public DialogBase {
public:
    // After an upgrade the button waits this long (the burst) before it takes a tap again.
    static constexpr float UpgradeLockSeconds = 0.5f;
    // The burst's colour index of a tier (Rare 0, Epic 1, Legendary 2); any other tier raises
    // ArgumentOutOfRangeException (the definitions refuse such a tier at load).
    static size_t TierColorIndex(Definitions::Enums::Tier tier);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& managerId);
    void ColorizeTintedImages(Definitions::Enums::Tier tier);
    void RefreshView();
    void HandleUpgradeManagerClick();
    void PlayUpgradeEffects();

    const std::string& ManagerId() const { return _managerId; }
    platform::ui::Button* UpgradeButton() const { return _widgetButtonUpgrade; }
    bool UpgradeButtonInteractable() const;
    WidgetManagerBonusStatWithUpgrades* Bonuses() const { return _widgetManagerBonusStatWithUpgrades; }

    platform::ui::Image* _imageManager = nullptr;
    platform::ui::Image* _imageRarityBgr = nullptr;
    platform::ui::Image* _imageCardsProgress = nullptr;
    platform::ui::Image* _imageProgressBar = nullptr;
    platform::ui::Text* _labelProgressValue = nullptr;
    platform::ui::Text* _labelManagerName = nullptr;
    platform::ui::Text* _labelManagerTier = nullptr;
    platform::ui::Text* _labelManagerLevel = nullptr;
    WidgetManagerBonusStatWithUpgrades* _widgetManagerBonusStatWithUpgrades = nullptr;
    std::vector<platform::ui::Image*> _imagesPrimary;
    std::vector<platform::ui::Image*> _imagesSecondary;
    platform::ui::Button* _widgetButtonUpgrade = nullptr;
    platform::ui::Image* _imageButtonUpgrade = nullptr;
    platform::GameObject* _goProgress = nullptr;
    platform::GameObject* _goMarker = nullptr;
    platform::ui::Text* _labelUpgradeButtonTitle = nullptr;
    platform::ui::Image* _imageIconCards = nullptr;
    platform::ui::Image* _imageIconManagersCurrency = nullptr;
    platform::ui::Text* _labelCards = nullptr;
    platform::ui::Text* _labelManagersCurrencyPrice = nullptr;
    UiParticleEffect* _particlesUpgrade = nullptr;
    std::vector<glm::vec4> _particlesUpgradeTierColors;
    // The tint the last burst took (tests read it; the headless backend draws nothing).
    glm::vec4 LastBurstColor{0.0f};

    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _managersLogicManager, _currencyLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    Game::CurrencyLogicManager* _currencyLogicManager = nullptr;
    std::string _managerId;
    bool _upgradeLocked = false;
};

} // namespace Ui
