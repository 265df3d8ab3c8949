// The rank-up dialog opens on each rank change while the controller runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Services/ServiceDoubles.h"
#include "Game/Features/Ranks/RanksViewController.h"
#include "Game/ProgressionTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Each dialog opened is recorded by name in the view builder double, so the test compares the
// calls themselves rather than any real window.
TEST(RanksViewController, EachRankChangeOpensTheRankUpDialogUntilUninit) {
    GameFixture app("rankview", ProgressionDefinitions());
    ProgressionScope scope(app);
    auto views = std::make_shared<AppSystems::Testing::ViewBuilderDouble>();
    // The double is bound before Init, so that the controller's dialog calls end up in Calls.
    AppSystems::DependencyScope::AddGameChildScope(
        [views](AppSystems::ContainerBuilder& b) { b.RegisterInstance<AppSystems::IViewBuilderService>(views); });
    RanksViewController controller;
    controller.Init();
    scope.Ranks->UpgradeRank();
    scope.Ranks->UpgradeRank();
    scope.Ranks->UpgradeRank();  // the last rank: no change, no dialog
    EXPECT_EQ(views->Calls, (std::vector<std::string>{"ShowRankUp", "ShowRankUp"}));
    controller.Uninit();
    // No rank is left to reach, so the event is raised by hand; a count still at 2 shows that
    // Uninit ended the subscription.
    scope.Ranks->OnRankChanged.Invoke();
    EXPECT_EQ(views->Calls.size(), 2u);
}

} // namespace
