// The view builder's rows of the loader, login and system views, the settings and the effects.
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Ui/Dialogs/DialogDebugInspector.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/RewardParticles.h"
#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/ScreenLoginPanel.h"
#include "Ui/Screens/SystemDialogs.h"

namespace AppSystems {

using Core::Client::Ui::Options;

::Ui::ScreenLoader* ViewBuilderManager::ShowScreenLoader(std::function<void()> onLoadingFinished) {
    return ShowScreen<::Ui::ScreenLoader>("ScreenLoader", Options::Loader, std::move(onLoadingFinished));
}

::Ui::ScreenDevLoginPanel* ViewBuilderManager::ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart) {
    return ShowScreen<::Ui::ScreenDevLoginPanel>("ScreenDevLoginPanel", Options::Login, std::move(onStart));
}

::Ui::ScreenLoginPanel* ViewBuilderManager::ShowScreenLoginPanel(std::function<void()> onStart) {
    return ShowScreen<::Ui::ScreenLoginPanel>("ScreenLoginPanel", Options::Login, std::move(onStart));
}

::Ui::WidgetSocialNetwork* ViewBuilderManager::CreateSocialNetwork(Parent* parent, Pivot* pivot, const std::string& socialNetworkIcon,
                                                                   std::function<void()> onClick) {
    return CreateWidget<::Ui::WidgetSocialNetwork>(parent, pivot, "WidgetSocialNetwork", socialNetworkIcon, std::move(onClick));
}

::Ui::WidgetDevLoginPanelButton* ViewBuilderManager::CreateDevLoginPanelButton(Parent* parent, Pivot* pivot, const std::string& label,
                                                                               std::function<void()> onClick) {
    return CreateWidget<::Ui::WidgetDevLoginPanelButton>(parent, pivot, "WidgetDevLoginPanelButton", label, std::move(onClick));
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

::Ui::DialogSettings* ViewBuilderManager::ShowSettings() {
    return ShowDialog<::Ui::DialogSettings>("DialogSettings", Options::Popup, DialogFadeBackgroundType::FadeDefault,
                                            DialogAnimationType::ScaleFromZero);
}

::Ui::DialogDebugInspector* ViewBuilderManager::ShowDebugInspector() {
    return ShowDialog<::Ui::DialogDebugInspector>("DialogDebugInspector", Options::Tutorial, DialogFadeBackgroundType::None,
                                                  DialogAnimationType::None);
}

::Ui::DialogOverlayEffects* ViewBuilderManager::ShowOverlayEffects() {
    return ShowDialog<::Ui::DialogOverlayEffects>("DialogOverlayEffects", Options::CurrenciesHeader, DialogFadeBackgroundType::None,
                                                  DialogAnimationType::None);
}

::Ui::WidgetRewardCurrencyParticles* ViewBuilderManager::CreateRewardCurrencyParticlesSoft(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesSoft");
}

::Ui::WidgetRewardCurrencyParticles* ViewBuilderManager::CreateRewardCurrencyParticlesHard(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesHard");
}

::Ui::WidgetRewardCurrencyParticles* ViewBuilderManager::CreateRewardCurrencyParticlesManagerUpgrade(Parent* parent, Pivot* pivot) {
    return CreateWidget<::Ui::WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesManagerUpgrade");
}

::Ui::WidgetRewardResourcesParticles* ViewBuilderManager::CreateRewardResourcesParticles(
    Parent* parent, Pivot* pivot, const std::vector<std::pair<std::string, double>>& resources) {
    return CreateWidget<::Ui::WidgetRewardResourcesParticles>(parent, pivot, "WidgetRewardResourcesParticles", resources);
}

} // namespace AppSystems
