/*
 * Drives the shared widgets through real pointer handlers, simulated frames and scripted wallet
 * and ad doubles, then reads back their visible state. The common fixture prepares the shipped
 * templates and records each upgrade purchase as a frame number, which turns timing into plain
 * integer lists. The ad fixture builds on it and counts successes, failures and analytics events
 * instead. Views removed from the host can come back from a pool as the same object, so several
 * tests also check that building a view again clears its old state.
 */
#include <gtest/gtest.h>

#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetUpgradeButton.h"
#include "Ui/Widgets/WidgetsFixture.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"

namespace {

using SystemUi::WidgetButton;
using Ui::UpgradeButtonPurchaseMode;

// Tests that time purchases share the frame counter and the purchase list, and both have to be
// reset before a press when the expected frames are counted from that press.
class CommonWidgetsTest : public TestSupport::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        for (const char* name : {"WidgetUpgradeButton", "WidgetAdsButtonsView", "WidgetTabButton", "WidgetWarning", "WidgetProgressBar",
                                 "WidgetProgressBarSlicedImage", "WidgetSliderWithLabel", "WidgetGroupHeader", "WidgetEmpty", "WidgetCurrency"})
            UseShipped(name);
    }
    // Sends only the down event, which leaves the button held until Release; the frames stepped in
    // between are the length of the hold.
    static void Press(WidgetButton* button) {
        platform::ui::PointerEventData data(nullptr);
        button->Standard()->OnPointerDown(data);
    }
    // Sends up and then click even after a long hold. The purchase lists therefore also prove that
    // the pair buys at most once: a release at frame 40 adds a single 40, not two.
    static void Release(WidgetButton* button) {
        platform::ui::PointerEventData data(nullptr);
        button->Standard()->OnPointerUp(data);
        button->Standard()->OnPointerClick(data);
    }
    static void Click(WidgetButton* button) {
        Press(button);
        Release(button);
    }
    // An upgrade button attached as its parent's template part would be.
    Ui::WidgetUpgradeButton* Upgrade(UpgradeButtonPurchaseMode mode, std::function<bool()> stop = {}) {
        // The purchase callback stores the frame number at the moment it runs. An empty stop
        // function means that the owner never asks for a halt. The price is 10 "Soft", so the
        // wallet must hold at least that much before a press can buy anything.
        auto* button = factory.CreateInnerView<Ui::WidgetUpgradeButton>(Host(), "WidgetUpgradeButton", Pivot());
        button->BuildView([this] { purchases.push_back(frame); }, mode, std::move(stop), "Soft", std::nullopt);
        button->SetPrice(10.0);
        return button;
    }
    // Frames of 1/60 s, counted.
    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so a purchase made during the 30th frame is stored as
            // 30, and one made by a release after Step(18) is stored as 18.
            ++frame;
            Frames(1);
        }
    }
    int frame = 0;
    std::vector<int> purchases; // the frame of each purchase
};

TEST_F(CommonWidgetsTest, HoldToRepeatBuysOnThePartsRhythmFrameByFrame) {
    // At 60 frames a second: the first purchase 0.5 s after the press (frame 30), then every
    // 0.3 s (18 frames) until a second of waits has passed, then every 0.24 s (15 frames)...
    // A release while repeating buys once more; a press released before the first purchase
    // buys exactly once, on release.
    const struct {
        // The table follows from the delays. 0.3 s is 18 frames, giving 30, 48, 66, 84; by then
        // the waits add up to 0.9 s, still under a second, so one more wait of 18 leads to 102.
        // After that 0.24 s is 14.4 frames, seen on the 15th: 117, 132, 147, 162, 177. The last
        // entry in each row is the purchase made by the release.
        const char* name;
        int releaseAfter; // frames held
        std::vector<int> frames;
    } cases[] = {
        {"a short press", 18, {18}},
        {"a release between two purchases", 40, {30, 40}},
        {"held 1.75 s", 105, {30, 48, 66, 84, 102, 105}},
        {"held 3 s", 180, {30, 48, 66, 84, 102, 117, 132, 147, 162, 177, 180}},
    };
    // Far above the price of 10, which keeps the button payable even through the 1800 frames of
    // the longest hold.
    wallet->amounts["Soft"] = 1e9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are cleared before the press, since the expected frames count from it.
        purchases.clear();
        frame = 0;
        auto* upgrade = Upgrade(UpgradeButtonPurchaseMode::Multiple);
        Press(upgrade->Button());
        Step(c.releaseAfter);
        Release(upgrade->Button());
        // A second of frames after the release, twice the initial delay, would expose a repeat
        // that was still running.
        Step(60);
        EXPECT_EQ(purchases, c.frames);
        Host()->RemoveInnerView(upgrade);
    }
    // Held on, the delay keeps shrinking until one purchase a frame.
    purchases.clear();
    frame = 0;
    auto* upgrade = Upgrade(UpgradeButtonPurchaseMode::Multiple);
    Press(upgrade->Button());
    // 30 s, or 1800 frames, is long enough for the delay to shrink below one frame.
    Step(60 * 30);
    // An assertion rather than an expectation, because the next check reads the last two entries
    // and needs them to exist.
    ASSERT_GT(purchases.size(), 20u);
    EXPECT_EQ(purchases.back() - purchases[purchases.size() - 2], 1);
    Release(upgrade->Button());
}

