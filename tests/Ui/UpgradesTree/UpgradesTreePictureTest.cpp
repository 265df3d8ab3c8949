// The upgrades tree in the running game, in English and in Russian (upgrades-tree.png, kept in
// docs/images): the start selected, a locked node with its reasons, an affordable node.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/UpgradesTree/UpgradesTree.h"

namespace {

class UpgradesTreePictureTest : public TestSupport::OffscreenClientFixture {
protected:
    UpgradesTreePictureTest() : OffscreenClientFixture("dravolt_upgrades_tree_pictures_") {}
};

TEST_F(UpgradesTreePictureTest, TheStartALockedNodeAndAnAffordableOne) {
    // This comes before StartClient, so a machine that cannot give an offscreen window skips the
    // test rather than failing it.
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient("English");
    // Mid-game: rank 4, the first upgrades unlocked, resources for the next mining one.
    PrepareProfile([] {
        auto& context = *Get<AppSystems::GameContext>();
        for (const auto& [line, def] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[line] = "Finish";
        Get<Game::RanksLogicManager>()->Data().Rank = 4;
        auto& upgrades = *Get<Game::UpgradesLogicManager>();
        // Unlocking without charge leaves the resources alone, so the amounts added below are not
        // reduced by these three.
        for (const char* id : {"UnlockMiningPoints_01", "UnlockCraftUnit_Materials", "MiningPoint_ProductionSpeed_01"}) upgrades.UnlockUpgradeNoCharge(id);
        auto& resources = *Get<Game::ProductionResourcesLogicManager>();
        resources.Add("Resource_3", 800);
        resources.Add("Material_1", 50);
    });
    std::vector<platform::CapturedFrame> rows;
    // The empty id is the start node. The second node stays locked at rank 4, and the third is the
    // one the resources above are meant for.
    for (const char* selected : {"", "ResourceSellPriceIncrease_Materials", "MiningPoint_ShipSpeed_01"}) {
        const std::string id = selected;
        const auto frames = ShootInBothLanguages("upgrades-tree-" + (id.empty() ? std::string("Start") : id) + ".png", [id] {
            auto& dialogs = *Get<Game::LobbyDialogsController>();
            // The dialog may still be open from an earlier shot. The cast gives null both for no
            // dialog and for one of another type, and the lobby click is made just in those cases.
            if (!dynamic_cast<Ui::DialogUpgradesTree*>(dialogs.CurrentDialog())) dialogs.ProcessUpgradesClickLobby();
            auto* tree = dynamic_cast<Ui::DialogUpgradesTree*>(dialogs.CurrentDialog());
            // A failed ASSERT returns from this lambda and not from the test, so the shooting goes
            // on after it.
            ASSERT_NE(tree, nullptr);
            tree->HandleWidgetClicked(tree->GetUpgradeWidgetAndScrollToIt(id));
        });
        rows.push_back(SideBySide(frames[0], frames[1]));
    }
    platform::CapturedFrame joined;
    // Appending one row's pixels after another's stacks them vertically, which holds only while
    // all rows have the same width; the first row's is taken for the whole picture.
    joined.Width = rows.front().Width;
    for (const auto& row : rows) {
        joined.Height += row.Height;
        joined.Pixels.insert(joined.Pixels.end(), row.Pixels.begin(), row.Pixels.end());
    }
    Write(joined, "upgrades-tree.png");
}

} // namespace
