// The view builder's rows of the loader, login and system views.
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/SystemDialogs.h"

namespace AppSystems {

using Core::Client::Ui::Options;

::Ui::ScreenLoader* ViewBuilderManager::ShowScreenLoader(std::function<void()> onLoadingFinished) {
    return ShowScreen<::Ui::ScreenLoader>("ScreenLoader", Options::Loader, std::move(onLoadingFinished));
}

::Ui::ScreenDevLoginPanel* ViewBuilderManager::ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart) {
    return ShowScreen<::Ui::ScreenDevLoginPanel>("ScreenDevLoginPanel", Options::Login, std::move(onStart));
}

::Ui::DialogSystemError* ViewBuilderManager::ShowSystemError(const std::string& title, const std::string& message,
                                                             const std::string& buttonText, std::function<void()> callback) {
    return ShowDialog<::Ui::DialogSystemError>("DialogSystemError", Options::PopupError, DialogFadeBackgroundType::FadeDefault,
                                               DialogAnimationType::None, title, message, buttonText, std::move(callback));
}

::Ui::DialogThrobber* ViewBuilderManager::ShowThrobber() {
    return ShowDialog<::Ui::DialogThrobber>("DialogThrobber", Options::Throbber, DialogFadeBackgroundType::FadeDefault,
                                            DialogAnimationType::None);
}

::Ui::DialogThrobber* ViewBuilderManager::ShowThrobber(const std::string& title) {
    return ShowDialog<::Ui::DialogThrobber>("DialogThrobber", Options::Throbber, DialogFadeBackgroundType::FadeDefault,
                                            DialogAnimationType::None, title);
}

} // namespace AppSystems
