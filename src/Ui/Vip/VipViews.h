#pragma once
// The VIP offer's views: the lobby header button shown while the robot's offer waits, with
// its countdown, and the dialog that takes the offer (free, or for a rewarded ad) or turns
// it down. The logic grants; the dialog closes once the offer is processed, so a failed ad
// leaves it open.
#include <cstdint>
#include <string>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/GameView/VipOffers/VipOffersViewController.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Ui/Offers/OfferViews.h"

namespace platform::ui {
class Slider;
}

namespace Ui {

class WidgetAdsButtonsView;

class WidgetVipOfferButton : public WidgetGameBase {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr const char* TutorialTarget = "WidgetButton_VipOffer";

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    // Seconds of the offer's wait left now (the logic counts it from the activation).
    float SecondsLeft() const;

    platform::ui::Image* _imageBaseIcon = nullptr;
    platform::ui::Image* _imageBoosterIcon = nullptr;
    SystemUi::WidgetButton* _widgetButton = nullptr;
    platform::ui::Slider* _slider = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _vipOffersLogic, _vipOffersViewController)

private:
    void HandleVipOfferActivated(std::string offerId);
    void HandleVipRobotReachedOfferPoint();
    void HandleVipOfferProcessed(std::string offerId);
    Core::Client::Routine ShowRoutine();
    Core::Client::Routine HideRoutine();
    bool IsBoosterOffer(const std::string& offerId) const;
    std::int64_t NowMs() const;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::VipOffersLogicManager* _vipOffersLogic = nullptr;
    Game::VipOffersViewController* _vipOffersViewController = nullptr;
    std::string _offerId;
    std::int64_t _activatedAtMs = 0;
};

class DialogVipOffer : public DialogBase {
public:
    static constexpr const char* TutorialTargetGetReward = "WidgetButton_VipOfferGetReward";

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& vipOfferId);
    void GetOffer(const std::string& offerId);
    // The close button; the back key and a background tap reach HandleBackPressed.
    void CloseDialog();
    void HandleBackPressed() override;
    const std::string& VipOfferId() const { return _vipOfferId; }

    WidgetAdsButtonsView* _widgetAdsButtons = nullptr;
    SystemUi::WidgetButton* _widgetButtonFree = nullptr;
    SystemUi::WidgetButton* _widgetButtonClose = nullptr;
    platform::ui::Text* _labelReward = nullptr;
    platform::ui::Image* _imageRewardIcon = nullptr;

    DRAVOLT_VIEW_INJECT(DialogBase, _vipOffersLogic, _gameContext, _analytics)

private:
    void HandleOfferProcessed(std::string offerId);

    TemplateLabels _texts;
    Game::VipOffersLogicManager* _vipOffersLogic = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    std::string _vipOfferId;
};

DialogVipOffer* ShowVipOffer(AppSystems::ViewBuilderManager& builder, const std::string& vipOfferId);
DialogVipOffer* ShowVipBoosterOffer(AppSystems::ViewBuilderManager& builder, const std::string& vipOfferId);
WidgetVipOfferButton* CreateVipOfferButton(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent, platform::Transform* pivot);

void RegisterVipComponents();

} // namespace Ui