// One button goes through several endings of a hold in turn, so each part clears the purchase list
// first. Only the number of purchases matters here, which is why the frame counter runs on without
// a reset.
TEST_F(CommonWidgetsTest, RepeatingStopsWhenTheOwnerAsksOrTheButtonLocksAndSingleModeBuysOnClick) {
    wallet->amounts["Soft"] = 1e9;
    bool stop = false;
    // The flag is captured by reference, so changing it later in the test changes the answer the
    // button gets.
    auto* upgrade = Upgrade(UpgradeButtonPurchaseMode::Multiple, [&] { return stop; });
    Press(upgrade->Button());
    Step(40); // the first purchase at 0.5 s
    ASSERT_EQ(purchases.size(), 1u);
    // Set at frame 40, between the purchases at 30 and 48. The one at 48 still goes through and
    // the one due at 66 does not, so the owner's answer takes effect after a purchase and does not
    // cancel the one already waiting.
    stop = true;
    Step(20); // the second, after which the owner says stop
    EXPECT_EQ(purchases.size(), 2u);
    Step(120);
    Release(upgrade->Button());
    EXPECT_EQ(purchases.size(), 2u) << "no further purchase, none on release";

    purchases.clear();
    stop = false;
    Press(upgrade->Button());
    Step(40);
    // Locking in the middle of a hold must end the repeat at once, without waiting for a frame.
    // The one purchase counted below is the one made 0.5 s after the press.
    upgrade->SetInteractable(false);
    EXPECT_FALSE(upgrade->IsRepeating());
    Step(120);
    Release(upgrade->Button());
    EXPECT_EQ(purchases.size(), 1u);

    // Pressing a button that cannot be paid starts nothing.
    purchases.clear();
    upgrade->SetPrice(10.0);
    wallet->Set("Soft", 1.0);
    Press(upgrade->Button());
    // Sixty frames reach well past the first purchase at 30 and the release follows, so an empty
    // list rules out both ways of buying.
    Step(60);
    Release(upgrade->Button());
    EXPECT_TRUE(purchases.empty());

    purchases.clear();
    wallet->Set("Soft", 100.0);
    // The earlier button stays attached and reports into the same list, but only the new one is
    // pressed from here on.
    auto* single = Upgrade(UpgradeButtonPurchaseMode::Single);
    Press(single->Button());
    Step(60);
    EXPECT_TRUE(purchases.empty()) << "holding does nothing in single mode";
    Release(single->Button());
    EXPECT_EQ(purchases.size(), 1u);
}

