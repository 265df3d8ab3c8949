/*
 * Checks how the system error dialog and the throbber behave from being shown to being closed.
 * Each test opens its dialog through the fixture's builder, reads the widgets and the layer kept
 * in the history, then steps frames by hand. Closing takes frames, so IsInited is checked only
 * after some have run.
 */
#include <gtest/gtest.h>

#include "Ui/Screens/ScreensFixture.h"
#include "SystemUi/WidgetWindow.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/SystemDialogs.h"
#include "Ui/Screens/ScreensViewBuilder.h"

namespace {

class SystemDialogsTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        // The base set-up goes first: it adds the assets folder that UseShipped loads from. These
        // two templates are not in the base list, so they are added here.
        ScreensFixture::SetUp();
        UseShipped("DialogSystemError");
        UseShipped("DialogThrobber");
    }
    static SystemUi::WidgetButton* OnlyButton(Ui::DialogSystemError* dialog) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(dialog->PivotButton()->childCount(), 1u);
        return dialog->PivotButton()->GetChild(0).gameObject().GetComponent<SystemUi::WidgetButton>();
    }
    static std::string Title(Ui::DialogBase* dialog) {
        return dialog->Window()->ContainerHeader()->transform().GetChild(0).gameObject().GetComponentInChildren<platform::ui::Text>()->text();
    }
};

TEST_F(SystemDialogsTest, TheErrorDialogsButtonRunsTheActionAndOnlyItLeaves) {
    int pressed = 0;
    auto* dialog = Ui::ShowSystemError(*builder, "Common_Ok", "Message", "Restart", [&] { ++pressed; });
    EXPECT_EQ(Title(dialog), "Common_Ok"); // plain text, even when it looks like a key
    EXPECT_EQ(dialog->LabelMessage()->text(), "Message");
    EXPECT_EQ(dialog->Window()->PivotButtonClose()->childCount(), 0u); // no close cross
    auto* button = OnlyButton(dialog);
    EXPECT_EQ(platform::ui::RectTransform::Of(button->transform())->sizeDelta(), glm::vec2(350, 98));
    EXPECT_EQ(button->Config().Style, SystemUi::WidgetButtonStyle::Green);
    EXPECT_EQ(history.GetHistoryElement(dialog)->ShowOptions().Layer, "Error");

    // The back key is taken and changes nothing: the error waits for its button.
    EXPECT_TRUE(dialog->NotifyBackPressed());
    // Thirty frames of 1/60 s are half a second, the same run that completes the real close below,
    // so a close wrongly begun by the back key would show up.
    Frames(30);
    EXPECT_TRUE(dialog->IsInited());
    EXPECT_FALSE(dialog->ExitLocked());
    EXPECT_EQ(pressed, 0);

    button->FireClick();
    Frames(30);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(dialog->IsInited()); // the action decides whether it closes
    builder->CloseDialog(dialog);
    Frames(30);
    EXPECT_FALSE(dialog->IsInited());

    // Without an action the button does nothing at all.
    auto* silent = Ui::ShowSystemError(*builder, "T", "M", "Ok", nullptr);
    OnlyButton(silent)->FireClick();
    Frames(5);
    EXPECT_TRUE(silent->IsInited());
    EXPECT_FALSE(silent->ExitLocked());
}

TEST_F(SystemDialogsTest, TheThrobberShowsItsTitleUntilItsCallerClosesIt) {
    auto* loading = Ui::ShowThrobber(*builder);
    EXPECT_EQ(loading->LabelLoadingTitle()->text(), "Loading...");
    EXPECT_EQ(history.GetHistoryElement(loading)->ShowOptions().Layer, "Throbber");
    // The label is read with no frame in between, so the new title has to be written by the call
    // itself.
    loading->UpdateTitle("Almost there");
    EXPECT_EQ(loading->LabelLoadingTitle()->text(), "Almost there");
    builder->CloseDialog(loading);
    Frames(5);
    EXPECT_FALSE(loading->IsInited());
    auto* titled = Ui::ShowThrobber(*builder, "Connecting");
    EXPECT_EQ(titled->LabelLoadingTitle()->text(), "Connecting");
}

} // namespace
