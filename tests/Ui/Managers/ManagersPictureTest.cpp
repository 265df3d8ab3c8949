// The managers' dialogs in the running game, shot in English and in Russian (managers.png,
// manager-set.png, manager-confirm.png, manager-upgrade.png, kept in docs/images) and
// checked by pixels where the drawing is the point: the tier colours and the grey cards.
#include <array>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/Managers/ManagersViewBuilder.h"

namespace {

using TestSupport::PlayerInput;

// Shoots the managers' dialogs from a profile written by PrepareMidGame. CloseAll empties the
// dialog layer between shots, and Stack joins the English and Russian pairs into one tall picture.
// Each test looks at Window before anything else and skips where there is no offscreen GL.
class ManagersPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    ManagersPictureTest() : OffscreenClientFixture("dravolt_managers_pictures_") {}

    // A mid-game collection: hired managers of two tiers (one at the top level, on the second
    // mine), one found but not hired, the rest not found; `more` adds two hired Rare ones, one
    // on the first mine.
    void PrepareMidGame(bool more) {
        StartClient("English");
        PrepareProfile([more] {
            auto& context = *Get<AppSystems::GameContext>();
            // Each line in the definitions gets a save point, so a tutorial line added there later
            // is covered without a change here.
            for (const auto& [line, def] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[line] = "Finish";
            Get<Game::RanksLogicManager>()->Data().Rank = 6;
            auto& saved = context.GameData->Managers.Managers;
            // The first number is the level: 0 means found but not hired, as for Manager_13, and
            // Manager_15's 10 is the top level, which the first test reads back as "Max".
            saved["Manager_08"] = {1, 2};
            saved["Manager_13"] = {0, 1};
            saved["Manager_15"] = {10, 4};
            auto& managers = *Get<Game::ManagersLogicManager>();
            // The saved entry is written before the assignment, so the manager put on the mine is
            // one the profile already holds.
            managers.SetManagerToPoint("Manager_15", "Mine_02");
            if (more) {
                // Both are hired, but only Manager_02 gets a mine. That leaves Mine_01 taken and
                // Manager_01 free, which is the state the confirmation shot starts from.
                saved["Manager_01"] = {3, 3};
                saved["Manager_02"] = {2, 1};
                managers.SetManagerToPoint("Manager_02", "Mine_01");
            }
            Get<Game::CurrencyLogicManager>()->Add("ManagerUpgrade", 30, "test");
        });
    }
    static AppSystems::ViewBuilderManager& Builder() { return *Get<AppSystems::ViewBuilderManager>(); }
    // Closes in two steps: first what the lobby's controller holds, then what else is on the
    // Dialog layer. The second step matters because the chooser and the level-up popup are opened
    // straight through the builder, not through the controller.
    static void CloseAll() {
        Get<Game::LobbyDialogsController>()->CloseAllDialogs();
        Builder().CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::Dialog));
    }
    // Appends the rows' pixels one after another, which needs at least one row and the same width
    // for all of them. Frames keep their bottom line first in memory, so the first entry ends up
    // lowest in the picture.
    static platform::CapturedFrame Stack(const std::vector<platform::CapturedFrame>& rows) {
        platform::CapturedFrame joined;
        joined.Width = rows.front().Width;
        for (const auto& row : rows) joined.Height += row.Height;
        // Both sides are widened to size_t before the multiplication, so a tall stack is not
        // computed in int. The 4 is the bytes of one pixel.
        joined.Pixels.reserve(static_cast<size_t>(joined.Width) * static_cast<size_t>(joined.Height) * 4);
        for (const auto& row : rows) joined.Pixels.insert(joined.Pixels.end(), row.Pixels.begin(), row.Pixels.end());
        return joined;
    }
};

// Opens the collection through the lobby's click handler. The texts and card positions are read in
// the callback, while the dialog is there to ask; the colours are read afterwards from the
// returned frames, at the positions noted.
TEST_F(ManagersPictureTest, TheCollectionShowsTheFoundCardsInTheirTierColoursAndTheOthersGrey) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    PrepareMidGame(false);
    // One centre for each language, zeroed at the start: a failed ASSERT in the callback leaves
    // only the callback, and the loop below still reads these points.
    std::array<glm::vec2, 2> hired{}, notFound{};
    const auto frames = ShootInBothLanguages("managers.png", [] { Get<Game::LobbyDialogsController>()->ProcessManagersClickLobby(); },
                                             [&](size_t i) {
                                                 // The cast gives null when another kind of dialog is
                                                 // current, so the assertion also proves that the
                                                 // click opened the right one.
                                                 auto* dialog = dynamic_cast<Ui::DialogManagers*>(Get<Game::LobbyDialogsController>()->CurrentDialog());
                                                 ASSERT_NE(dialog, nullptr);
                                                 // A card at the top level says so instead of counting towards nothing.
                                                 EXPECT_EQ(dialog->Cards().at("Manager_15")->_widgetProgressBar->_labelValue->text(), i == 0 ? "Max" : "Макс.");
                                                 hired[i] = PlayerInput::CentreOf(dialog->Cards().at("Manager_15")->GetWidgetManagerCard()->_imageBackground->transform());
                                                 notFound[i] = PlayerInput::CentreOf(dialog->Cards().at("Manager_14")->GetWidgetManagerCard()->_imageBackground->transform());
                                             });
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "English" : "Russian");
        // The Legendary card's frame is orange (red well above blue); a card not found is grey.
        const auto gold = Testing::PixelAt(frames[i], hired[i] + glm::vec2(-70.0f, 0.0f));
        // Red must lead blue by more than 60: 200 against 120 passes, 180 against 120 does not.
        EXPECT_GT(gold[0], gold[2] + 60);
        const auto grey = Testing::PixelAt(frames[i], notFound[i] + glm::vec2(-50.0f, 0.0f));
        // Grey is taken as red and blue lying close together, whichever is larger: 120 against 100
        // differ by 20 and pass, 130 against 100 do not.
        EXPECT_LT(std::abs(grey[0] - grey[2]), 24);
    }
}

// Shoots three kinds of dialog from one profile. The pictures are the result here, and no pixel is
// compared. Each opening starts with CloseAll, so the dialog of the shot before does not stay on
// the layer.
TEST_F(ManagersPictureTest, TheChooserTheConfirmationAndTheLevelUpPopup) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    PrepareMidGame(true);
    ShootInBothLanguages("manager-set.png", [] {
        CloseAll();
        Ui::ShowManagerSet(Builder(), "Mine_01");
    });
    ShootInBothLanguages("manager-confirm.png", [] {
        CloseAll();
        auto* chooser = Ui::ShowManagerSet(Builder(), "Mine_01");
        // The confirmation is reached by calling the card's handler directly, without a tap, for a
        // mine that already has Manager_02.
        chooser->HandleCardClick("Manager_01");
    });
    std::vector<platform::CapturedFrame> rows;
    // Levels 0, 3 and 10: not hired yet, part of the way up, and at the top.
    for (const char* id : {"Manager_13", "Manager_01", "Manager_15"}) {
        const std::string manager = id;
        const auto frames = ShootInBothLanguages("manager-upgrade-" + manager + ".png", [manager] {
            CloseAll();
            Ui::ShowManagerUpgrade(Builder(), manager);
        });
        rows.push_back(SideBySide(frames[0], frames[1]));
    }
    // Manager_13's row was pushed first and so lies at the bottom of the picture, with
    // Manager_15's at the top.
    Write(Stack(rows), "manager-upgrade.png");
}

} // namespace
