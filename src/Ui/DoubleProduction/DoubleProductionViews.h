#pragma once
// Double production's views: the income-x2 button of the lobby header (hidden until the
// feature is unlocked), and its popup with the time bar, the ad that extends the time and
// the reward points along the bar, each where the fill stands when that much time is left.
#include <functional>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Common/CommonSettingsDef.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace SystemUi {
class WidgetButton;
} // namespace SystemUi

namespace Ui {

class WidgetAdsButtonsView;
class WidgetProgressBar;

class WidgetDoubleProductionButton : public WidgetGameBase {
public:
    static constexpr float RefreshSeconds = 0.5f;
    static constexpr const char* TutorialTarget = "WidgetButton_DoubleProduction";

    void CustomCreate() override;
    void BuildView();
    void Refresh();
    SystemUi::WidgetButton* Button() const { return _widgetButtonIncomeX2; }

    platform::GameObject* _goTimer = nullptr;
    platform::ui::Text* _labelTimer = nullptr;
    platform::ui::Image *_imageButtonBgr = nullptr, *_imageRobot = nullptr;
    glm::vec4 _colorInactive{0x5E / 255.0f, 0x64 / 255.0f, 0x72 / 255.0f, 1.0f}, _colorActive{0xF2 / 255.0f, 0xB1 / 255.0f, 0x2C / 255.0f, 1.0f};

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _doubleProductionLogic)

private:
    void Enable();
    Core::Client::Routine RefreshRoutine();

    SystemUi::WidgetButton* _widgetButtonIncomeX2 = nullptr;
    bool _enabled = false;
    Game::DoubleProductionLogicManager* _doubleProductionLogic = nullptr;
};

class WidgetDoubleProductionReward : public WidgetGameBase {
public:
    static constexpr float UnavailableScale = 0.8f;

    void CustomCreate() override;
    void BuildView(const Definitions::Common::DoubleProductionRewardPointDef& rewardPointDef, std::function<void()> onClick);
    void UpdateView(bool available, bool collected);

    platform::ui::Image *_imageIcon = nullptr, *_imageBubble = nullptr, *_imageDottedLine = nullptr;
    platform::GameObject* _goAmount = nullptr;
    platform::ui::Text* _labelAmount = nullptr;
    std::vector<platform::GameObject*> _effectObjects;
    glm::vec4 _colorDefault{0x3F / 255.0f, 0x8F / 255.0f, 0xD8 / 255.0f, 1.0f}, _colorLootbox{0x9B / 255.0f, 0x59 / 255.0f, 0xD0 / 255.0f, 1.0f};

private:
    const Definitions::Common::DoubleProductionRewardPointDef* _rewardPointDef = nullptr;
    std::function<void()> _onClick;
};

class DialogDoubleProduction : public DialogBase {
public:
    static constexpr float RefreshSeconds = 0.5f;

    // The bar's fill: the time left as a share of the maximum, inside [0, 1].
    static float BarShare(std::int64_t timeLeftMs, int maxMinutes);
    // Where a point sits along the bar (in the bar's parent): the fill's end when that much
    // time is left, so a point at the maximum stands at the bar's right end.
    static float RewardPointX(float barX, float barWidth, int targetMinutes, int maxMinutes);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void Refresh();
    void UpdateRewardWidgets();
    void HandleRewardClicked(int index);
    const std::vector<WidgetDoubleProductionReward*>& RewardWidgets() const { return _rewardWidgets; }

    platform::GameObject *_goOnReload = nullptr, *_goNotOnReload = nullptr;
    platform::ui::Text *_labelTime = nullptr, *_labelReload = nullptr;
    WidgetProgressBar* _slider = nullptr;
    WidgetAdsButtonsView* _widgetWatchAdButton = nullptr;

    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _doubleProductionLogic, _gameScreensController)

private:
    Core::Client::Routine RefreshRoutine();

    std::vector<WidgetDoubleProductionReward*> _rewardWidgets;
    float _shownShare = -1.0f;
    Game::DoubleProductionLogicManager* _doubleProductionLogic = nullptr;
    Game::GameScreensController* _gameScreensController = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
};

} // namespace Ui
