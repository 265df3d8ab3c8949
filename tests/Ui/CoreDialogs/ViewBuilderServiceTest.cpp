// The logic's show rows in the whole client: a row opens its dialog; a row whose dialog is
// not built yet runs its callback at once, so the caller (a lock, a queue) never waits.
#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Services/UiServices.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"

namespace {

using AppSystems::DependencyScope;

class ViewBuilderServiceTest : public TestSupport::HeadlessClientFixture {
protected:
    ViewBuilderServiceTest() : HeadlessClientFixture("dravolt_view_rows_") {}
    void StartLobby() {
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(10);
    }
    static AppSystems::IViewBuilderService& Rows() { return *DependencyScope::Game()->Resolve<AppSystems::IViewBuilderService>(); }

    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
};

TEST_F(ViewBuilderServiceTest, TheInputBlockerOpensAndClosesOnTheTutorialLayer) {
    StartLobby();
    auto& builder = *DependencyScope::Game()->Resolve<AppSystems::ViewBuilderManager>();
    const std::string layer(Core::Client::Ui::UiLayers::Tutorial);
    Game::DialogHardTutorialInputBlocker* blocker = nullptr;
    Rows().ShowHardTutorialInputBlocker();
    ASSERT_TRUE(builder.TryGetViewOfType(layer, blocker));
    Rows().CloseHardTutorialInputBlocker();
    Player.Frames(30);
    EXPECT_FALSE(builder.TryGetViewOfType(layer, blocker));
    // A close with none open is harmless.
    Rows().CloseHardTutorialInputBlocker();
}

} // namespace
