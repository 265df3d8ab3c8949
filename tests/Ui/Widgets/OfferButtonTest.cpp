// The offer button over a loaded session with offers of every price: what it shows for each
// price and on cooldown, what a take charges and grants, one ad for an ad price, and a
// real-money price that is shown but never sold. Also drawn offscreen in a popup.
#include <gtest/gtest.h>

#include "AppSystems/Services/ServiceDoubles.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/OffersDefinitions.h"
#include "Game/GameTestFixture.h"
#include "Support/OffscreenWindow.h"
#include "Render/GlRenderer.h"
#include "Render/SdlBackend.h"
#include "SystemUi/WidgetWindow.h"
#include "Gui/Canvas.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"
#include "Ui/Widgets/WidgetsFixture.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"

namespace {

using SystemUi::WidgetButtonStyle;

// A popup of offers: a caption and a pivot for a button on each row.
constexpr const char* PopupTemplate = R"({
  "Name": "OfferPopup",
  "Components": [{"Type": "RectTransform", "Stretch": true}],
  "Children": [{
    "Name": "Content",
    "Components": [{"Type": "RectTransform", "SizeDelta": [900, 1060]}],
    "Children": []
  }]
})";

// The dialog finds its content root by name and hands it over as its container. Rows are looked up
// from that root and not from the dialog, so the lookup keeps working once the content has been
// moved into the window.
class OfferPopup : public Ui::DialogBase {
public:
    void CustomCreate() override {
        DialogBase::CustomCreate();
        _content = transform().Find("Content");
        SetContainer(platform::ui::RectTransform::Of(*_content));
    }
    void BuildView() { WrapWindow(GetCloseableConfig().SetLocalization("ShopBlock_Name_SpecialOffers")); }
    // The pivot of a row, from the top (the content moves into the window).
    platform::Transform* Row(int index) const { return _content->Find("Row" + std::to_string(index) + "/Pivot"); }

private:
    // Set in CustomCreate; Row uses it without a check, so no row may be asked for earlier.
    platform::Transform* _content = nullptr;
};

// The offers' design data with the shipped currency icons.
std::shared_ptr<Definitions::DefinitionsHolder> Definitions() {
    // The entries are edited by reference, so the icons land in the definitions that are returned.
    // "Soft", for example, gets "Icon_Currency_Soft" and, for buttons, "Icon_Currency_Soft_Btn".
    auto defs = Game::Testing::OffersDefinitions();
    for (const char* id : {"Soft", "Hard", "ManagerUpgrade"}) {
        auto& currency = defs->Currencies->Currencies[id];
        currency.Icon = std::string("Icon_Currency_") + id;
        currency.IconButton = currency.Icon + "_Btn";
    }
    return defs;
}

