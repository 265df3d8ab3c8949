#pragma once
// The cleaning views: the popup of one cleaning point (send a robot, the running clean with
// its ad skip, the reward with its ad double, or the way to build the factory), the
// factory's dialog with its five robot places, and the header's available/total robots
// counter. The robot work and the rewards are the cleaning logic's; the ad-paid actions go
// through its ad paths, so a view never skips or doubles on its own.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Log/Log.h"
#include "Ui/Base/DialogLobbyBase.h"
#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace SystemUi {
class WidgetButton;
class WidgetTimer;
} // namespace SystemUi

namespace Ui {

class WidgetAdsButtonsView;
class WidgetOfferButton;
class WidgetProgressBar;

inline constexpr const char* CleaningBotsOfferId = "Offer_Cleaning_Bots";
inline constexpr const char* CleaningAddBotUpgradeId = "UpgradeCleaning_AddBot";

class DialogCleaningPoint : public DialogBase {
public:
    // The tutorial's targets.
    static constexpr const char* TargetSendRobot = "WidgetButton_Cleaning_SendRobot";
    static constexpr const char* TargetGetReward = "WidgetButton_Cleaning_GetReward";
    using PointAction = std::function<void(int)>;

    // The share of the clean still to go: 1 at its start, 0 at its end, kept inside [0, 1]
    // whatever the clock does (it may be set back); 0 for a zero cleaning time.
    static float RemainingFraction(std::int64_t targetMs, std::int64_t nowMs, std::int64_t totalMs);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(int cleaningPointIndex, PointAction onRobotSent, PointAction onRewardClicked,
                   std::function<void()> onGetUpgradeButtonClicked);

    void HandleCleaningPointStateUpdated(int index);
    void UpdateView();
    void UpdateOfferView();
    void HandleRewardGet();
    void HandleX2RewardGet();
    void HandleTimeSkipped();
    void HandleBuyCleaningFactoryButtonClicked();

    Game::CleaningPointData& Data() const;
    int Index() const { return _index; }

    // Template parts, bound by child name.
    platform::GameObject *_goNotBuilt = nullptr, *_goSendRobot = nullptr, *_goProcessing = nullptr, *_goFinished = nullptr;
    std::vector<platform::GameObject*> _goOffer;
    platform::ui::Text *_labelRobotCount = nullptr, *_labelCleaningTime = nullptr;
    platform::ui::Text *_labelRewardCount = nullptr, *_labelRewardCountProcessing = nullptr, *_labelRewardCountFinished = nullptr;
    platform::ui::Image *_imageRewardIcon = nullptr, *_imageRewardIconProcessing = nullptr, *_imageRewardIconFinished = nullptr;
    glm::vec4 _colorHasBot{0x2E / 255.0f, 0x9E / 255.0f, 0x4F / 255.0f, 1.0f};
    glm::vec4 _colorHasNoBot{0xE5 / 255.0f, 0x53 / 255.0f, 0x3D / 255.0f, 1.0f};

    SystemUi::WidgetButton* _widgetBuyCleaningFactoryButton = nullptr;
    SystemUi::WidgetButton* _widgetSendRobotButton = nullptr;
    SystemUi::WidgetButton* _widgetRewardButton = nullptr;
    WidgetAdsButtonsView* _widgetSkipTimeButton = nullptr;
    WidgetAdsButtonsView* _widgetX2RewardButton = nullptr;
    WidgetOfferButton* _widgetBuyBotsButton = nullptr;
    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    WidgetProgressBar* _sliderProgress = nullptr;

    DRAVOLT_VIEW_INJECT(DialogBase, _gameContext, _cleaningLogicManager, _offersLogicManager)

private:
    Core::Client::Routine UpdateRoutine();
    // The ad path of the logic as the ads button's payment; the outcome reaches the button
    // only while this dialog still shows the same build.
    void PayBy(WidgetAdsButtonsView* button, std::function<bool(std::function<void(bool)>)> pay);

    platform::Logger _logger = platform::Log::ForContext("DialogCleaningPoint");
    int _index = -1;
    PointAction _onRewardClicked, _onRobotSent;
    std::function<void()> _onGetUpgradeButtonClicked;
    std::shared_ptr<int> _alive;
    float _shownFraction = -1.0f;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::CleaningLogicManager* _cleaningLogicManager = nullptr;
    Game::OffersLogicManager* _offersLogicManager = nullptr;
};

class WidgetCleaningBot : public WidgetGameBase {
public:
    enum class CleaningBotViewState { Free = 0, Busy = 1, WaitingForReward = 2, FactoryUpgradeRequired = 3, PurchaseRequired = 4 };
    // What a place shows: a robot's own state (robot >= 0) or one of the two requests.
    struct Place {
        CleaningBotViewState State = CleaningBotViewState::Free;
        int Robot = -1;
        bool operator==(const Place&) const = default;
    };
    // The place rules: places 0 and 1 always hold robots 0 and 1; place 2 needs the robot
    // upgrade; places 3 and 4 need the robots offer and, without the upgrade, hold the robot
    // one lower.
    static Place PlaceFor(int placeIndex, bool addBotUpgradeUnlocked, bool offerBought);

    void CustomCreate() override;
    void BuildView(int cleaningBotIndex);
    void UpdateView();
    void SetState(CleaningBotViewState state, int robotIndex);
    CleaningBotViewState State() const { return _state; }

    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Text* _labelStatus = nullptr;
    platform::GameObject* _goNoTimer = nullptr;
    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    SystemUi::WidgetButton* _widgetUnlockButton = nullptr;
    std::vector<platform::GameObject*> _goUnlocked, _goUpgradeRequired, _goPurchaseRequired;
    glm::vec4 _colorBgrFree{0xE6 / 255.0f, 0xF4 / 255.0f, 0xE8 / 255.0f, 1.0f}, _colorBgrBusy{0xFF / 255.0f, 0xF1 / 255.0f, 0xD6 / 255.0f, 1.0f},
        _colorBgrLocked{0xD9 / 255.0f, 0xDC / 255.0f, 0xE2 / 255.0f, 1.0f};
    glm::vec4 _colorLabelFree{0x2E / 255.0f, 0x9E / 255.0f, 0x4F / 255.0f, 1.0f}, _colorLabelBusy{0xD9 / 255.0f, 0x8A / 255.0f, 0x1E / 255.0f, 1.0f};

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _cleaningLogicManager, _upgradesLogic, _offersLogicManager)

private:
    void HandleUnlockClicked();

    platform::Logger _logger = platform::Log::ForContext("WidgetCleaningBot");
    int _placeIndex = 0;
    CleaningBotViewState _state = CleaningBotViewState::Free;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::CleaningLogicManager* _cleaningLogicManager = nullptr;
    Game::UpgradesLogicManager* _upgradesLogic = nullptr;
    Game::OffersLogicManager* _offersLogicManager = nullptr;
};

class DialogCleaningFactory : public DialogLobbyBase {
public:
    static constexpr int PlacesCount = 5;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    const std::array<WidgetCleaningBot*, PlacesCount>& Places() const { return _places; }

    platform::Transform* _containerWidgetBots = nullptr;

private:
    std::array<WidgetCleaningBot*, PlacesCount> _places{};
};

class WidgetCleaningRobotsInUse : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView();
    void RefreshView();

    platform::ui::Text* _labelUsedCount = nullptr;
    glm::vec4 _labelSecondaryColor{0x8A / 255.0f, 0x90 / 255.0f, 0x9C / 255.0f, 1.0f};

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _cleaningLogic)

private:
    Game::CleaningLogicManager* _cleaningLogic = nullptr;
};

} // namespace Ui
