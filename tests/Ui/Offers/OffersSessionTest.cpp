// The offers in the whole client: the lobby's two showcase slots (collapse and growth, the
// countdown), the offer-to-dialog table, and the dialogs' claim and close.
#include <gtest/gtest.h>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"
#include "Gui/Graphic.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Offers/OffersViewBuilder.h"
#include "Ui/Shop/ShopFixture.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace {

using namespace ShopTesting;

// Plays the offers through the running client, mostly with taps. Slots reaches the lobby's two
// showcase slots through the header, and Popup finds the open dialog of a wanted type on the
// Dialog layer, or leaves null for the test to assert on.
class OffersSessionTest : public ShopClientFixture {
protected:
    static Ui::WidgetOffersContainer& Slots() { return *Get<Game::GameScreensController>().Header()->WidgetLobbyOffers(); }
    template <class T>
    static T* Popup() {
        T* view = nullptr;
        Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), view);
        return view;
    }
};

// Walks a table of offers through one cycle each: open by id, compare the layout and the title,
// then close with a tap so that the next row starts without a dialog.
TEST_F(OffersSessionTest, EachOfferOpensItsLayoutAndAnOfferOutsideTheTableItsCompositeDialog) {
    StartAt(20);
    struct Row {
        const char* offerId;
        const char* layout;
    };
    // The last row is the offer outside the table: as a composite one it falls back to the same
    // layout as the starter pack.
    const std::vector<Row> rows = {
        {"Starter_Pack", "DialogOfferStarterPack"},
        {"DoubleIncome", "DialogOfferDoubleMining"},
        {"NoAds", "DialogOfferNoAds"},
        {"OfflineIncome", "DialogOfferOfflineIncome"},
        {"Offer_Cleaning_Bots", "DialogOfferAdditionalCleaningBots"},
        {"DoubleCraftSpeed", "DialogOfferSpeedUpProduction"},
        {"Rank_10_Pack", "DialogOfferStarterPack"},
    };
    auto& builder = Get<AppSystems::ViewBuilderManager>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offerId);
        Ui::OpenOfferDialog(builder, *Get<AppSystems::GameContext>().Defs, row.offerId);
        Settle();
        auto* dialog = Popup<Ui::DialogBaseOffer>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->OfferId(), row.offerId);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test: a name with something added after the layout's name still passes.
        EXPECT_EQ(dialog->gameObject().name().rfind(row.layout, 0), 0u) << dialog->gameObject().name();
        // The layout's title is localized from its key.
        auto* title = dialog->transform().Find("Content/Title");
        ASSERT_NE(title, nullptr);
        // Rests on the keys being written with an underscore: a key shown in place of its text
        // would still have one.
        EXPECT_EQ(title->gameObject().GetComponent<platform::ui::Text>()->text().find('_'), std::string::npos);
        // The cast succeeds only for the composite layout, so the check on the inner labels is
        // passed over for the other rows.
        if (auto* pack = dynamic_cast<Ui::DialogOfferStarterPack*>(dialog)) {
            for (auto* slot : pack->_widgetsInnerShopOfferView) EXPECT_FALSE(slot->_label->text().empty());
        }
        Player.Tap(Centre(dialog->_widgetCloseButton->transform()));
        Settle();
        // The pointer is still read after the close; a closed dialog is known by no longer being
        // inited.
        EXPECT_FALSE(dialog->IsInited());
    }
}