TEST_F(CommonWidgetsTest, UpgradeButtonMaxLockAndPriceStates) {
    // Written straight into the map because no button exists yet. Later changes go through Set,
    // after which the button shows its new state with no frame in between.
    wallet->amounts["Soft"] = 50.0;
    auto* upgrade = Upgrade(UpgradeButtonPurchaseMode::Single);
    EXPECT_TRUE(upgrade->Button()->Interactable());
    upgrade->SetPrice(80.0);
    EXPECT_FALSE(upgrade->Button()->Interactable()) << "the wallet cannot pay";
    // A balance equal to the price is enough to pay: 80 against 80 unlocks the button.
    wallet->Set("Soft", 80.0);
    EXPECT_TRUE(upgrade->Button()->Interactable());
    // The max state replaces the price with a label and cuts the link to the wallet, so even 1000
    // "Soft" does not unlock the button.
    upgrade->SetMax();
    EXPECT_FALSE(upgrade->Button()->Interactable());
    EXPECT_EQ(upgrade->Button()->Config().ContentConfigLower->Label, "Max");
    EXPECT_FALSE(upgrade->Button()->Config().ContentConfigLower->Price.has_value());
    wallet->Set("Soft", 1000.0);
    EXPECT_FALSE(upgrade->Button()->Interactable()) << "a max button no longer follows the wallet";
    // This form of max hides the whole button and puts the check mark in its place, and ResetMax
    // has to undo both changes.
    upgrade->SetMaxWithCheckMark();
    EXPECT_FALSE(upgrade->Button()->gameObject().activeSelf());
    EXPECT_TRUE(upgrade->_goCheckMark->activeSelf());
    upgrade->ResetMax();
    EXPECT_TRUE(upgrade->Button()->gameObject().activeSelf());
    EXPECT_FALSE(upgrade->_goCheckMark->activeSelf());
    EXPECT_TRUE(upgrade->Button()->Interactable());
    // The lock outranks the wallet: 1000 "Soft" would cover the price, yet the button stops
    // responding.
    upgrade->SetLocked(true);
    EXPECT_TRUE(upgrade->_goIconLock->activeSelf());
    EXPECT_FALSE(upgrade->Button()->Interactable());
    upgrade->SetLocked(false);
    EXPECT_FALSE(upgrade->_goIconLock->activeSelf());
}

// Adds the rewarded ad view to the common fixture, with one counter for each of its two callbacks.
class AdsButtonsTest : public CommonWidgetsTest {
protected:
    // Both callbacks capture the fixture, so every view made in a test adds to the same counters.
    Ui::WidgetAdsButtonsView* Create(bool isMainPlacement) {
        return Ui::CreateAdsButtonsView(*builder, Host(), Pivot(), "Placement_Test", "Watch", "Claim", [this] { ++successes; }, [this] { ++failures; },
                                             isMainPlacement);
    }
    // Counts analytics events, not visible buttons. The total covers the whole test, so an
    // expectation after a second view includes the events of the first.
    int Shown() const {
        int n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (const auto& name : analyticsBackend->names) n += name == AppSystems::AnalyticsConstants::RvShow;
        return n;
    }
    int successes = 0, failures = 0;
};

TEST_F(AdsButtonsTest, TheAdButtonFollowsAvailabilityLocksWhileAnAdRunsAndUnlocksOnFailure) {
    auto* view = Create(false);
    Frames(1); // the ad manager reports the first availability
    EXPECT_TRUE(view->AdsButton()->gameObject().activeSelf());
    EXPECT_FALSE(view->NoAdsClaimButton()->gameObject().activeSelf());
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(view->AdsButton()->Interactable());
    // Setting the field notifies nobody; the frames that follow give the view time to learn of the
    // change.
    ads->canShow = false;
    Frames(2);
    EXPECT_FALSE(view->AdsButton()->Interactable());
    ads->canShow = true;
    Frames(2);
    ASSERT_TRUE(view->AdsButton()->Interactable());

    view->AdsButton()->FireClick();
    EXPECT_EQ(ads->shows, 1);
    // The lock must be in place as soon as the ad starts, before any frame runs, or a second click
    // in the same frame would show another ad.
    EXPECT_FALSE(view->AdsButton()->Interactable());
    view->AdsButton()->FireClick(); // locked: no second ad
    EXPECT_EQ(ads->shows, 1);
    // A failed ad gives the button back at once, so the player can try again without waiting for
    // the next availability report.
    ads->Finish(false);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(view->AdsButton()->Interactable());
    view->AdsButton()->FireClick();
    // Success is treated differently from failure: the callback runs, but the button stays locked.
    ads->Finish(true);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(view->AdsButton()->Interactable()) << "until availability is reported again";

    Host()->RemoveInnerView(view);
    Create(true);
    EXPECT_EQ(Shown(), 1) << "the main placement reports no button shown";
}

