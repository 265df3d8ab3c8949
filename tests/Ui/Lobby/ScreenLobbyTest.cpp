// The lobby screen's start of the first-run tutorial: which line groups it tries, and when,
// by what the interface shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Animation/Animator.h"
#include "AppSystems/Services/ServiceDoubles.h"
#include "SystemUi/DialogStandardWithButtons.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Lobby/LobbyViewBuilder.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/Screens/ScreensFixture.h"

namespace {

// The tutorial service is replaced by a double that records which groups were asked to start, so
// the tests can read the lobby's choices without playing a tutorial line.
class ScreenLobbyTest : public TestSupport::ScreensFixture {
protected:
    void Register(AppSystems::ContainerBuilder& b) override {
        // The double is registered under the interface and also kept in the fixture, so a test can
        // set its state and read its record while the lobby uses the same object.
        b.RegisterInstance<AppSystems::IHardTutorialService>(tutorial);
    }
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* name : {"ScreenLobby", "DialogStandardWithButtons"}) UseShipped(name);
    }
    // Created with the fixture object itself, so it exists before gtest calls SetUp.
    std::shared_ptr<AppSystems::Testing::HardTutorialDouble> tutorial = std::make_shared<AppSystems::Testing::HardTutorialDouble>();
};

// At 60 frames a second 186 frames make 3.1 s. Steps at 0, 1.5 and 3 s fit in and the next one at
// 4.5 s does not, so a group that may start is tried exactly three times.
TEST_F(ScreenLobbyTest, TheTutorialStartRoutineTriesTheGroupsTheInterfaceLeavesRoomFor) {
    using Attempts = std::vector<std::string>;
    struct Case {
        const char* name;
        bool bothCompleted;
        bool dialogOnDialogLayer;
        bool dialogOverScreen;
        bool running;
        Attempts expected; // over 3.1 s of game time: the steps at 0, 1.5 and 3 s
    };
    // The two layers act differently: a popup on the dialog layer holds back both groups, while a
    // dialog on DialogOverScreen2 holds back "Main" and leaves "MainOnOverlay" to be tried. With
    // both open, the popup's rule wins.
    const Case cases[] = {
        {"both groups completed: no attempt", true, false, false, false, {}},
        {"a popup on the dialog layer: none tried", false, true, false, false, {}},
        {"a popup and a lobby dialog: none tried", false, true, true, false, {}},
        {"only a lobby dialog: only the overlay group", false, false, true, false, {"MainOnOverlay", "MainOnOverlay", "MainOnOverlay"}},
        {"nothing open: both, every 1.5 s", false, false, false, false,
         {"MainOnOverlay", "Main", "MainOnOverlay", "Main", "MainOnOverlay", "Main"}},
        {"a line running: it waits", false, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One double serves every row, so its record and completed groups are emptied first;
        // otherwise attempts from the row before would count in this one.
        tutorial->StartAttempts.clear();
        tutorial->CompletedGroups.clear();
        if (c.bothCompleted) tutorial->CompletedGroups = {"Main", "MainOnOverlay"};
        tutorial->Running = c.running;
        Ui::DialogBase* popup = nullptr;
        Ui::DialogBase* stock = nullptr;
        if (c.dialogOnDialogLayer)
            popup = SystemUi::ShowStandardWithButtons(*builder, "Title", "Message", SystemUi::ButtonConfig::CreateGreen());
        // Any view on the feature dialogs' layer (the real stock needs the level's logic).
        if (c.dialogOverScreen)
            stock = builder->ShowDialog<SystemUi::DialogStandardWithButtons>(
                "DialogStandardWithButtons", Core::Client::Ui::Options::DialogOverScreen2, AppSystems::DialogFadeBackgroundType::None,
                AppSystems::DialogAnimationType::None, "Title", "Message", SystemUi::ButtonConfig::CreateGreen());
        // The popups are opened before the lobby because its first step comes at 0 s and would
        // otherwise find nothing open.
        Ui::ScreenLobby* lobby = Ui::ShowScreenLobby(*builder);
        Frames(186); // 3.1 s
        EXPECT_EQ(tutorial->StartAttempts, c.expected);
        builder->CloseScreen(lobby);
        if (popup) builder->CloseDialog(popup);
        if (stock) builder->CloseDialog(stock);
        Frames(30);
        // Once the screen is closed its routine has ended with it.
        const size_t attempts = tutorial->StartAttempts.size();
        // In the row with a running line the service would still hold the routine back, so it is
        // released first. The 120 frames are 2 s, longer than the 1.5 s step, so a routine that
        // outlived its screen would have to show itself.
        tutorial->Running = false;
        Frames(120);
        EXPECT_EQ(tutorial->StartAttempts.size(), attempts);
    }
}

TEST_F(ScreenLobbyTest, TheCannedPopupsSayTheirTitleAndMessageWithOneOkButton) {
    struct Case {
        void (*show)(AppSystems::ViewBuilderManager&);
        const char* message;
    };
    const Case cases[] = {{SystemUi::ShowFunctionalityNotReady, "This feature is on its way."},
                          {SystemUi::ShowLockedButton, "Keep playing to unlock this."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.show(*builder);
        SystemUi::DialogStandardWithButtons* popup = nullptr;
        // The lookup is a fatal check because the lines below dereference the popup.
        ASSERT_TRUE(builder->TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), popup));
        EXPECT_EQ(popup->Text()->text(), c.message);
        EXPECT_EQ(popup->PivotButtons()->childCount(), 1u);
        // Closed before the next row, so that its lookup cannot find this row's popup.
        builder->CloseDialog(popup);
        Frames(30);
    }
}

TEST_F(ScreenLobbyTest, AnAnimationIsFoundByItsNameAmongTheControllersStates) {
    auto go = platform::GameObject::Create("Animated");
    auto* parts = go->AddComponent<platform::Animator>();
    // Asked before a controller is set: an animator without one gives null, as an unknown name or
    // a null animator does below.
    EXPECT_EQ(Ui::WidgetGameBase::GetWidgetAnimationByName(parts, "Show"), nullptr);
    parts->SetController(platform::AnimatorControllerDef::Parse(
        R"({"DefaultState": "Idle", "States": [{"Name": "Idle"}, {"Name": "Show", "Loop": false, "Duration": 0.4}]})"));
    const auto* show = Ui::WidgetGameBase::GetWidgetAnimationByName(parts, "Show");
    ASSERT_NE(show, nullptr);
    EXPECT_FLOAT_EQ(show->Duration, 0.4f);
    EXPECT_EQ(Ui::WidgetGameBase::GetWidgetAnimationByName(parts, "Hide"), nullptr);
    EXPECT_EQ(Ui::WidgetGameBase::GetWidgetAnimationByName(nullptr, "Show"), nullptr);
}

} // namespace