// Joins a loaded game session to the view layer. The game keeps its own logic and wallet, while
// ads and screens are doubles held by the test, which can script an ad's outcome and read the
// recorded currency flights.
class OfferButtonTest : public ::testing::Test, public TestSupport::ViewLayer {
protected:
    // The order matters: the game is loaded first, the views and doubles are registered in a scope
    // under it, then the ad manager and view layer start, and the popup opens last because every
    // offer button is placed in it.
    void SetUp() override {
        RegisterTemplatesOnce();
        InitLocalization();
        app.LoadGame();
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            RegisterViewLayer(b);
            // Registered as shared instances, so the objects the test scripts and inspects are the
            // very ones the session uses.
            b.RegisterInstance<AppSystems::IAdManager>(ads);
            b.RegisterInstance(adManager);
            b.RegisterInstance<AppSystems::IGameScreensService>(screens);
        });
        adManager->InitManager();
        StartViewLayer();
        UseShipped("WidgetOfferButton");
        // The recipe is in place before ShowDialog asks for a dialog of this name.
        views.recipes["OfferPopup"] = [](platform::GameObject& go) {
            auto node = nlohmann::ordered_json::parse(PopupTemplate);
            auto& rows = node["Children"][0]["Children"];
            // The order matches the offers placed in the drawing test: "Life", "Repeat", "Ad",
            // "Recharge", "Money". Captions are only text, so a changed order would mislabel rows
            // without failing a check.
            const char* captions[] = {"Daily gift", "4 crystals", "Ad gift", "Next refill", "Store pack"};
            // Rows are 200 units apart and 170 tall. Row 0 starts at -30 and row 4 at -830, ending
            // at -1000, which still fits the content height of 1060.
            for (int i = 0; i < 5; ++i) {
                rows.push_back(nlohmann::ordered_json::parse(R"({"Name": "Row)" + std::to_string(i) + R"(",
                  "Components": [{"Type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
                                  "AnchoredPosition": [0, )" + std::to_string(-30 - 200 * i) + R"(], "SizeDelta": [-80, 170]},
                                 {"Type": "Image", "Sprite": "Chip", "ImageType": "Sliced", "Color": "#F1E6D2", "RaycastTarget": false}],
                  "Children": [
                    {"Name": "Caption", "Components": [
                      {"Type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0.5, 1], "SizeDelta": [-40, 0], "AnchoredPosition": [20, 0]},
                      {"Type": "Text", "Text": ")" + std::string(captions[i]) + R"(", "FontSize": 42, "Bold": true, "Color": "#2B2F3A",
                       "Alignment": "Left", "RaycastTarget": false}]},
                    {"Name": "Pivot", "Components": [
                      {"Type": "RectTransform", "AnchorMin": [1, 0.5], "AnchorMax": [1, 0.5], "Pivot": [1, 0.5],
                       "AnchoredPosition": [-10, 0], "SizeDelta": [420, 150]}]}]})"));
            }
            platform::SceneFile::BuildInto(go, node, "OfferPopup");
            // Added after the hierarchy is built, so that the "Content" child exists by the time
            // the dialog looks for it.
            go.AddComponent<OfferPopup>();
        };
        // Opened without animation, so the rows do not move while positions and pixels are
        // compared.
        popup = builder->ShowDialog<OfferPopup>("OfferPopup", Core::Client::Ui::Options::Popup, AppSystems::DialogFadeBackgroundType::FadeDefault,
                                                AppSystems::DialogAnimationType::None);
    }
    // Takes things down from the outside in: the views close while the ad manager and view layer
    // they use are still running, and the localization goes last.
    void TearDown() override {
        builder->CloseAllDialogsAndScreens();
        adManager->UninitManager();
        StopViewLayer();
        localization->UninitManager();
    }

    Ui::WidgetOfferButton* Create(const std::string& offerId, int row = 0) {
        // An expectation and not an assertion, because ASSERT macros can only be used in functions
        // that return void.
        EXPECT_NE(popup->Row(row), nullptr);
        return Ui::CreateOfferButton(*builder, popup, popup->Row(row), offerId, false, [this] { ++succeeded; });
    }
    Game::CurrencyLogicManager& Wallet() { return app.Get<Game::CurrencyLogicManager>(); }
    // Reads the view's own active flag, so a hidden parent does not make it false.
    static bool Shown(Core::Client::Ui::WidgetBase* view) { return view->gameObject().activeSelf(); }
    // Gives the key of a localised label and an empty string for anything else, such as a price.
    // It reads the lower content without a check, so the button must already have one.
    static std::string Lower(const Ui::WidgetOfferButton* button) {
        const auto& content = *button->_widgetButton->Config().ContentConfigLower;
        return content.LocalizeLabel ? content.Label : "";
    }

    // Declared before the doubles, so it is built first, with the definitions above, and destroyed
    // after them.
    Game::Testing::GameFixture app{"offer_button", Definitions(), true};
    std::shared_ptr<TestSupport::ScriptedAds> ads = std::make_shared<TestSupport::ScriptedAds>();
    std::shared_ptr<Game::Ads::GameAdManager> adManager = std::make_shared<Game::Ads::GameAdManager>();
    std::shared_ptr<AppSystems::Testing::GameScreensDouble> screens = std::make_shared<AppSystems::Testing::GameScreensDouble>();
    // Plain pointer to the open dialog, valid from the end of SetUp until TearDown closes all
    // dialogs.
    OfferPopup* popup = nullptr;
    int succeeded = 0;
};