TEST_F(AdsButtonsTest, WithNoAdsTheClaimButtonGrantsOnceUntilBuiltAgain) {
    // Set before the view is built, so that it opens with the claim button and reports no ad
    // button shown.
    context->GameData->Ads.NoAds = true;
    auto* view = Create(false);
    EXPECT_FALSE(view->AdsButton()->gameObject().activeSelf());
    EXPECT_TRUE(view->NoAdsClaimButton()->gameObject().activeSelf());
    EXPECT_EQ(Shown(), 0);
    view->NoAdsClaimButton()->FireClick();
    // A second click in the same frame and a third one after three frames must both be ignored.
    // The later click shows that the view's own updates do not lift the lock.
    view->NoAdsClaimButton()->FireClick();
    Frames(3);
    view->NoAdsClaimButton()->FireClick();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_FALSE(view->NoAdsClaimButton()->Interactable());
    Host()->RemoveInnerView(view);
    auto* again = Create(false);
    // The pool hands back the same object, so the unlocked claim button checked next comes from
    // building the view again and not from a fresh instance.
    EXPECT_EQ(again, view);
    EXPECT_TRUE(again->NoAdsClaimButton()->Interactable());
    // Losing or gaining No Ads while shown swaps the buttons within a frame of the routine.
    context->GameData->Ads.NoAds = false;
    Frames(2);
    EXPECT_TRUE(again->AdsButton()->gameObject().activeSelf());
    EXPECT_FALSE(again->NoAdsClaimButton()->gameObject().activeSelf());
}

// The two kinds of bar run through identical checks, followed by the slider, the currency counter
// and the plain header and empty widgets.
TEST_F(CommonWidgetsTest, ProgressBarsSliderCurrencyAndHeaders) {
    for (bool sliced : {false, true}) {
        SCOPED_TRACE(sliced);
        Ui::WidgetProgressBar* bar = sliced ? static_cast<Ui::WidgetProgressBar*>(Ui::CreateProgressBarSlicedImage(*builder, Host(), Pivot()))
                                            : Ui::CreateProgressBar(*builder, Host(), Pivot());
        // The two bars show the same share by different means: the sliced one moves the right
        // anchor of its fill, the plain one sets the fill amount. Both give a number from 0 to 1,
        // for example 0.667 for 2 of 3.
        const auto filled = [&] {
            return sliced ? platform::ui::RectTransform::Of(bar->_imageFill->transform())->anchorMax().x : bar->_imageFill->fillAmount();
        };
        EXPECT_EQ(bar->_imageBackground->color(), bar->_colorBackground);
        bar->SetData(2, 3);
        EXPECT_EQ(bar->_labelValue->text(), "2/3");
        EXPECT_FLOAT_EQ(filled(), 2.0f / 3.0f);
        EXPECT_EQ(bar->_imageFill->color(), bar->_colorNormal);
        // Reaching the target switches the fill colour; 2 of 3 still used the normal one.
        bar->SetData(3, 3);
        EXPECT_EQ(bar->_labelValue->text(), "3/3");
        EXPECT_EQ(bar->_imageFill->color(), bar->_colorFull);
        bar->SetData(1, 4, "{0} of {1}");
        EXPECT_EQ(bar->_labelValue->text(), "1 of 4");
        // This overload takes a ready share and text. A share of 1 gives the full colour although
        // the text holds no numbers.
        bar->SetData(1.0f, "Done");
        EXPECT_EQ(bar->_imageFill->color(), bar->_colorFull);
        bar->SetMax();
        EXPECT_EQ(bar->_labelValue->text(), "Max");
        EXPECT_FLOAT_EQ(filled(), 1.0f);
        // Without this check, a template with two equal colours would let the colour tests above
        // pass whatever the bar did.
        EXPECT_NE(bar->_colorNormal, bar->_colorFull) << "the template gives two colours";
    }

    std::vector<float> values;
    auto* slider = Ui::CreateSliderWithLabel(*builder, Host(), Pivot(), "Music on", "Music off", 0.0f, [&](float v) { values.push_back(v); });
    EXPECT_EQ(slider->_labelTitle->text(), "Music off");
    EXPECT_FLOAT_EQ(slider->_labelTitle->color().a, 0.75f);
    // A value as small as 0.01 already counts as on, which changes the title and raises its alpha
    // from 0.75 to 1.
    slider->_slider->SetValue(0.01f);
    EXPECT_EQ(slider->_labelTitle->text(), "Music on");
    EXPECT_FLOAT_EQ(slider->_labelTitle->color().a, 1.0f);
    // One entry only: the starting value of 0 set at creation is not reported through the
    // callback.
    EXPECT_EQ(values, std::vector<float>{0.01f});

    // The counter takes its text from the game data, where 12345 is shortened to one decimal of a
    // thousand.
    context->GameData->Currencies.Currencies["Soft"] = Game::CurrencyData(12345.0);
    auto* counter = Ui::CreateCurrency(*builder, Host(), Pivot(), "Soft");
    EXPECT_EQ(counter->_labelValue->text(), "12.3 K");
    // Changed without any notice, so the old text must stay until a wallet change for "Soft"
    // itself arrives.
    context->GameData->Currencies.Currencies["Soft"].Value = 999.0;
    wallet->Set("Hard", 3.0); // another currency: not re-read
    EXPECT_EQ(counter->_labelValue->text(), "12.3 K");
    wallet->Set("Soft", 999.0);
    EXPECT_EQ(counter->_labelValue->text(), "999");
    EXPECT_THROW(Ui::CreateCurrency(*builder, Host(), Pivot(), "Missing"), platform::KeyNotFoundException);

    auto* header = Ui::CreateGroupHeader(*builder, Host(), Pivot(), "Managers");
    EXPECT_EQ(header->_label->text(), "Managers");
    EXPECT_NE(Ui::CreateEmpty(*builder, Host(), Pivot()), nullptr);
}

