#pragma once
// What production earned while the game was closed: the dialog pays it when it is built
// (showing is paying) and lists every resource gained by at least one. However it closes,
// its close action runs once, so the offline view controller's lock is always released.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

namespace SystemUi {
class WidgetButton;
}

namespace Ui {

class WidgetOfferButton;

// One resource and its amount (offline and time-skip gains).
class WidgetResourceOfflineCount : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& resourceId, double amount);
    const std::string& ResourceId() const { return _resourceId; }

    platform::ui::Image* _imageResourceIcon = nullptr;
    platform::ui::Text* _labelAmount = nullptr;

private:
    std::string _resourceId;
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext)
};

// The hours a limit shows: its whole hours, so a day's limit reads 24.
int LimitHours(std::int64_t limitMs);

class DialogOfflineIncome : public DialogBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(std::function<void()> onClose);
    void UpdateOfferView();
    void HandleClaimClick();

    const std::map<std::string, double>& ResourcesDelta() const { return _resourcesDelta; }
    const std::vector<WidgetResourceOfflineCount*>& Rows() const { return _rows; }
    SystemUi::WidgetButton* ButtonOk() const { return _widgetButtonOk; }

    platform::ui::Text* _labelTimeAway = nullptr;
    platform::ui::Text* _labelMaxTime = nullptr;
    platform::GameObject* _goOfferContainer = nullptr;
    platform::ui::Image* _imageBackgroundOfflineIncome = nullptr;

private:
    void HandleOfferRewardsReceived() { UpdateOfferView(); }

    glm::vec4 _colorBackgroundNoOfflineTimeIncrease{1.0f};
    glm::vec4 _colorBackgroundOfflineTimeIncrease{0.85f, 0.95f, 0.8f, 1.0f};
    platform::Transform* _containerOfflineProducts = nullptr;
    SystemUi::WidgetButton* _widgetButtonOk = nullptr;
    WidgetOfferButton* _widgetOfferButton = nullptr;
    std::map<std::string, double> _resourcesDelta;
    std::vector<WidgetResourceOfflineCount*> _rows;
    std::function<void()> _onClose;

    Game::OfflineIncomeLogicManager* _offlineIncome = nullptr;
    Game::OffersLogicManager* _offers = nullptr;
    Game::PermanentOffersLogicManager* _permanentOffers = nullptr;
    Game::GameScreensController* _gameScreens = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_VIEW_INJECT(DialogBase, _offlineIncome, _offers, _permanentOffers, _gameScreens, _gameContext)
};

} // namespace Ui
