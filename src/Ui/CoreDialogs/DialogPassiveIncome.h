/*
 * Declares the passive income window, whose state is mostly pointers to template parts and to the
 * game logic that holds the real values. CustomCreate has to fill the part pointers before
 * BuildView uses them, and the handlers declared here then react to clicks, ad results and
 * resource gains.
 */
#pragma once
// The gold mine: its store of "Soft" filling up to a capacity, collected once or twice for an
// ad, and the income and capacity upgrades with their prices.
#include <string>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Text;
}

namespace SystemUi {
class WidgetButton;
}

namespace Ui {

class WidgetProgressBar;
class WidgetAdsButtonsView;
class UiParticleEffect;

namespace PassiveIncomeTargets {
// The key under which BuildView registers the collect button with the tutorial, which needs the
// button to be present in the template.
inline constexpr const char* Collect = "WidgetButton_GoldenMine_Collect";
}

class DialogPassiveIncome : public DialogBase {
public:
    static constexpr const char* DoubledPlacement = "collect_passive_income_doubled";
    // An upgrade effect restarts only after it has played this long.
    static constexpr float EffectRestartAfter = 0.3f;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void RefreshView();
    void UpdateButtonsState();
    void PlayUpgradeEffect(bool isIncome);
    void HandleButtonCollectClicked();
    void HandleButtonCollectDoubleSuccess();
    void HandleButtonCollectDoubleFail() {}
    void HandleUpgradeIncomeClicked();
    void HandleUpgradeCapacityClicked();

    SystemUi::WidgetButton* ButtonCollect() const { return _widgetButtonCollect; }
    SystemUi::WidgetButton* ButtonUpgradeIncome() const { return _widgetButtonUpgradeIncome; }
    SystemUi::WidgetButton* ButtonUpgradeCapacity() const { return _widgetButtonUpgradeCapacity; }
    WidgetAdsButtonsView* AdsButton() const { return _widgetAdsButton; }
    WidgetProgressBar* Progress() const { return _widgetProgress; }
    // Counts the restarts that were let through; a request dropped because the effect had only
    // just begun is not included.
    int EffectRestarts(bool isIncome) const { return isIncome ? _incomeRestarts : _capacityRestarts; }

    // The labels stay null when the template has no such part, so they are tested before each use.
    platform::ui::Text* _labelIncomeValue = nullptr;
    platform::ui::Text* _labelCapacityValue = nullptr;
    platform::ui::Text* _labelNextLevelIncome = nullptr;
    platform::ui::Text* _labelNextLevelCapacity = nullptr;
    platform::ui::Text* _labelIncomePrice = nullptr;
    platform::ui::Text* _labelCapacityPrice = nullptr;

private:
    Core::Client::Routine UpdateProgress();
    // Ignores which resource arrived and how much, and simply asks the logic again about both
    // upgrades.
    void HandleResourceGet(std::string, double) { UpdateButtonsState(); }
    std::string PriceText(const std::vector<Definitions::Common::ResourcePriceDef>& price) const;

    // Looked up in the template by CustomCreate and not owned by this class.
    WidgetProgressBar* _widgetProgress = nullptr;
    SystemUi::WidgetButton* _widgetButtonUpgradeIncome = nullptr;
    SystemUi::WidgetButton* _widgetButtonUpgradeCapacity = nullptr;
    SystemUi::WidgetButton* _widgetButtonCollect = nullptr;
    WidgetAdsButtonsView* _widgetAdsButton = nullptr;
    UiParticleEffect* _effectUpgradeIncome = nullptr;
    UiParticleEffect* _effectUpgradeCapacity = nullptr;
    // Sprite markup for the "Soft" currency, looked up once in BuildView.
    std::string _currencyIcon;
    // Working buffer of UpdateProgress; its content is rebuilt at each step.
    std::string _barText;
    int _incomeRestarts = 0;
    int _capacityRestarts = 0;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::PassiveIncomeLogicManager* _passiveIncome = nullptr;
    Game::ProductionResourcesLogicManager* _productionResources = nullptr;
    Game::GameScreensController* _gameScreens = nullptr;
    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _passiveIncome, _productionResources, _gameScreens)
};

} // namespace Ui