TEST_F(CommonWidgetsTest, ATabButtonScalesItsActiveElementsAndAWarningFadesAndRises) {
    int clicks = 0;
    auto* tab = Ui::CreateTabButton(*builder, Host(), Pivot(), [&] { ++clicks; });
    ASSERT_FALSE(tab->_pivotsScalableElements.empty());
    auto* scaled = tab->_pivotsScalableElements[0];
    // With false as the second argument the scale is given 30 frames to settle. With true, further
    // down, it is exactly 1 within the call, hence the exact comparison there.
    tab->SetState(true, false);
    EXPECT_TRUE(tab->State());
    EXPECT_TRUE(tab->_goActive->activeSelf());
    EXPECT_FALSE(tab->_goInactive->activeSelf());
    Frames(30);
    EXPECT_NEAR(scaled->localScale().x, tab->_activeElementsScale, 1e-4f);
    tab->SetState(false, true);
    EXPECT_EQ(scaled->localScale().x, 1.0f);
    platform::ui::PointerEventData data(nullptr);
    tab->_button->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);

    auto* warning = Ui::CreateWarning(*builder, Host(), Pivot(), "Not enough coins");
    EXPECT_EQ(warning->_labelText->text(), "Not enough coins");
    // Guards the indexing below, since the list of graphics comes from the template.
    ASSERT_FALSE(warning->_fadeGraphics.empty());
    // Taken from the template instead of assuming 1, so the pooled warning is later compared with
    // its real starting alpha.
    const float alpha = warning->_fadeGraphics[0]->color().a;
    // Stops two frames short of the idle time; an idle time of 1 s would give 58 frames.
    Frames(static_cast<int>(warning->_idleTime * 60) - 2);
    EXPECT_EQ(warning->_fadeGraphics[0]->color().a, alpha) << "still idle";
    // Covers the two idle frames left over, the whole fade and eight frames to spare.
    Frames(static_cast<int>((warning->_fadeOutTime) * 60) + 10);
    EXPECT_EQ(warning->_fadeGraphics[0]->color().a, 0.0f);
    EXPECT_NEAR(warning->_pivotRoot->anchoredPosition().y, warning->_fadeOutYOffset, 1e-3f);
    // Shown again from the pool: back to full alpha at its place.
    Host()->RemoveInnerView(warning);
    auto* again = Ui::CreateWarning(*builder, Host(), Pivot(), "Again");
    EXPECT_EQ(again, warning);
    // One frame lets the reused warning update while it is still well inside its idle time, so a
    // leftover fade or offset would show.
    Frames(1);
    EXPECT_EQ(again->_fadeGraphics[0]->color().a, alpha);
    EXPECT_EQ(again->_pivotRoot->anchoredPosition().y, 0.0f);
}

} // namespace
