/*
 * Checks the developer login panel against an in-memory store: which typed ids it accepts, how its
 * controls follow the toggle, what its clear handlers remove and when the game starts. The panel's
 * handlers write launch settings through the same PreferencesManager that the tests read back, so
 * a change can be checked right after the call. Settings meant to be found on opening are stored
 * before the panel is shown. Starting hands the settings to a callback, which collects them in a
 * list so that the number of starts can be checked too.
 */
#include <regex>

#include <gtest/gtest.h>

#include "AppSystems/LocalProfile/PreferencesManager.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreensViewBuilder.h"
#include "Ui/Screens/UiSystemViews.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace {

using AppSystems::LaunchSettings;
using AppSystems::PreferencesManager;

class ScreenDevLoginPanelTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UseShipped("ScreenDevLoginPanel");
    }
    void Register(AppSystems::ContainerBuilder& b) override { b.RegisterInstance(prefs); }
    Ui::ScreenDevLoginPanel* Show() {
        auto* panel = Ui::ShowScreenDevLoginPanel(*builder, [this](const LaunchSettings& s) { started.push_back(s); });
        // Points the panel at the store beneath prefs, so what it clears can be checked there with
        // HasKey.
        panel->_store = &store;
        return panel;
    }
    LaunchSettings Stored() const { return prefs->LaunchSettings(); }

    // Stays above prefs, whose initialiser is given this store.
    MemoryPreferencesStore store;
    std::shared_ptr<PreferencesManager> prefs = std::make_shared<PreferencesManager>(
        std::make_shared<Core::Client::PreferencesWrapper>(std::make_shared<Core::Client::DefaultSerializer>(), store));
    std::vector<LaunchSettings> started;
};

TEST_F(ScreenDevLoginPanelTest, OnlyWellFormedTypedIdsAreStored) {
    prefs->LaunchSettings(LaunchSettings{true, "Test_start", false, false});
    auto* panel = Show();
    // The rows run in order on one panel, and a rejected text leaves the last accepted id in
    // place: the rows after abc expect Test_abc until the one with 36 characters passes. The typed
    // text has no prefix; Test_ is added before storing.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "Test_abc"},
        {"", "Test_abc"},                      // empty: kept as it was
        {"a b", "Test_abc"},                   // spaces
        {"../../prefs", "Test_abc"},           // path pieces
        {"x\";DROP", "Test_abc"},              // quotes and separators
        {"caf\xC3\xA9", "Test_abc"},           // outside ASCII
        {std::string(37, 'z'), "Test_abc"},    // longer than a GUID
        {std::string(36, 'z'), "Test_" + std::string(36, 'z')},
        {"Player-7_b", "Test_Player-7_b"},
    };
    for (const auto& [typed, stored] : cases) {
        panel->HandleTestIdChanged(typed); // the field's own limit aside
        EXPECT_EQ(Stored().TestId, stored) << typed;
        EXPECT_EQ(panel->LabelDeviceId()->text(), "Device Id: " + stored) << typed;
    }
    panel->InputTestId()->SetText("typed");
    EXPECT_EQ(Stored().TestId, "Test_typed"); // the field reaches the handler
    panel->HandleGenerateTestId();
    // A version 4 GUID: the third group starts with 4 and the fourth with 8, 9, a or b. With its
    // hyphens it has 8+4+4+4+12+4 = 36 characters, exactly the longest typed id accepted above.
    EXPECT_TRUE(std::regex_match(Stored().TestId, std::regex("Test_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << Stored().TestId;
}

TEST_F(ScreenDevLoginPanelTest, OpeningKeepsTheStoredSettingsAndTheToggleShowsTheIdControls) {
    prefs->LaunchSettings(LaunchSettings{false, "Test_kept", true, false});
    auto* panel = Show();
    // Setting the id field's text reaches the handler that stores ids, so filling the field on
    // opening must not change the stored one.
    EXPECT_EQ(Stored().TestId, "Test_kept");
    EXPECT_TRUE(Stored().SkipTutorial);
    EXPECT_EQ(panel->LabelDeviceId()->text(), "Device Id: Real"); // toggle off: the real id
    EXPECT_FALSE(panel->InputTestId()->gameObject().activeSelf());
    EXPECT_FALSE(panel->ButtonGenerateTestId()->gameObject().activeSelf());
    EXPECT_EQ(panel->InputTestId()->text(), "kept");

    panel->ToggleTestId()->SetIsOn(true);
    EXPECT_TRUE(Stored().UseTestId);
    EXPECT_EQ(panel->LabelDeviceId()->text(), "Device Id: Test_kept");
    EXPECT_TRUE(panel->InputTestId()->gameObject().activeSelf());
    EXPECT_TRUE(panel->ButtonGenerateTestId()->gameObject().activeSelf());
}

TEST_F(ScreenDevLoginPanelTest, ClearingAndStarting) {
    store.SetString("Profile", "{}");
    auto* panel = Show();
    panel->HandleToggleSkipTutorial(true);
    panel->HandleClearPlayerState();
    EXPECT_FALSE(store.HasKey("Profile"));
    EXPECT_TRUE(Stored().SkipTutorial); // the launch settings live under their own key
    panel->HandleClearAllPreferences();
    EXPECT_FALSE(store.HasKey(PreferencesManager::LaunchSettingsPrefsKey));
    panel->HandleToggleIgnoreSocialNetworks(true); // the panel's own copy is written back
    EXPECT_TRUE(Stored().SkipTutorial);
    EXPECT_TRUE(Stored().IgnoreSocialNetworks);

    panel->HandleStartGame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].SkipTutorial);
    EXPECT_FALSE(panel->IsInited());
}

TEST_F(ScreenDevLoginPanelTest, APlayersBuildNeverShowsThePanel) {
    // The flag tells the two kinds of build apart. Both objects share one history and one view
    // builder, so the Login layer can be compared between them.
    Ui::UiSystemViews release(&history, false);
    release.SetViewBuilder(builder.get());
    prefs->LaunchSettings(LaunchSettings{true, "Test_dev", true, true});
    release.ShowScreenDevLoginPanel([this](const LaunchSettings& s) { started.push_back(s); });
    // The callback has already run inside the call; no frame is needed.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FALSE(started[0].SkipTutorial); // the developer's stored options are not read
    EXPECT_TRUE(history.GetAllViews("Login").empty());

    Ui::UiSystemViews development(&history, true);
    development.SetViewBuilder(builder.get());
    development.ShowScreenDevLoginPanel([this](const LaunchSettings& s) { started.push_back(s); });
    EXPECT_EQ(started.size(), 1u); // waits for the panel's start button
    EXPECT_EQ(history.GetAllViews("Login").size(), 1u);
}

} // namespace
