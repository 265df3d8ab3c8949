/*
 * Edits the launch settings on a developer start panel and hands them to a start callback.
 * BuildView loads the stored settings into the controls; the toggle and id handlers then change
 * _launchSettings or _testId and save. _testId holds the full id and is copied into the settings
 * by RefreshDeviceId, so code that changes _testId must call that method afterwards. The start
 * button passes the settings on and closes the panel.
 */
#include "Ui/Screens/ScreenDevLoginPanel.h"

#include "AppSystems/LocalProfile/PreferencesManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Log/Log.h"
#include "Random/Random.h"
#include "Storage/DevicePreferences.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

// Letters are compared by range, so the answer does not depend on the locale, and bytes of
// non-ASCII text are refused. "qa_7-b" fits the character rule; "qa 7" fails at the space. The
// length is counted without the prefix.
bool ScreenDevLoginPanel::IsValidTypedTestId(std::string_view text) {
    if (text.empty() || text.size() > MaxTypedTestIdLength) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Gives the prefix and 32 hex digits in groups of 8, 4, 4, 4 and 12, which makes 36 characters
// with the dashes.
std::string ScreenDevLoginPanel::GenerateTestId() {
    static constexpr char Hex[] = "0123456789abcdef";
    auto& random = platform::Random::Shared();
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
        // Has to stay within 0 to 15, because it indexes the sixteen digits of Hex.
        int digit = random.Range(0, 16);
        if (i == 12) digit = 4;                         // version 4: random
        // Keeps two random bits and yields 8, 9, a or b: a draw of 13 gives 13 & 3 = 1, so the
        // digit is 9.
        if (i == 16) digit = 8 + (digit & 3);           // the standard variant
        guid += Hex[digit];
    }
    return TestIdPrefix + guid;
}

// _prefsManager is a plain pointer to what _prefsHolder holds, so the holder has to be kept as
// long as the pointer is used.
void ScreenDevLoginPanel::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    ScreenBase::InjectViewFields(scope);
    _prefsHolder = scope.Resolve<AppSystems::PreferencesManager>();
    _prefsManager = _prefsHolder.get();
}

void ScreenDevLoginPanel::CustomCreate() {
    ScreenBase::CustomCreate();
    const auto& root = transform();
    _buttonStartGame = ScreenParts::FindOrAdd<platform::ui::Button>(root, "Panel/ButtonStartGame");
    _buttonClearPlayerState = ScreenParts::FindOrAdd<platform::ui::Button>(root, "Panel/ButtonClearPlayerState");
    _buttonClearAllPreferences = ScreenParts::FindOrAdd<platform::ui::Button>(root, "Panel/ButtonClearAllPreferences");
    _buttonGenerateTestId = ScreenParts::FindOrAdd<platform::ui::Button>(root, "Panel/ButtonGenerateTestId");
    _labelDeviceId = ScreenParts::Find<platform::ui::Text>(root, "Panel/LabelDeviceId");
    _inputTestId = ScreenParts::FindOrAdd<platform::ui::InputField>(root, "Panel/InputTestId");
    if (_inputTestId) {
        _inputTestId->SetCharacterLimit(static_cast<int>(MaxTypedTestIdLength));
        _inputTestId->SetTextComponent(ScreenParts::Find<platform::ui::Text>(root, "Panel/InputTestId/Text"));
    }
    auto toggle = [&](const char* path) { return ScreenParts::Find<platform::ui::Toggle>(root, path); };
    _toggleTestId = toggle("Panel/ToggleTestId");
    _toggleSkipTutorial = toggle("Panel/ToggleSkipTutorial");
    _toggleIgnoreSocialNetworks = toggle("Panel/ToggleIgnoreSocialNetworks");
}

