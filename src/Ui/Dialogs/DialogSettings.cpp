/*
 * Connects the settings popup to sound, localization and the system browser. Injection supplies
 * the sound manager, CustomCreate finds the layout parts, and BuildView fills them, so the three
 * must run in that order. Volume changes go straight to the sound manager, while a language choice
 * is stored and then restarts the game. Link addresses come from localized labels and have to pass
 * a format check before they are opened.
 */
#include "Ui/Dialogs/DialogSettings.h"

#include "App/OpenURL.h"
#include "AppSystems/Localization/LocalizationSettings.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Log/Log.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {
namespace {
// Dividing by 255 turns byte channels into the 0 to 1 range; 0x5E is 94, which gives about 0.37.
constexpr glm::vec4 InkSoft{0x5E / 255.0f, 0x64 / 255.0f, 0x72 / 255.0f, 1.0f};
} // namespace

bool DialogSettings::IsWellFormedHttpsLink(std::string_view link) {
    constexpr std::string_view scheme = "https://";
    if (!link.starts_with(scheme) || link.size() > 2048) return false;
    const std::string_view rest = link.substr(scheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        // The colon lets a port through. Explicit ranges keep the test independent of the locale,
        // and bytes of non-ASCII letters fail it.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
        if (!ok) return false; // no user info, no spaces, no escapes in the host
    }
    if (hostEnd == std::string_view::npos) return true;
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (char c : rest.substr(hostEnd)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || allowed.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> DialogSettings::LanguageOptions(const AppSystems::LocalizationSettings& settings,
                                                                                 const std::string& current) {
    const AppSystems::LanguageSettings* first = nullptr;
    // Hidden is not tested here, so a player whose current language is hidden still sees it, in
    // first place.
    for (const auto& language : settings.Languages)
        if (language.Language == current) {
            first = &language;
            break;
        }
    // A current language the table does not list (an old preference, a removed pack) opens
    // on the first language the player may pick.
    if (!first)
        for (const auto& language : settings.Languages)
            if (!language.Hidden) {
                first = &language;
                break;
            }
    std::vector<std::pair<std::string, std::string>> options;
    // Reached when the current language is not listed and the table is empty or has only hidden
    // entries; the dropdown then gets no options.
    if (!first) return options;
    options.emplace_back(first->Language, first->Label);
    // Compares addresses, not codes, to leave out the entry already added. With en, a hidden de
    // and fr in the table and fr current, the result is fr, en.
    for (const auto& language : settings.Languages)
        if (&language != first && !language.Hidden) options.emplace_back(language.Language, language.Label);
    return options;
}

// The row is null when the layout lacks it or before CustomCreate, so these four accessors pass
// null on instead of dereferencing it.
platform::ui::Slider* DialogSettings::SliderMusic() const { return _widgetSliderMusic ? _widgetSliderMusic->_slider : nullptr; }
platform::ui::Slider* DialogSettings::SliderSounds() const { return _widgetSliderSounds ? _widgetSliderSounds->_slider : nullptr; }
platform::ui::Text* DialogSettings::TitleMusic() const { return _widgetSliderMusic ? _widgetSliderMusic->_labelTitle : nullptr; }
platform::ui::Text* DialogSettings::TitleSounds() const { return _widgetSliderSounds ? _widgetSliderSounds->_labelTitle : nullptr; }

void DialogSettings::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    DialogBase::InjectViewFields(scope);
    // The shared pointer keeps the manager alive as long as the dialog holds it; the raw pointer
    // beside it is just for access.
    _soundManagerHolder = scope.Resolve<Core::Client::SoundManager>();
    _soundManager = _soundManagerHolder.get();
}

void DialogSettings::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    if (auto* content = root.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _widgetSliderMusic = ScreenParts::Find<WidgetSliderWithLabel>(root, "Content/SliderMusic");
    _widgetSliderSounds = ScreenParts::Find<WidgetSliderWithLabel>(root, "Content/SliderSounds");
    _labelLanguage = ScreenParts::Find<platform::ui::Text>(root, "Content/LabelLanguage");
    _pivotDropdown = root.Find("Content/PivotLanguage");
    _pivotPrivacy = root.Find("Content/Links/PivotPrivacy");
    _pivotTermsOfUse = root.Find("Content/Links/PivotTermsOfUse");
    // Assigned on creation, so a replacement set earlier would be overwritten; set it after this
    // point.
    RestartGame = [] { AppSystems::GameRestarter::Restart(AppSystems::GameRestartReason::ChangeLanguage); };
}

void DialogSettings::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_Settings"));
    BuildVolume(_widgetSliderMusic, "WidgetGameSettings_MusicVolume", "WidgetGameSettings_MusicOff", Core::Client::SoundManager::Layers::Music);
    BuildVolume(_widgetSliderSounds, "WidgetGameSettings_SoundsVolume", "WidgetGameSettings_SoundsOff",
                Core::Client::SoundManager::Layers::Sounds);

    // Builds the shared look of both links, so they differ only in label and action.
    auto link = [this](const char* labelKey, std::function<void()> open) {
        return SystemUi::ButtonConfig::CreateNoBackground()
            .SetText(Localization->GetLabel(labelKey), SystemUi::ButtonContentPlacement::Lower, platform::ui::FontStyles::Normal)
            .SetLabelColor(InkSoft)
            .SetSize({780.0f, 90.0f})
            .SetActiveClick(std::move(open));
    };
    _widgetButtonPrivacy = SystemUi::CreateButton(*_viewBuilder, this, _pivotPrivacy, link("WidgetGameSettings_PrivacyPolicy", [this] { OpenPrivacyPolicy(); }));
    _widgetButtonTermsOfUse = SystemUi::CreateButton(*_viewBuilder, this, _pivotTermsOfUse, link("WidgetGameSettings_TermsOfUse", [this] { OpenTermsOfUse(); }));

    if (_labelLanguage) _labelLanguage->SetText(Localization->GetLabel("SettingsLabel_Language"));
    std::vector<std::string> codes, labels;
    // The loop keeps the returned list alive until it ends, so its strings can be moved out. Codes
    // and labels are filled in step: the same index must mean the same language in both.
    for (auto& [code, label] : LanguageOptions(Localization->Settings(), Localization->Language())) {
        codes.push_back(std::move(code));
        labels.push_back(std::move(label));
    }
    _widgetDropdown = SystemUi::CreateDropdown(*_viewBuilder, this, _pivotDropdown, std::move(codes), labels,
                                                   [this](const std::string& language) { HandleLanguageChanged(language); });
}

