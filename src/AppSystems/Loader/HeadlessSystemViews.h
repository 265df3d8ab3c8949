#pragma once
// The system views without a UI (headless runs, and the window until the UI is
// composed): the loader screen finishes as soon as every task has, the login panel
// starts at once with the stored launch settings (or DevLaunchSettings, saved as the
// panel saves its edits), the error dialog is a log line and its button can be
// pressed from code; no layer has open views.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppSystems/Loader/SystemViews.h"
#include "Log/Log.h"

namespace AppSystems {

class HeadlessScreenLoader : public IScreenLoader {
public:
    explicit HeadlessScreenLoader(std::function<void()> onFinish) : _onFinish(std::move(onFinish)) {}
    void NotifyRealProgress(float progress) override { Progress.push_back(progress); }
    void NotifyFinishedAllTasks(bool errorHappened) override;
    void SetUserId(const std::string& userId) override { UserIdText = userId.empty() ? std::string() : "User ID: " + userId; }
    void SetHints(const std::vector<std::string>& hints) override { Hints = hints; }

    std::vector<float> Progress; // every real progress given, in order
    std::string UserIdText;
    std::vector<std::string> Hints;
    bool Finished = false;
    bool Closed = false;

private:
    std::function<void()> _onFinish;
};

class PreferencesManager;

class HeadlessSystemViews : public ISystemViews, public IViewLayers {
public:
    // prefs: where the login panel keeps its launch settings (none: new ones each time).
    explicit HeadlessSystemViews(PreferencesManager* prefs = nullptr);

    IScreenLoader* ShowScreenLoader(std::function<void()> onFinish) override;
    void CloseScreen(IScreenLoader* screen) override;
    void ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart) override;
    void ShowSystemError(const std::string& title, const std::string& message, const std::string& buttonText,
                         std::function<void()> buttonAction) override;
    // A log line; the messages are kept in order.
    void ShowWarning(const std::string& message) override;
    std::vector<platform::Component*> GetAllViews(const std::string&) const override { return {}; }
    std::vector<std::string> Warnings;

    // The last loader screen shown (kept after it closed), and the error dialog now shown.
    HeadlessScreenLoader* LastScreenLoader() const { return _screens.empty() ? nullptr : _screens.back().get(); }
    struct SystemError {
        std::string Title, Message, ButtonText;
        std::function<void()> ButtonAction;
    };
    const std::optional<SystemError>& ShownError() const { return _error; }
    // The player presses the error dialog's button.
    void PressErrorButton();
    // Launch settings the developer "edits" on the login panel (none: the stored ones).
    std::optional<LaunchSettings> DevLaunchSettings;

private:
    std::vector<std::unique_ptr<HeadlessScreenLoader>> _screens;
    std::optional<SystemError> _error;
    PreferencesManager* _prefs;
    platform::Logger _logger;
};

} // namespace AppSystems