TEST_F(OfferButtonTest, ShowsEachPriceTypeItsOwnWay) {
    // 150 covers the price of 100 once, which is why "Repeat" is expected to be interactable in
    // the table.
    Wallet().Add("Soft", 150, "test");
    const struct {
        const char* offer;
        // Which of the three parts is visible. The columns after these describe the plain button
        // and are not read when it is hidden, as in the "Ad" row.
        bool button, ads, timer;
        WidgetButtonStyle style;
        bool interactable, marker;
        const char* label; // the localised key of the lower content, "" for none
    } cases[] = {
        {"Life", true, false, false, WidgetButtonStyle::Green, true, true, "AdsButton_Free"},
        {"Repeat", true, false, false, WidgetButtonStyle::Green, true, false, ""}, // a price of 100 "Soft"
        {"Ad", false, true, false, WidgetButtonStyle::Green, false, false, ""},
        {"Money", true, false, false, WidgetButtonStyle::Disabled, false, false, Ui::WidgetOfferButton::UnavailableLabel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        auto* button = Create(c.offer);
        app.Frames(1);
        // Stops the test here if the view has not finished its setup, since everything below reads
        // its parts.
        ASSERT_TRUE(button->Initialized());
        EXPECT_EQ(Shown(button->_widgetButton), c.button);
        EXPECT_EQ(Shown(button->_widgetAdsButtonsView), c.ads);
        EXPECT_EQ(Shown(button->_widgetTimer), c.timer);
        if (c.button) {
            EXPECT_EQ(button->_widgetButton->Config().Style, c.style);
            EXPECT_EQ(button->_widgetButton->Interactable(), c.interactable);
            EXPECT_EQ(button->_widgetButton->Config().Marker, c.marker);
            EXPECT_EQ(Lower(button), c.label);
        } else {
            // With an ad price the marker sits on the ad button, so it is checked there instead.
            EXPECT_TRUE(button->_widgetAdsButtonsView->AdsButton()->Config().Marker);
        }
        // Clears row 0 for the next case, which uses the same pivot.
        popup->RemoveInnerView(button);
    }
    auto* currency = Create("Repeat");
    app.Frames(1);
    const auto& price = currency->_widgetButton->Config().ContentConfigLower->Price;
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(price->CurrencyId, "Soft");
    EXPECT_EQ(price->Amount, 100.0);
    // Leaves 50 of the 150, less than the price. The button has to lock with no frame in between.
    Wallet().TrySpend({"Soft", 100}, "test", "test");
    EXPECT_FALSE(currency->_widgetButton->Interactable()) << "the price follows the wallet";

    // A real-money price is never granted, whatever reaches the button.
    auto* money = Create("Money");
    app.Frames(1);
    const double hard = Wallet().GetValue("Hard");
    // Two ways in: a click on the disabled button, and the handler called directly, which skips
    // the button's own lock. Neither may grant currency, report success or start a flight.
    money->_widgetButton->FireClick();
    money->HandleClick();
    EXPECT_EQ(Wallet().GetValue("Hard"), hard);
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(screens->Flights.empty());

    EXPECT_THROW(Create("Missing"), platform::KeyNotFoundException);
}

// Follows one offer through a whole cycle of take, pause and return, then checks how two buttons
// of the same offer affect each other.
TEST_F(OfferButtonTest, ATakeFliesItsCurrencyThenTheTimerRunsUntilTheOfferComesBack) {
    Wallet().Add("Soft", 150, "test");
    auto* button = Create("Repeat");
    app.Frames(1);
    button->_widgetButton->FireClick();
    EXPECT_EQ(Wallet().GetValue("Hard"), 4);
    // 150 less the price of 100.
    EXPECT_EQ(Wallet().GetValue("Soft"), 50);
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(screens->Flights.size(), 1u);
    EXPECT_EQ(screens->Flights[0].first, "Hard");
    // The flight must start from the offer button itself, so the currency seems to leave the place
    // that was clicked.
    EXPECT_EQ(screens->Flights[0].second, button->transform().position());

    // On its 600 s pause only the timer shows, counting down.
    EXPECT_FALSE(Shown(button->_widgetButton));
    EXPECT_FALSE(Shown(button->_widgetAdsButtonsView));
    ASSERT_TRUE(Shown(button->_widgetTimer));
    // The pause starts at exactly 10 minutes. Once a little time has passed, less than 600 s is
    // left, and that reads as "9m 59s".
    app.Frames(15);
    EXPECT_EQ(button->_widgetTimer->Label()->text(), "9m 59s");
    button->_widgetButton->FireClick(); // hidden and locked: nothing happens
    EXPECT_EQ(Wallet().GetValue("Hard"), 4);

    // Moves the device clock past the whole pause in one step, 600000 ms; the frames after it let
    // the button notice that the offer is back.
    app.DeviceClockMs += 600 * 1000;
    app.Frames(20);
    EXPECT_FALSE(Shown(button->_widgetTimer));
    ASSERT_TRUE(Shown(button->_widgetButton));
    EXPECT_FALSE(button->_widgetButton->Interactable()) << "50 \"Soft\" of 100";

    // A take elsewhere refreshes every button of the offer; a closed button answers nothing.
    Wallet().Add("Soft", 100, "test");
    // Placed in row 1 so that both buttons of the offer are attached at once. The balance is 150
    // again, enough for one more take.
    auto* other = Create("Repeat", 1);
    app.Frames(1);
    other->_widgetButton->FireClick();
    // The first button was not clicked, so its timer can only come from hearing about the take
    // made through the other one.
    EXPECT_TRUE(Shown(button->_widgetTimer));
    popup->RemoveInnerView(button);
    // One success for each take. The first button switched to its timer but did not report the
    // other button's take as its own.
    EXPECT_EQ(succeeded, 2);
}

// Uses the ad button inside the offer button and compares the "Hard" balance before and after each
// outcome, so a grant without a reward would show.
TEST_F(OfferButtonTest, AnAdPriceShowsOneAdAndGrantsOnlyFromItsReward) {
    auto* button = Create("Ad");
    app.Frames(2);
    auto* adButton = button->_widgetAdsButtonsView->AdsButton();
    ASSERT_TRUE(adButton->Interactable());
    const double hard = Wallet().GetValue("Hard");

    adButton->FireClick();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_FALSE(adButton->Interactable());
    ads->Finish(false);
    EXPECT_EQ(Wallet().GetValue("Hard"), hard);
    EXPECT_TRUE(adButton->Interactable()) << "a failed ad unlocks the button";

    adButton->FireClick();
    EXPECT_EQ(ads->shows, 2);
    ads->Finish(true);
    // The ad button has already shown the ad, so the take that follows the reward must not show
    // another one for the same price.
    EXPECT_EQ(ads->shows, 2) << "one ad per take";
    EXPECT_EQ(Wallet().GetValue("Hard"), hard + 6);
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(screens->Flights.size(), 1u);

    // Closed while its ad plays: the reward still comes from the offer, the view hears nothing.
    adButton->SetInteractable(true);
    adButton->FireClick();
    // Removed while the ad is open. The reward of 6 still arrives, 12 in all, but the success
    // count stays at 1 because the closed view no longer reports.
    popup->RemoveInnerView(button);
    ads->Finish(true);
    EXPECT_EQ(Wallet().GetValue("Hard"), hard + 12);
    EXPECT_EQ(succeeded, 1);
}

// Draws one row for each offer and samples pixels, which catches wrong sprites or tints that the
// state checks above cannot see.
TEST_F(OfferButtonTest, APopupOfOfferButtonsDrawnOffscreen) {
    auto backend = Testing::OpenOffscreenWindow(540, 960);
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
    root->AddComponent<platform::ui::RectTransform>();
    // At half scale the window of 540 by 960 holds 1080 by 1920 canvas units.
    root->AddComponent<platform::ui::Canvas>()->SetScaleFactor(0.5f);
    // The canvas root has only just received its rectangle, so each layer under it is stretched to
    // fill it before anything is laid out.
    for (const auto& layer : layers->OrderSettings()) platform::ui::RectTransform::Of(*layer.Root)->StretchToParent();
    backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});

    Wallet().Add("Soft", 150, "test");
    Ui::WidgetOfferButton* buttons[5];
    const char* offers[] = {"Life", "Repeat", "Ad", "Recharge", "Money"};
    for (int i = 0; i < 5; ++i) buttons[i] = Create(offers[i], i);
    app.Frames(1);
    for (int take = 0; take < 3; ++take) buttons[3]->_widgetButton->FireClick(); // its three takes: waits for the refill
    app.Frames(20);
    backend->RunFrame();
    // Read back once after drawing; the saved picture and every colour check use this same frame.
    const auto frame = backend->renderer().ReadPixels();
    ASSERT_TRUE(Testing::SaveFramePng(frame, "offer-button.png"));

    // Samples halfway across but 80% of the way up, despite the name. A face reaching from y 100
    // to 250 is read at 220. Corner 0 is the lower left and corner 2 the upper right.
    const auto centre = [&](Core::Client::Ui::WidgetBase* view) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(view->transform())->GetWorldCorners(c);
        return Testing::PixelAt(frame, {(c[0].x + c[2].x) / 2, c[0].y + (c[2].y - c[0].y) * 0.8f});
    };
    // Green shows that both the free offer and the one costing 100 are drawn as available, the
    // second thanks to the 150 "Soft" added above.
    EXPECT_TRUE(Testing::NearColour(centre(buttons[0]->_widgetButton), 0x5BBF4A, 40));
    EXPECT_TRUE(Testing::NearColour(centre(buttons[1]->_widgetButton), 0x5BBF4A, 40));
    EXPECT_TRUE(Testing::NearColour(centre(buttons[2]->_widgetAdsButtonsView->AdsButton()), 0xFFC53D, 40));
    EXPECT_TRUE(Testing::NearColour(centre(buttons[4]->_widgetButton), 0xB9BEC7, 30));
    ASSERT_TRUE(Shown(buttons[3]->_widgetTimer));
    EXPECT_FALSE(buttons[3]->_widgetTimer->Label()->text().empty());
    glm::vec3 chip[4];
    platform::ui::RectTransform::Of(buttons[3]->_widgetTimer->transform())->GetWorldCorners(chip);
    // Taken 6 units in from the left edge at mid height, so that the background of the timer is
    // read and not its countdown text.
    EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frame, {chip[0].x + 6, (chip[0].y + chip[2].y) / 2}), 0x2C457F, 20));
}

} // namespace
