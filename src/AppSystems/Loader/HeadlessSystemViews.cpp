/*
 * Answers the loading pipeline's view calls without drawing: screens, warnings and the current
 * error stay in members where code can read them. The loader screen runs its finish action inside
 * the success notice, and the login panel calls its start action before returning, so callers must
 * expect both callbacks to run synchronously.
 */
#include "AppSystems/Loader/HeadlessSystemViews.h"

#include <algorithm>

#include "AppSystems/LocalProfile/PreferencesManager.h"

namespace AppSystems {

void HeadlessScreenLoader::NotifyFinishedAllTasks(bool errorHappened) {
    if (errorHappened || Finished) return;
    // Set before the callback, so a notice sent from inside it returns early and the action runs
    // once.
    Finished = true;
    if (_onFinish) _onFinish();
}

HeadlessSystemViews::HeadlessSystemViews(PreferencesManager* prefs)
    : _prefs(prefs), _logger(platform::Log::ForContext<HeadlessSystemViews>()) {}

IScreenLoader* HeadlessSystemViews::ShowScreenLoader(std::function<void()> onFinish) {
    _screens.push_back(std::make_unique<HeadlessScreenLoader>(std::move(onFinish)));
    return _screens.back().get();
}

void HeadlessSystemViews::CloseScreen(IScreenLoader* screen) {
    for (auto& shown : _screens)
        if (shown.get() == screen) shown->Closed = true;
}

void HeadlessSystemViews::ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart) {
    LaunchSettings settings = _prefs ? _prefs->LaunchSettings() : LaunchSettings{};
    if (DevLaunchSettings) {
        settings = *DevLaunchSettings;
        if (_prefs) _prefs->LaunchSettings(settings);
    }
    onStart(settings);
}

void HeadlessSystemViews::ShowSystemError(const std::string& title, const std::string& message,
                                          const std::string& buttonText, std::function<void()> buttonAction) {
    _logger.Error("{title}: {message} [{button}]", title, message, buttonText);
    _error = SystemError{title, message, buttonText, std::move(buttonAction)};
}

void HeadlessSystemViews::ShowWarning(const std::string& message) {
    _logger.Warning("{message}", message);
    Warnings.push_back(message);
}

void HeadlessSystemViews::PressErrorButton() {
    if (!_error) return;
    // The action is taken out and the error cleared first; otherwise an error shown by the action
    // would be erased after it.
    auto action = std::move(_error->ButtonAction);
    _error.reset();
    if (action) action();
}

} // namespace AppSystems
