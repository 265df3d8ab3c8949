// The mining point dialog in the running game, shot in English and Russian for docs/images:
// a point with an empty manager slot, and a point with a manager and its ship speed at the
// last grade.
#include <gtest/gtest.h>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"

namespace {

using Definitions::Enums::MiningPointStat;

// Takes two pictures of the same mine's dialog from one profile prepared twice: first with its
// manager slot empty, then with a manager assigned and the ship speed at the last listed grade.
// PrepareMines writes the state, the shooting helper opens the dialog through the lobby
// controller, and a check on each shot looks through Dialog() at the badge and icon the picture
// has to show. The plain preparation has to come first, because nothing here takes a manager off
// again.
class MiningPointPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    MiningPointPictureTest() : OffscreenClientFixture("dravolt_mining_point_picture_") {}
    static Ui::DialogUpgradeMiningPoint* Dialog() {
        // The cast gives null when no dialog is open or when the open one is of another type, so a
        // null check covers both cases.
        return dynamic_cast<Ui::DialogUpgradeMiningPoint*>(Get<Game::LobbyDialogsController>()->CurrentDialog());
    }
    void PrepareMines(bool withManager) {
        PrepareProfile([withManager] {
            auto points = Get<Game::MiningPointsLogicManager>();
            // A mine that is already unlocked is skipped, so the same preparation can run twice in
            // one test.
            for (const char* id : {"Mine_01", "Mine_02"})
                if (!points->CheckIsMiningPointUnlocked(id)) points->UnlockMiningPointNoCharge(id);
            Get<Game::CurrencyLogicManager>()->Add("Soft", 5000, "test");
            if (!withManager) return;
            auto managers = Get<Game::ManagersLogicManager>();
            managers->UnlockManager("Manager_01");
            // The manager goes to Mine_02, the mine both shots open; Mine_01 is unlocked but not
            // shown.
            managers->SetManagerToPoint("Manager_01", "Mine_02");
            // The last ship grade, saved with the change and read back by the restart.
            const auto& grades = Get<AppSystems::GameContext>()->Defs->MiningPoints->MiningPointShipSpeedGradesLevels;
            Get<AppSystems::GameContext>()->GameData->MiningPoints.MiningPoints.Get("Mine_02").ShipSpeedLevel = grades.back().GradeLevel;
        });
    }
};

TEST_F(MiningPointPictureTest, AnEmptySlotAndAManagerAtTheLastGrade) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient();
    PrepareMines(false);
    ShootInBothLanguages("mining-point.png", [] { Get<Game::LobbyDialogsController>()->ProcessMiningPointClick("Mine_02"); },
                         [](size_t) {
                             // ASSERT leaves just this lambda, which is enough to keep the next
                             // line from using a null dialog.
                             ASSERT_NE(Dialog(), nullptr);
                             EXPECT_FALSE(Dialog()->ManagerLevelBadge()->activeSelf());
                         });
    PrepareMines(true);
    ShootInBothLanguages("mining-point-manager.png", [] { Get<Game::LobbyDialogsController>()->ProcessMiningPointClick("Mine_02"); },
                         [](size_t) {
                             ASSERT_NE(Dialog(), nullptr);
                             EXPECT_TRUE(Dialog()->ManagerLevelBadge()->activeSelf());
                             EXPECT_TRUE(Dialog()->StatRow(MiningPointStat::ShipSpeed)->_goProgressMaxLevelIcon->activeSelf());
                         });
}

} // namespace
