#pragma once
// The booster row (name, description, icon, the activate button with the held count or the
// price, the ad buttons where the design data allows them, and the countdown while it runs)
// and the time-skip card. Both follow every booster use, expiry and addition. The logic
// charges: a held one first, else the price; an ad activation shows its ad in the logic and
// activates only from the ad's reward.
#include <string>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetTimer.h"
#include "Ui/Base/WidgetGameBase.h"


namespace Ui {

class WidgetAdsButtonsView;

// The activate button's content: the held count "(n)" with the marker, or the price.
SystemUi::ButtonConfig BoosterButtonConfig(const Definitions::Boosters::BoosterDef& def, int held);

class WidgetBooster : public WidgetGameBase {
public:
    static constexpr const char* TutorialTargetMiningPointStats = "WidgetButton_Booster_MiningPointStats";

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& boosterId);
    void RefreshView();
    void HandleActivateClick(bool forAds);

    SystemUi::WidgetButton* WidgetButtonUseBooster() const { return _widgetButtonActivate; }
    const std::string& BoosterId() const { return _boosterId; }

    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    SystemUi::WidgetButton* _widgetButtonActivate = nullptr;
    WidgetAdsButtonsView* _widgetAdsButtons = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _labelName = nullptr;
    platform::ui::Text* _labelDescription = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _boostersLogicManager, _lobbyDialogsController)

private:
    void HandleBoosterEvent(std::string) { RefreshView(); }
    // Whether the ad was shown (its reward activates the booster in the logic).
    bool ActivateForAd();

    AppSystems::GameContext* _gameContext = nullptr;
    Game::BoostersLogicManager* _boostersLogicManager = nullptr;
    Game::LobbyDialogsController* _lobbyDialogsController = nullptr;
    std::string _boosterId;
};

class WidgetTimeSkipBooster : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& boosterId);
    void RefreshView();
    void HandleActivateClick(bool forAds);
    // The hours label's key and value for a skip of that many minutes.
    static std::pair<const char*, int> HoursLabel(float timeMinutes);

    SystemUi::WidgetButton* WidgetButtonUseBooster() const { return _widgetButtonActivate; }
    const Definitions::Boosters::BoosterDef& Def() const;

    SystemUi::WidgetButton* _widgetButtonActivate = nullptr;
    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _labelTime = nullptr;
    platform::ui::Text* _labelText = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _boostersLogicManager)

private:
    void HandleBoosterEvent(std::string) { RefreshView(); }

    AppSystems::GameContext* _gameContext = nullptr;
    Game::BoostersLogicManager* _boostersLogicManager = nullptr;
    std::string _boosterId;
};

} // namespace Ui
