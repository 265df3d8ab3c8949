// The VIP offer in the whole client: the header button that comes with the robot, its
// countdown over the wait that is left, the dialog's free and ad buttons, and a turn-down by
// the close button, the back key or the background.
#include <map>

#include <gtest/gtest.h>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Gui/Controls.h"
#include "Log/Log.h"
#include "Ui/Shop/ShopFixture.h"
#include "Ui/Vip/VipViews.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace {

using namespace ShopTesting;

// The rewarded-ad clicks the client reports (the analytics log each event it sends).
struct AdClicks : platform::ILogEventSink {
    void Emit(const platform::LogEvent& e) override {
        if (e.Message.rfind("Event rv_click", 0) != 0) return;
        Placements.push_back(e.Message.find("placement => vip_offer_booster") != std::string::npos ? "vip_offer_booster"
                             : e.Message.find("placement => vip_offer") != std::string::npos       ? "vip_offer"
                                                                                                    : "");
    }
    std::vector<std::string> Placements;
};

class VipSessionTest : public ShopClientFixture {
protected:
    void SetUp() override {
        ShopClientFixture::SetUp();
        platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
        platform::Log::AddEventSink(Analytics);
    }
    void TearDown() override {
        platform::Log::RemoveEventSink(Analytics);
        ShopClientFixture::TearDown();
    }
    static Game::VipOffersLogicManager& Vip() { return Get<Game::VipOffersLogicManager>(); }
    static Ui::WidgetVipOfferButton& Button() { return *Get<Game::GameScreensController>().Header()->VipOfferButton(); }
    static Ui::DialogVipOffer* Dialog() {
        Ui::DialogVipOffer* view = nullptr;
        Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), view);
        return view;
    }
    // Game seconds in steps of a tenth.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f); ++i) Backend.Step(0.1);
    }
    // Until the next offer is activated, then until the robot stands at its point.
    void UntilTheRobotArrives() {
        for (int i = 0; i < 4000 && !Vip().CurrentOfferIsActive(); ++i) Backend.Step(0.1);
        ASSERT_TRUE(Vip().CurrentOfferIsActive());
        Seconds(4.0f);
    }

    std::shared_ptr<AdClicks> Analytics = std::make_shared<AdClicks>();
};

TEST_F(VipSessionTest, TheButtonComesWithTheRobotAndACloseTurnsTheOfferDownAndTakesItAway) {
    StartAt(3);
    EXPECT_FALSE(Button()._widgetButton->gameObject().activeSelf());
    UntilTheRobotArrives();
    auto& button = Button();
    ASSERT_TRUE(button._widgetButton->gameObject().activeSelf());
    EXPECT_TRUE(button._imageBaseIcon->gameObject().activeSelf()); // the first offer is the soft one
    EXPECT_FALSE(button._imageBoosterIcon->gameObject().activeSelf());
    const std::string offerId = *Vip().CurrentOfferId();

    Player.Tap(Centre(button._widgetButton->transform()));
    Settle();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name().rfind("DialogVipOffer", 0), 0u);
    EXPECT_EQ(dialog->VipOfferId(), offerId);
    // A paid offer: only the ad buttons, and the soft amount in short notation.
    EXPECT_TRUE(dialog->_widgetAdsButtons->gameObject().activeSelf());
    EXPECT_FALSE(dialog->_widgetButtonFree->gameObject().activeSelf());
    EXPECT_FALSE(dialog->_labelReward->text().empty());
    // Opening reports no ad click.
    EXPECT_TRUE(Analytics->Placements.empty());

    const double soft = Get<Game::CurrencyLogicManager>().GetValue("Soft");
    Player.Tap(Centre(dialog->_widgetButtonClose->transform()));
    Settle();
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_FALSE(Vip().CurrentOfferIsActive());
    EXPECT_EQ(Get<Game::CurrencyLogicManager>().GetValue("Soft"), soft);
    EXPECT_FALSE(button._widgetButton->gameObject().activeSelf());
    EXPECT_FALSE(button._imageBaseIcon->gameObject().activeSelf());
}

TEST_F(VipSessionTest, TheClickIsReportedWhenTheAdButtonIsTappedNotWhenTheDialogOpens) {
    StartAt(3);
    UntilTheRobotArrives();
    Player.Tap(Centre(Button()._widgetButton->transform()));
    Settle();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Analytics->Placements.empty());
    Player.Tap(Centre(dialog->_widgetAdsButtons->AdsButton()->transform()));
    Settle();
    EXPECT_EQ(Analytics->Placements, std::vector<std::string>{"vip_offer"});
}

TEST_F(VipSessionTest, AFreeOfferShowsOnlyTheFreeButtonAndTwoTapsGrantOnce) {
    StartAt(3);
    UntilTheRobotArrives();
    Vip().TutorialSetCurrentOfferFreeAndHold(); // as the tutorial makes it
    Player.Tap(Centre(Button()._widgetButton->transform()));
    Settle();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->_widgetAdsButtons->gameObject().activeSelf());
    ASSERT_TRUE(dialog->_widgetButtonFree->gameObject().activeSelf());
    auto& wallet = Get<Game::CurrencyLogicManager>();
    const double soft = wallet.GetValue("Soft");
    const double pays = dynamic_cast<const Game::CurrencyRewardInfo&>(*Vip().GetVipOfferRewardInfo(dialog->VipOfferId())).Amount();
    const glm::vec2 free = Centre(dialog->_widgetButtonFree->transform());
    Player.Tap(free);
    Player.Tap(free);
    Settle();
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), soft + pays);
    EXPECT_FALSE(Vip().CurrentOfferIsActive());
    EXPECT_FALSE(Button()._widgetButton->gameObject().activeSelf());
}

TEST_F(VipSessionTest, TheCountdownIsFullWhenTheOfferRunsOutCountedFromItsActivation) {
    StartAt(3);
    UntilTheRobotArrives();
    auto& button = Button();
    const float wait = Vip().Def().OfferActiveTimeSeconds;
    // The robot took a few seconds: less than the whole wait is left.
    EXPECT_LT(button.SecondsLeft(), wait - 1.0f);
    Seconds(button.SecondsLeft() - 0.3f);
    ASSERT_TRUE(Vip().CurrentOfferIsActive());
    EXPECT_GT(button._slider->value(), 0.99f);
    Seconds(1.0f);
    EXPECT_FALSE(Vip().CurrentOfferIsActive());
    EXPECT_FALSE(button._widgetButton->gameObject().activeSelf());
}

} // namespace
