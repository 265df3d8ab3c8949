// The offers in the running game, in English and Russian, kept in docs/images: the five
// layouts and the starter pack (offers.png), and the lobby's two showcase slots
// (lobby-offers.png).
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Shop/ShopFixture.h"

namespace {

// Equal frames in rows of `columns`, row after row from the top.
platform::CapturedFrame Grid(const std::vector<platform::CapturedFrame>& frames, int columns) {
    // The first frame sets the cell size for the whole grid, so the list must not be empty, and
    // the copy below relies on the others having that same size.
    const int w = frames.front().Width, h = frames.front().Height;
    // Rounds up so that a part-filled row still gets its space: 12 frames in 6 columns give 17 / 6
    // = 2 rows, and 13 would give 18 / 6 = 3.
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    platform::CapturedFrame out{w * columns, h * rows, {}};
    // Cells left over in a short last row keep these zero bytes.
    out.Pixels.assign(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height) * 4, 0);
    // Frames are stored bottom row first, so the first grid row goes last in memory.
    for (size_t i = 0; i < frames.size(); ++i) {
        // For 12 frames in 6 columns, frame 0 gets column 0 and row 1, the upper half of the
        // picture, and frame 7 gets column 1 and row 0, the lower half.
        const int col = static_cast<int>(i) % columns, row = rows - 1 - static_cast<int>(i) / columns;
        // Copied line by line, because in the joined picture one line runs through all the cells
        // of a grid row.
        for (int y = 0; y < h; ++y)
            std::memcpy(&out.Pixels[(static_cast<size_t>(row * h + y) * static_cast<size_t>(out.Width) + static_cast<size_t>(col * w)) * 4],
                        &frames[i].Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4);
    }
    return out;
}

// Opens offers by id through the same function the game uses for its offer-to-dialog table, and
// shoots them one at a time or, for the lobby, as the two slots show them.
class OffersPicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    OffersPicturesTest() : OffscreenClientFixture("dravolt_offers_pictures_") {}

    static Ui::DialogBaseOffer* Open(const std::string& offerId) {
        Ui::OpenOfferDialog(ShopTesting::Get<AppSystems::ViewBuilderManager>(), *ShopTesting::Get<AppSystems::GameContext>().Defs, offerId);
        // Starts as null, so the callers can assert that a dialog was really found on the layer.
        Ui::DialogBaseOffer* dialog = nullptr;
        ShopTesting::Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), dialog);
        return dialog;
    }
};

// The first offer is opened before the shot that ShootInBothLanguages takes itself. The other five
// are opened, shot and closed in the callback that follows, once for each language.
TEST_F(OffersPicturesTest, TheFiveLayoutsAndTheStarterPack) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    const std::vector<std::string> others = {"NoAds", "OfflineIncome", "Offer_Cleaning_Bots", "DoubleCraftSpeed", "Starter_Pack"};
    std::vector<platform::CapturedFrame> shots[2];
    const auto firsts = ShootInBothLanguages(
        "offers-first.png",
        [&] {
            ShopTesting::FinishTutorials();
            ShopTesting::SetRank(8);
            Player->Frames(30);
            ASSERT_NE(Open("DoubleIncome"), nullptr);
        },
        [&](size_t language) {
            // The first dialog was opened in the other callback, so it is looked up again here to
            // be closed.
            Ui::DialogBaseOffer* shown = nullptr;
            ShopTesting::Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), shown);
            for (const auto& id : others) {
                // Closed before the next one opens, since Open finds its dialog by type alone and
                // every offer shares that base type.
                if (shown) shown->HandleCloseClicked();
                Player->Frames(30);
                shown = Open(id);
                ASSERT_NE(shown, nullptr);
                // Waits for the dialog to finish appearing, so the shot does not catch it half
                // shown.
                WaitForShow();
                shots[language].push_back(Shoot());
            }
        });
    std::vector<platform::CapturedFrame> all;
    // The six English frames go in before the six Russian ones, so six columns put one language on
    // each row.
    for (size_t language = 0; language < 2; ++language) {
        all.push_back(firsts[language]);
        for (auto& frame : shots[language]) all.push_back(frame);
    }
    // Two languages of 1 + 5 frames. A failed ASSERT inside a callback ends only that callback, so
    // a missing shot is caught here, before the grid is built.
    ASSERT_EQ(all.size(), 12u);
    Write(Grid(all, 6), "offers.png");
}

TEST_F(OffersPicturesTest, TheLobbysTwoShowcaseSlots) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    ShootInBothLanguages("lobby-offers.png", [&] {
        ShopTesting::FinishTutorials();
        ShopTesting::SetRank(5);
        // Gives the slots time to finish their swap animations before the shot.
        Player->Frames(90);
        auto* slots = ShopTesting::Get<Game::GameScreensController>().Header()->WidgetLobbyOffers();
        // Rank 5 is enough for both slots to hold an offer. Without these two assertions a
        // collapsed slot would simply be absent from the picture.
        ASSERT_NE(slots->Permanent()->Logic(), nullptr);
        ASSERT_NE(slots->Temporary()->Logic(), nullptr);
    });
}

} // namespace
