/*
 * Checks that launch settings survive the trip through a preferences store as JSON text: one side
 * of each check touches the in-memory store directly, the other goes through the manager. The last
 * test sets the login panel of the headless views on the same manager and follows stored settings
 * to the start callback, and edits back to the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "AppSystems/Loader/HeadlessSystemViews.h"
#include "AppSystems/LocalProfile/PreferencesManager.h"
#include "Base/Exceptions.h"
#include "platform/Storage/MemoryPreferencesStore.h"

using namespace AppSystems;

namespace {

struct PreferencesManagerTest : ::testing::Test {
    // Declared before prefs because the initializer of prefs hands it on. The tests change Values
    // directly and expect the manager to see it, so both must work on one object.
    MemoryPreferencesStore store;
    PreferencesManager prefs{std::make_shared<Core::Client::PreferencesWrapper>(
        std::make_shared<Core::Client::DefaultSerializer>(), store)};
};

TEST_F(PreferencesManagerTest, LaunchSettingsReadFromTheStoredText) {
    struct Case {
        const char* Name;
        std::optional<std::string> Stored;
        bool SkipTutorial;
        std::string TestId;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, ""},
        {"empty", "", false, ""},
        {"null", "null", false, ""},
        {"stored", R"({"UseTestId":true,"TestId":"qa-7","SkipTutorial":true})", true, "qa-7"},
        {"partial", R"({"SkipTutorial":true})", true, ""},
    };
    for (const Case& c : cases) {
        // All rows share one fixture; clearing keeps a row without Stored free of the key,
        // whatever row ran before it.
        store.Values.clear();
        if (c.Stored) store.Values[PreferencesManager::LaunchSettingsPrefsKey] = *c.Stored;
        LaunchSettings read = prefs.LaunchSettings();
        EXPECT_EQ(read.SkipTutorial, c.SkipTutorial) << c.Name;
        EXPECT_EQ(read.TestId, c.TestId) << c.Name;
        EXPECT_FALSE(read.IgnoreSocialNetworks) << c.Name;
    }
    // Text cut off after the colon throws, unlike empty text and "null", which read as defaults.
    store.Values[PreferencesManager::LaunchSettingsPrefsKey] = "{\"SkipTutorial\": ";
    EXPECT_THROW(prefs.LaunchSettings(), platform::JsonException);
    EXPECT_EQ(store.Values[PreferencesManager::LaunchSettingsPrefsKey], "{\"SkipTutorial\": "); // left as it was
}

TEST_F(PreferencesManagerTest, WritingStoresUnderTheKeyAndFlushes) {
    LaunchSettings settings;
    settings.SkipTutorial = true;
    settings.IgnoreSocialNetworks = true;
    prefs.LaunchSettings(settings);
    EXPECT_EQ(store.Saves, 1);
    // Spelled out rather than taken from the constant, so renaming the key, which would orphan
    // settings already stored, fails here.
    ASSERT_TRUE(store.HasKey("loginpanel_launchsettings"));
    LaunchSettings back = prefs.LaunchSettings();
    EXPECT_TRUE(back.SkipTutorial);
    EXPECT_TRUE(back.IgnoreSocialNetworks);
    EXPECT_FALSE(back.UseTestId);
}

TEST_F(PreferencesManagerTest, TheStandInLoginPanelStartsWithTheStoredSettingsAndSavesEdits) {
    HeadlessSystemViews views(&prefs);
    LaunchSettings stored;
    stored.SkipTutorial = true;
    prefs.LaunchSettings(stored);
    std::optional<LaunchSettings> started;
    views.ShowScreenDevLoginPanel([&](const LaunchSettings& s) { started = s; });
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->SkipTutorial);

    // Starts from defaults, so the false SkipTutorial below shows that an edit replaces the stored
    // settings as a whole and is not merged into them.
    LaunchSettings edited;
    edited.TestId = "qa-9";
    views.DevLaunchSettings = edited;
    views.ShowScreenDevLoginPanel([&](const LaunchSettings& s) { started = s; });
    EXPECT_FALSE(started->SkipTutorial);
    EXPECT_EQ(started->TestId, "qa-9");
    EXPECT_EQ(prefs.LaunchSettings().TestId, "qa-9");
}

} // namespace