void ScreenDevLoginPanel::BuildView(std::function<void(const AppSystems::LaunchSettings&)> onStart) {
    auto& subscriptions = *_subscribeAggregator;
    if (_buttonClearPlayerState) subscriptions.ListenClick(*_buttonClearPlayerState, [this] { HandleClearPlayerState(); });
    if (_buttonClearAllPreferences) subscriptions.ListenClick(*_buttonClearAllPreferences, [this] { HandleClearAllPreferences(); });
    if (_buttonStartGame) subscriptions.ListenClick(*_buttonStartGame, [this] { HandleStartGame(); });
    if (_buttonGenerateTestId) subscriptions.ListenClick(*_buttonGenerateTestId, [this] { HandleGenerateTestId(); });
    if (_toggleTestId) subscriptions.ListenToggle(*_toggleTestId, [this](bool on) { HandleToggleTestId(on); });
    if (_toggleSkipTutorial) subscriptions.ListenToggle(*_toggleSkipTutorial, [this](bool on) { HandleToggleSkipTutorial(on); });
    if (_toggleIgnoreSocialNetworks)
        subscriptions.ListenToggle(*_toggleIgnoreSocialNetworks, [this](bool on) { HandleToggleIgnoreSocialNetworks(on); });

    // Set without notifying, so that opening the panel keeps the stored settings as they are.
    _launchSettings = _prefsManager->LaunchSettings();
    if (_toggleTestId) _toggleTestId->SetIsOnWithoutNotify(_launchSettings.UseTestId);
    if (_toggleSkipTutorial) _toggleSkipTutorial->SetIsOnWithoutNotify(_launchSettings.SkipTutorial);
    if (_toggleIgnoreSocialNetworks) _toggleIgnoreSocialNetworks->SetIsOnWithoutNotify(_launchSettings.IgnoreSocialNetworks);
    // Must be set before RefreshDeviceId below, which writes _testId back into the stored
    // settings.
    _testId = _launchSettings.TestId;
    if (_inputTestId) {
        const std::string_view prefix(TestIdPrefix);
        // The field shows only the part after the prefix. A stored id without the prefix leaves it
        // empty, yet _testId keeps the full id.
        const std::string typed = _testId.starts_with(prefix) ? _testId.substr(prefix.size()) : std::string();
        _inputTestId->SetTextWithoutNotify(typed);
        subscriptions.ListenTextInputField(*_inputTestId, [this](const std::string& text) { HandleTestIdChanged(text); });
    }
    ShowTestIdControls();
    _onStart = std::move(onStart);
    RefreshDeviceId();
}

void ScreenDevLoginPanel::CustomUninit() {
    _onStart = nullptr;
    ScreenBase::CustomUninit();
}

void ScreenDevLoginPanel::HandleStartGame() {
    // Copies are used for the call, so they stay valid even if the callback leads to CustomUninit,
    // which clears _onStart.
    auto start = _onStart;
    const auto settings = _launchSettings;
    if (start) start(settings);
    _viewBuilder->CloseScreen(this);
}

// Removes just the two profile keys, unlike HandleClearAllPreferences. A store set in _store takes
// the place of the device's.
void ScreenDevLoginPanel::HandleClearPlayerState() {
    auto& store = _store ? *_store : platform::DevicePreferences::Store();
    store.DeleteKey(AppSystems::ServerlessLocalProfileManager::LocalProfileName);
    store.DeleteKey(AppSystems::ServerlessLocalProfileManager::SectionsKey);
    store.Save();
}

// The settings in memory are not reset, so the panel goes on showing and passing on the current
// choices.
void ScreenDevLoginPanel::HandleClearAllPreferences() {
    auto& store = _store ? *_store : platform::DevicePreferences::Store();
    store.DeleteAll();
    store.Save();
}

void ScreenDevLoginPanel::HandleGenerateTestId() {
    _testId = GenerateTestId();
    RefreshDeviceId();
}

// Empty text is rejected too, so clearing the field keeps the previous id.
void ScreenDevLoginPanel::HandleTestIdChanged(const std::string& text) {
    if (!IsValidTypedTestId(text)) {
        // Kept out of the settings; the label goes on showing the last good id.
        platform::Log::ForContext<ScreenDevLoginPanel>().Warning("Test id rejected: {length} characters, letters, digits, '-' and '_' only",
                                                                 MaxTypedTestIdLength);
        return;
    }
    _testId = TestIdPrefix + text;
    RefreshDeviceId();
}

// The flag is set first, since both the control visibility and the label read it. Switching off
// only hides the id; it stays stored and comes back when switched on again.
void ScreenDevLoginPanel::HandleToggleTestId(bool isOn) {
    _launchSettings.UseTestId = isOn;
    SaveSettings();
    ShowTestIdControls();
    RefreshDeviceId();
}

void ScreenDevLoginPanel::HandleToggleSkipTutorial(bool isOn) {
    _launchSettings.SkipTutorial = isOn;
    SaveSettings();
}

void ScreenDevLoginPanel::HandleToggleIgnoreSocialNetworks(bool isOn) {
    _launchSettings.IgnoreSocialNetworks = isOn;
    SaveSettings();
}

// Besides the label, this copies _testId into the settings and saves them, even while the label
// reads "Real".
void ScreenDevLoginPanel::RefreshDeviceId() {
    if (_labelDeviceId) _labelDeviceId->SetText("Device Id: " + (_launchSettings.UseTestId ? _testId : std::string("Real")));
    _launchSettings.TestId = _testId;
    SaveSettings();
}

void ScreenDevLoginPanel::SaveSettings() { _prefsManager->LaunchSettings(_launchSettings); }

void ScreenDevLoginPanel::ShowTestIdControls() {
    const bool on = _launchSettings.UseTestId;
    if (_buttonGenerateTestId) _buttonGenerateTestId->gameObject().SetActive(on);
    if (_inputTestId) _inputTestId->gameObject().SetActive(on);
}

} // namespace Ui
