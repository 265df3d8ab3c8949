/*
 * Drives the login panel's social sign-in with a scripted provider answer and checks the dialogs
 * around it. A click opens the waiting dialog and starts the panel's Authorize routine, which the
 * fixture replaces with its own; that routine waits a frame and then sets the provider's
 * authorized state or throws. The outcome is then read from the panel's connected state and from
 * the dialogs open in the view history.
 */
#include <gtest/gtest.h>

#include "AppSystems/Social/SocialManager.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Screens/ScreenLoginPanel.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Ui/Screens/SystemDialogs.h"
#include "Ui/Screens/ScreensViewBuilder.h"

namespace {

using AppSystems::PlatformType;

class ScreenLoginPanelTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* name : {"ScreenLoginPanel", "WidgetSocialNetwork", "DialogThrobber", "DialogSystemError"}) UseShipped(name);
        social->InitManager();
        panel = Ui::ShowScreenLoginPanel(*builder, [this] { ++starts; });
        panel->Authorize = [this](PlatformType) { return SignIn(this); };
    }
    void TearDown() override {
        social->UninitManager();
        ScreensFixture::TearDown();
    }
    void Register(AppSystems::ContainerBuilder& b) override {
        b.RegisterInstance(std::make_shared<Core::Client::PreferencesWrapper>(std::make_shared<Core::Client::DefaultSerializer>(), store));
        b.RegisterInstance(social);
    }
    // The provider's answer after a frame: signed in, refused, or an error.
    enum class Outcome { Success, Refused, Raises };
    // Static and given the fixture as a parameter, because a coroutine keeps its parameters in its
    // own frame, while a lambda's captures live in the lambda object and would be gone if the
    // panel dropped it during the wait.
    static Core::Client::Routine SignIn(ScreenLoginPanelTest* test) {
        co_yield nullptr;
        // The throw comes before the assignment, so Authorized keeps its earlier value.
        if (test->outcome == Outcome::Raises) throw std::runtime_error("sdk gone");
        test->Facebook().Authorized = test->outcome == Outcome::Success;
    }
    AppSystems::BaseSocialProvider& Facebook() { return social->GetSocialProviderByType(PlatformType::Facebook); }
    template <class T>
    std::vector<T*> Open(const std::string& layer) {
        return history.GetAllViews<T>(layer, Core::Client::Ui::Direction::FromBottom);
    }

    MemoryPreferencesStore store;
    std::shared_ptr<AppSystems::SocialManager> social = std::make_shared<AppSystems::SocialManager>(nullptr, &store);
    Ui::ScreenLoginPanel* panel = nullptr;
    Outcome outcome = Outcome::Success;
    int starts = 0;
};

TEST_F(ScreenLoginPanelTest, TheWaitingDialogClosesOnEveryWayOutOfTheSignIn) {
    struct Case {
        Outcome outcome;
        bool connected;
        size_t errors;
    };
    // Success has to come last: the provider stays signed in, and a click on a connected button
    // starts no sign-in. Only a refusal opens an error dialog; a throw just closes the waiting
    // one.
    const Case cases[] = {{Outcome::Refused, false, 1}, {Outcome::Raises, false, 0}, {Outcome::Success, true, 0}};
    for (const auto& c : cases) {
        outcome = c.outcome;
        panel->Facebook()->Button()->FireClick();
        Frames(1);
        // The routine is still waiting at its yield here, so the dialog can be seen open.
        ASSERT_EQ(Open<Ui::DialogThrobber>("Throbber").size(), 1u) << static_cast<int>(c.outcome);
        EXPECT_EQ(Open<Ui::DialogThrobber>("Throbber")[0]->LabelLoadingTitle()->text(), "Connecting...");
        Frames(3);
        EXPECT_TRUE(Open<Ui::DialogThrobber>("Throbber").empty()) << static_cast<int>(c.outcome);
        EXPECT_EQ(panel->Facebook()->Connected(), c.connected);
        const auto errors = Open<Ui::DialogSystemError>("Error");
        ASSERT_EQ(errors.size(), c.errors);
        if (!errors.empty()) {
            EXPECT_EQ(errors[0]->LabelMessage()->text(), "Could not sign in. Please try again later.");
            errors[0]->PivotButton()->GetChild(0).gameObject().GetComponent<SystemUi::WidgetButton>()->FireClick(); // its OK closes it
            // Closing the dialog also keeps it out of the next row's error count.
            Frames(2);
            EXPECT_TRUE(Open<Ui::DialogSystemError>("Error").empty());
        }
    }
    // Connected: a tap on the button does nothing.
    panel->Facebook()->Button()->FireClick();
    Frames(2);
    EXPECT_TRUE(Open<Ui::DialogThrobber>("Throbber").empty());
}

TEST_F(ScreenLoginPanelTest, AScreenClosedDuringTheSignInTakesItsWaitingDialogAlong) {
    panel->Facebook()->Button()->FireClick();
    Frames(1);
    ASSERT_EQ(Open<Ui::DialogThrobber>("Throbber").size(), 1u);
    // Only one frame has run since the click, so the screen closes with the routine still waiting.
    panel->HandleStartGame();
    EXPECT_EQ(starts, 1);
    Frames(2);
    EXPECT_FALSE(panel->IsInited());
    EXPECT_TRUE(Open<Ui::DialogThrobber>("Throbber").empty());
}

} // namespace