// Opens the same offer three times and leaves it by a different way each time, writing down which
// callbacks ran. Both callbacks add to one list, so the order and number of calls are checked
// together.
TEST_F(OffersSessionTest, TheClaimCallsBackAndClosesTheCloseButtonCallsBackWithoutAClaimAndBackDoesNeither) {
    StartAt(6);
    auto& builder = Get<AppSystems::ViewBuilderManager>();
    auto& wallet = Get<Game::CurrencyLogicManager>();
    auto& offers = Get<Game::OffersLogicManager>();
    // Paid in beforehand, so the claim is not stopped by an empty wallet.
    wallet.Add("Hard", 5000, "test");
    struct Row {
        const char* name;
        const char* offerId;
        int way; // 0 claim, 1 close button, 2 back
        std::vector<std::string> calls;
        int purchases;
    };
    // The claim has to come last: the purchase count belongs to the profile and carries over from
    // row to row, and the first two rows expect it to be 0.
    const std::vector<Row> rows = {
        {"the close button", "OfflineIncome", 1, {"close"}, 0},
        {"back", "OfflineIncome", 2, {}, 0},
        {"the claim", "OfflineIncome", 0, {"claim"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> calls;
        // The layout is named directly and the callbacks are the test's own. They hold a reference
        // to this round's list, so the dialog has to be closed before the round ends.
        auto* dialog = Ui::ShowOfferDialog(builder, "DialogOfferOfflineIncome", row.offerId, [&] { calls.push_back("claim"); },
                                           [&] { calls.push_back("close"); });
        Settle();
        if (row.way == 0) Player.Tap(Centre(dialog->_widgetClaimButton->_widgetButton->transform()));
        if (row.way == 1) Player.Tap(Centre(dialog->_widgetCloseButton->transform()));
        // Back is reported to the dialog itself, with no tap on the screen.
        if (row.way == 2) dialog->NotifyBackPressed();
        Settle();
        EXPECT_FALSE(dialog->IsInited());
        // Comparing whole lists also catches extra calls: a claim that went on to call the close
        // callback would give two entries and fail.
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(offers.GetOffer(row.offerId).Data().Purchase.PurchasesAmount, row.purchases);
    }
}

// One profile is taken through the slot's whole life: rank 3 with only a temporary offer, rank 5
// with a permanent one added, a tap to open it, and the purchase that takes it off the slot again.
TEST_F(OffersSessionTest, AnEmptySlotCollapsesAndGrowsBackWhenItsOfferArrivesAndATapOpensTheOffer) {
    StartAt(3);
    Player.Frames(60); // the swap animations
    auto& slots = Slots();
    // At rank 3 the starter pack is the temporary offer, with its countdown; no permanent offer yet.
    ASSERT_NE(slots.Temporary()->Logic(), nullptr);
    EXPECT_EQ(slots.Temporary()->Logic()->Id(), "Starter_Pack");
    EXPECT_TRUE(slots.Temporary()->_widgetTimer->gameObject().activeSelf());
    EXPECT_FALSE(slots.Temporary()->_widgetTimer->Label()->text().empty());
    EXPECT_GT(slots.Temporary()->Height(), 0.0f);
    EXPECT_EQ(slots.Permanent()->Logic(), nullptr);
    EXPECT_EQ(slots.Permanent()->Height(), 0.0f);
    // The collapsed slot's button is switched off as well, so it is not only the height that hides
    // it.
    EXPECT_FALSE(slots.Permanent()->_widgetButton->gameObject().activeSelf());

    // Rank 5 enables the offline income offer: the permanent slot grows back, without a timer.
    SetRank(5);
    // The slot's height is animated, so it is read only after the swap has had its time.
    Player.Frames(60);
    ASSERT_NE(slots.Permanent()->Logic(), nullptr);
    EXPECT_EQ(slots.Permanent()->Logic()->Id(), "OfflineIncome");
    EXPECT_GT(slots.Permanent()->Height(), 0.0f);
    EXPECT_FALSE(slots.Permanent()->_widgetTimer->gameObject().activeSelf());

    // A tap on the slot opens the offer's own layout; taking it empties the slot.
    Player.Tap(Centre(slots.Permanent()->_widgetButton->transform()));
    Settle();
    auto* dialog = Popup<Ui::DialogBaseOffer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OfferId(), "OfflineIncome");
    // Paid in while the dialog is already open, with two frames before the tap for the dialog to
    // take up the new balance.
    Get<Game::CurrencyLogicManager>().Add("Hard", 1000, "test");
    Player.Frames(2);
    Player.Tap(Centre(dialog->_widgetClaimButton->_widgetButton->transform()));
    Settle();
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_EQ(Get<Game::OffersLogicManager>().GetOffer("OfflineIncome").Data().Purchase.PurchasesAmount, 1);
    // The slot may be empty by now or hold another offer. Both pass, as only the bought one has to
    // be gone.
    EXPECT_NE(slots.Permanent()->Logic() ? slots.Permanent()->Logic()->Id() : "", "OfflineIncome");
}

} // namespace
