/*
 * Ties each view type to its fixed display settings, so callers supply only the view's own content
 * and actions. The settings come first in each builder call and the view's arguments last, so
 * those must fit one of its BuildView overloads in number and order. The view headers are included
 * here because the templates need complete types, while callers of these functions can do with
 * forward declarations.
 */
#include "Ui/Screens/ScreensViewBuilder.h"

#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/ScreenLoginPanel.h"
#include "Ui/Screens/SystemDialogs.h"

namespace Ui {

using Core::Client::Ui::Options;

ScreenLoader* ShowScreenLoader(ViewBuilder& builder, std::function<void()> onLoadingFinished) {
    return builder.ShowScreen<ScreenLoader>("ScreenLoader", Options::Loader, std::move(onLoadingFinished));
}

ScreenDevLoginPanel* ShowScreenDevLoginPanel(ViewBuilder& builder,
                                             std::function<void(const AppSystems::LaunchSettings&)> onStart) {
    return builder.ShowScreen<ScreenDevLoginPanel>("ScreenDevLoginPanel", Options::Login, std::move(onStart));
}

// Shares the Login preset with the developer panel, but its start action takes no launch settings.
ScreenLoginPanel* ShowScreenLoginPanel(ViewBuilder& builder, std::function<void()> onStart) {
    return builder.ShowScreen<ScreenLoginPanel>("ScreenLoginPanel", Options::Login, std::move(onStart));
}

// A widget is placed under a parent and pivot instead of taking a display preset. The icon string
// ends up as the button's image name, as with "ButtonFacebook" on the login screen.
WidgetSocialNetwork* CreateSocialNetwork(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                         const std::string& socialNetworkIcon, std::function<void()> onClick) {
    return builder.CreateWidget<WidgetSocialNetwork>(parent, pivot, "WidgetSocialNetwork", socialNetworkIcon, std::move(onClick));
}

WidgetDevLoginPanelButton* CreateDevLoginPanelButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const std::string& label, std::function<void()> onClick) {
    return builder.CreateWidget<WidgetDevLoginPanelButton>(parent, pivot, "WidgetDevLoginPanelButton", label, std::move(onClick));
}

// The caller should keep the returned pointer if its action is to close the dialog, as the
// Facebook sign-in does.
DialogSystemError* ShowSystemError(ViewBuilder& builder, const std::string& title, const std::string& message,
                                   const std::string& buttonText, std::function<void()> callback) {
    return builder.ShowDialog<DialogSystemError>(
        "DialogSystemError", Options::PopupError, AppSystems::DialogFadeBackgroundType::FadeDefault,
        AppSystems::DialogAnimationType::None, title, message, buttonText, std::move(callback));
}

// With no argument after the animation type, the view's parameterless BuildView is chosen and
// supplies the localized default title.
DialogThrobber* ShowThrobber(ViewBuilder& builder) {
    return builder.ShowDialog<DialogThrobber>("DialogThrobber", Options::Throbber,
                                              AppSystems::DialogFadeBackgroundType::FadeDefault,
                                              AppSystems::DialogAnimationType::None);
}

// The title is shown as given, so the caller localizes it first.
DialogThrobber* ShowThrobber(ViewBuilder& builder, const std::string& title) {
    return builder.ShowDialog<DialogThrobber>("DialogThrobber", Options::Throbber,
                                              AppSystems::DialogFadeBackgroundType::FadeDefault,
                                              AppSystems::DialogAnimationType::None, title);
}

} // namespace Ui
