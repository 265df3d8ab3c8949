#pragma once
// The settings popup: music and sounds volumes (kept by the sound manager under "Volume" and
// the layer's name), the privacy and terms links of the current language, and the language
// choice, which restarts the game in the new language.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Client/SoundSystem/SoundManager.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
struct LocalizationSettings;
}
namespace platform::ui {
class Slider;
class Text;
} // namespace platform::ui
namespace SystemUi {
class WidgetButton;
class WidgetDropdown;
} // namespace SystemUi

namespace Ui {

class WidgetSliderWithLabel;

class DialogSettings : public DialogBase {
public:
    // Only an https link with a host, written in plain URL characters, goes to the system:
    // the link text comes from a table that any language pack can change.
    static bool IsWellFormedHttpsLink(std::string_view link);
    // The link to open for a label's text: none when the label is missing (its text is the
    // key itself) or the text is not a well-formed https link.
    static std::optional<std::string> LinkToOpen(const std::string& labelKey, const std::string& labelText);
    // The languages offered, as (code, label): the current one first (or, when the table does
    // not list it, the first visible one), then every other visible one in table order.
    static std::vector<std::pair<std::string, std::string>> LanguageOptions(const AppSystems::LocalizationSettings& settings,
                                                                            const std::string& current);

    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;
    void BuildView();

    void HandleLanguageChanged(const std::string& language);
    void OpenPrivacyPolicy() { OpenLink("Link_PrivacyPolicy"); }
    void OpenTermsOfUse() { OpenLink("Link_TermsOfUse"); }

    WidgetSliderWithLabel* WidgetSliderMusic() const { return _widgetSliderMusic; }
    WidgetSliderWithLabel* WidgetSliderSounds() const { return _widgetSliderSounds; }
    platform::ui::Slider* SliderMusic() const;
    platform::ui::Slider* SliderSounds() const;
    platform::ui::Text* TitleMusic() const;
    platform::ui::Text* TitleSounds() const;
    SystemUi::WidgetDropdown* Dropdown() const { return _widgetDropdown; }
    SystemUi::WidgetButton* ButtonPrivacy() const { return _widgetButtonPrivacy; }
    SystemUi::WidgetButton* ButtonTermsOfUse() const { return _widgetButtonTermsOfUse; }

    // How the game restarts after a language change (the restarter by default).
    std::function<void()> RestartGame;

private:
    // A volume row of the layout; its title shows the "off" text, dimmed, at 0.
    void BuildVolume(WidgetSliderWithLabel* row, const char* enabledKey, const char* disabledKey,
                     Core::Client::SoundManager::Layers layer);
    void OpenLink(const std::string& labelKey);

    Core::Client::SoundManager* _soundManager = nullptr;
    std::shared_ptr<Core::Client::SoundManager> _soundManagerHolder;
    WidgetSliderWithLabel* _widgetSliderMusic = nullptr;
    WidgetSliderWithLabel* _widgetSliderSounds = nullptr;
    platform::Transform* _pivotPrivacy = nullptr;
    platform::Transform* _pivotTermsOfUse = nullptr;
    platform::Transform* _pivotDropdown = nullptr;
    platform::ui::Text* _labelLanguage = nullptr;
    SystemUi::WidgetButton* _widgetButtonPrivacy = nullptr;
    SystemUi::WidgetButton* _widgetButtonTermsOfUse = nullptr;
    SystemUi::WidgetDropdown* _widgetDropdown = nullptr;
};

} // namespace Ui
