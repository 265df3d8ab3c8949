#pragma once
// The developer panel shown before loading in development builds: it edits the stored launch
// settings (test id, tutorial skip, social networks), can wipe the profile or every
// preference, and starts the game with the settings.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AppSystems/Loader/LaunchSettings.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class PreferencesManager;
}
namespace platform {
class IPreferencesStore;
}
namespace platform::ui {
class Button;
class InputField;
class Text;
class Toggle;
} // namespace platform::ui

namespace Ui {

class ScreenDevLoginPanel : public ScreenBase {
public:
    static constexpr const char* TestIdPrefix = "Test_";
    static constexpr size_t MaxTypedTestIdLength = 36; // a GUID's length

    // A typed test id is stored only when it is 1 to 36 ASCII letters, digits, '-' or '_':
    // the id ends up in saved settings, logs and file names.
    static bool IsValidTypedTestId(std::string_view text);
    // "Test_" and a random GUID in its 36-character form.
    static std::string GenerateTestId();

    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;
    void BuildView(std::function<void(const AppSystems::LaunchSettings&)> onStart);

    void HandleStartGame();
    void HandleClearPlayerState();
    void HandleClearAllPreferences();
    void HandleGenerateTestId();
    void HandleTestIdChanged(const std::string& text);
    void HandleToggleTestId(bool isOn);
    void HandleToggleSkipTutorial(bool isOn);
    void HandleToggleIgnoreSocialNetworks(bool isOn);

    const AppSystems::LaunchSettings& Settings() const { return _launchSettings; }
    platform::ui::Text* LabelDeviceId() const { return _labelDeviceId; }
    platform::ui::InputField* InputTestId() const { return _inputTestId; }
    platform::ui::Button* ButtonGenerateTestId() const { return _buttonGenerateTestId; }
    platform::ui::Toggle* ToggleTestId() const { return _toggleTestId; }

    // The store the panel wipes (the device's by default).
    platform::IPreferencesStore* _store = nullptr;

private:
    void RefreshDeviceId();
    void SaveSettings();
    void ShowTestIdControls();

    AppSystems::PreferencesManager* _prefsManager = nullptr;
    std::shared_ptr<AppSystems::PreferencesManager> _prefsHolder;
    platform::ui::Button* _buttonStartGame = nullptr;
    platform::ui::Button* _buttonClearPlayerState = nullptr;
    platform::ui::Button* _buttonClearAllPreferences = nullptr;
    platform::ui::Button* _buttonGenerateTestId = nullptr;
    platform::ui::Text* _labelDeviceId = nullptr;
    platform::ui::InputField* _inputTestId = nullptr;
    platform::ui::Toggle* _toggleTestId = nullptr;
    platform::ui::Toggle* _toggleSkipTutorial = nullptr;
    platform::ui::Toggle* _toggleIgnoreSocialNetworks = nullptr;

    AppSystems::LaunchSettings _launchSettings;
    std::function<void(const AppSystems::LaunchSettings&)> _onStart;
    std::string _testId;
};

} // namespace Ui