void DialogSettings::BuildVolume(WidgetSliderWithLabel* row, const char* enabledKey, const char* disabledKey,
                                 Core::Client::SoundManager::Layers layer) {
    // A layout without this row simply gets no volume control.
    if (!row) return;
    // The row already exists in the layout, so it is attached as an inner view instead of being
    // created. It starts from the current volume of its layer, and the callback captures the layer
    // by value because it outlives this call.
    _viewBuilder->AddInnerView(this, row, Localization->GetLabel(enabledKey), Localization->GetLabel(disabledKey),
                               _soundManager->GetVolume(layer),
                               [this, layer](float volume) { _soundManager->SetVolume(layer, volume, true); });
}

void DialogSettings::CustomUninit() {
    // Clears the pointers before the base teardown, so the accessors do not hand out views that
    // are going away.
    _widgetButtonPrivacy = _widgetButtonTermsOfUse = nullptr;
    _widgetDropdown = nullptr;
    DialogBase::CustomUninit();
}

void DialogSettings::HandleLanguageChanged(const std::string& language) {
    // The language must be set before the restart, since the restarted game is meant to come up in
    // it.
    Localization->SetLanguage(language);
    if (RestartGame) RestartGame();
}

std::optional<std::string> DialogSettings::LinkToOpen(const std::string& labelKey, const std::string& labelText) {
    // A missing label reads as its key, which would go to the browser as a link.
    if (labelText == labelKey || !IsWellFormedHttpsLink(labelText)) return std::nullopt;
    return labelText;
}

void DialogSettings::OpenLink(const std::string& labelKey) {
    // The link is checked on each click, against the label text of that moment. On refusal the log
    // names the key and not the rejected text.
    if (auto link = LinkToOpen(labelKey, Localization->GetLabel(labelKey, false)))
        platform::OpenURL(*link);
    else
        platform::Log::ForContext<DialogSettings>().Warning("No https link under {label}; nothing opened", labelKey);
}

} // namespace Ui
