/*
 * Checks the settings dialog at two levels. The rules tests call static functions of
 * DialogSettings with tables of inputs and need no screen. The fixture tests open the dialog with
 * a sound manager, a volume store and a URL opener that the test can read back, then move sliders,
 * press link buttons and change the dropdown. Each effect is read from where it lands: the title
 * text, the sound layer, the store, the list of opened links or the restart count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/OpenURL.h"
#include "AppSystems/Localization/LocalizationSettings.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "SystemUi/WidgetParts.h"
#include "Gui/Controls.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"

namespace {

using Ui::DialogSettings;
using Layers = Core::Client::SoundManager::Layers;

// Builds a language table in the given order; the bool marks a language as hidden, and the label
// is "L-" plus the code, so "fr" gets "L-fr".
AppSystems::LocalizationSettings Table(std::initializer_list<std::pair<const char*, bool>> languages) {
    AppSystems::LocalizationSettings settings;
    for (const auto& [code, hidden] : languages) settings.Languages.push_back({code, std::string("L-") + code, hidden, 0});
    return settings;
}

// Keeps the codes and drops the labels, so the cases below compare order alone.
std::vector<std::string> Codes(const std::vector<std::pair<std::string, std::string>>& options) {
    std::vector<std::string> codes;
    for (const auto& [code, label] : options) codes.push_back(code);
    return codes;
}

TEST(DialogSettingsRules, LanguageOptionsPutTheCurrentFirstAndSkipHiddenOnes) {
    // The current language leads and the other visible ones follow in table order: with "fr"
    // current the list is fr, en, and the hidden "de" is left out.
    const auto table = Table({{"en", false}, {"de", true}, {"fr", false}});
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"fr", {"fr", "en"}},
        {"en", {"en", "fr"}},
        {"de", {"de", "en", "fr"}}, // a hidden current language is still shown as current
        {"es", {"en", "fr"}},       // not listed: the first visible one opens the list
    };
    for (const auto& [current, expected] : cases) EXPECT_EQ(Codes(DialogSettings::LanguageOptions(table, current)), expected) << current;
    EXPECT_EQ(DialogSettings::LanguageOptions(table, "fr").front().second, "L-fr");
    // With its one language hidden and the current one not listed, the table yields an empty list,
    // so callers cannot count on a first entry.
    EXPECT_TRUE(DialogSettings::LanguageOptions(Table({{"de", true}}), "es").empty());
}

TEST(DialogSettingsRules, OnlyWellFormedHttpsLinksAreOpened) {
    // A port, path, query and fragment are accepted. Another scheme, a bare label key, an empty
    // host, user info before the host, and spaces, quotes or line breaks are refused, even a
    // single leading space.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.com/dravolt/privacy", true},
        {"https://example.com", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"http://example.com/privacy", false},
        {"Link_PrivacyPolicy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://user@evil.example/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://exa\nmple.com", false},
        {" https://example.com", false},
    };
    for (const auto& [link, ok] : cases) EXPECT_EQ(DialogSettings::IsWellFormedHttpsLink(link), ok) << link;
    // The first argument is the label's key and the second its text; a text equal to the key
    // yields no link.
    EXPECT_FALSE(DialogSettings::LinkToOpen("Link_TermsOfUse", "Link_TermsOfUse").has_value()); // a missing label
    EXPECT_EQ(DialogSettings::LinkToOpen("Link_TermsOfUse", "https://example.com/t").value_or(""), "https://example.com/t");
}

class DialogSettingsTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* name : {"DialogSettings", "WidgetDropdown"}) UseShipped(name);
        // Links are recorded instead of opened, and true reports success to the dialog. The lambda
        // captures this fixture, so it must not stay installed after the test.
        previousOpener = platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Restored first, because the recording opener writes to a member of this fixture.
        platform::SetUrlOpener(previousOpener);
        ScreensFixture::TearDown();
    }
    // The dialog gets the same sound manager that the test reads, so a slider's effect shows in
    // sound->GetVolume.
    void Register(AppSystems::ContainerBuilder& b) override { b.RegisterInstance(sound); }
    DialogSettings* Show() {
        auto* dialog = Ui::ShowSettings(*builder);
        // Set on every showing, a reopened dialog included; it counts restarts instead of
        // performing one.
        dialog->RestartGame = [this] { ++restarts; };
        return dialog;
    }

    // The store and the resource manager are declared before the sound manager because members are
    // built in declaration order and its initializer uses both.
    TestSupport::VolumeStore soundStore;
    Core::Client::ResourceManager resources;
    std::shared_ptr<Core::Client::SoundManager> sound = std::make_shared<Core::Client::SoundManager>(resources, *coroutines, &soundStore);
    platform::UrlOpener previousOpener;
    std::vector<std::string> opened;
    int restarts = 0;
};

TEST_F(DialogSettingsTest, SlidersShowTheStoredVolumesAndSaveEveryMoveUnderTheLayersName) {
    // Stored before the dialog opens, so the slider has to take its start value from the store.
    soundStore.SetFloat("VolumeMusic", 0.4f);
    auto* dialog = Show();
    EXPECT_FLOAT_EQ(dialog->SliderMusic()->value(), 0.4f);
    EXPECT_EQ(dialog->TitleMusic()->text(), "Music");
    EXPECT_FLOAT_EQ(dialog->TitleMusic()->color().a, 1.0f);

    struct Case {
        platform::ui::Slider* slider;
        platform::ui::Text* title;
        Layers layer;
        const char* key;
        float value;
        const char* text;
        float alpha;
    };
    // Zero turns the title to its "off" text at 0.75 alpha, and 0.01 already brings back the plain
    // text at full alpha. Order matters: the last row leaves the sounds at 0.7, which the
    // reopening below expects.
    const Case cases[] = {
        {dialog->SliderMusic(), dialog->TitleMusic(), Layers::Music, "VolumeMusic", 0.0f, "Music off", 0.75f},
        {dialog->SliderMusic(), dialog->TitleMusic(), Layers::Music, "VolumeMusic", 0.01f, "Music", 1.0f},
        {dialog->SliderSounds(), dialog->TitleSounds(), Layers::Sounds, "VolumeSounds", 0.0f, "Sounds off", 0.75f},
        {dialog->SliderSounds(), dialog->TitleSounds(), Layers::Sounds, "VolumeSounds", 0.7f, "Sounds", 1.0f},
    };
    for (const auto& c : cases) {
        c.slider->SetValue(c.value);
        EXPECT_EQ(c.title->text(), c.text) << c.key << " " << c.value;
        EXPECT_FLOAT_EQ(c.title->color().a, c.alpha) << c.key << " " << c.value;
        EXPECT_FLOAT_EQ(sound->GetVolume(c.layer), c.value);
        // The default of -1 equals none of the expected volumes, so a key that was never written
        // fails the check.
        EXPECT_FLOAT_EQ(soundStore.GetFloat(c.key, -1.0f), c.value) << c.key;
    }

    // The rows are the dialog's inner sliders: closed with it, built again from the pool
    // with the stored volume and one listener each.
    const auto& inner = dialog->InnerViews();
    EXPECT_NE(std::find(inner.begin(), inner.end(), dialog->WidgetSliderMusic()), inner.end());
    builder->CloseDialog(dialog);
    Frames(60);
    auto* again = Show();
    // The same pointer shows that the view was reused, so the checks after it would expose state
    // left from the first showing.
    ASSERT_EQ(again, dialog);
    EXPECT_EQ(again->TitleSounds()->text(), "Sounds");
    EXPECT_FLOAT_EQ(again->SliderSounds()->value(), 0.7f);
    // The table left the music at 0.01, so this is a real change and the title must turn to "off"
    // again.
    again->SliderMusic()->SetValue(0.0f);
    EXPECT_EQ(again->TitleMusic()->text(), "Music off");
    EXPECT_FLOAT_EQ(soundStore.GetFloat("VolumeMusic", -1.0f), 0.0f);
}

TEST_F(DialogSettingsTest, TheLinkButtonsOpenTheLinksOfTheCurrentLanguage) {
    auto* dialog = Show();
    dialog->ButtonPrivacy()->FireClick();
    dialog->ButtonTermsOfUse()->FireClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/dravolt/privacy", "https://example.com/dravolt/terms"}));
}

TEST_F(DialogSettingsTest, OnlyAChangeOfTheLanguageStoresItAndRestarts) {
    auto* dialog = Show();
    auto* control = dialog->Dropdown()->Control();
    // Asserted rather than expected, since the options are indexed below.
    ASSERT_EQ(control->options().size(), 2u);
    EXPECT_EQ(control->options()[0].text, "English"); // opens on the current language
    EXPECT_EQ(control->value(), 0);
    EXPECT_EQ(control->transform().Find("Caption")->gameObject().GetComponent<platform::ui::Text>()->text(), "English");
    // Choosing the entry that is already selected must not restart the game.
    control->SetValue(0);
    EXPECT_EQ(restarts, 0);
    // The other language restarts once and is stored under its name, "Russian", not under a code.
    control->SetValue(1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(localization->Language(), "Russian");
    EXPECT_EQ(languageStore.GetString("Language", ""), "Russian");
}

} // namespace
