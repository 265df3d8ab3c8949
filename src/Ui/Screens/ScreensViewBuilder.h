#pragma once
// The show and create operations of the loader, login and system views, beside them: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace AppSystems {
struct LaunchSettings;
}

namespace Ui {

class DialogSystemError;
class DialogThrobber;
class ScreenDevLoginPanel;
class ScreenLoader;
class ScreenLoginPanel;
class WidgetDevLoginPanelButton;
class WidgetSocialNetwork;

using ViewBuilder = AppSystems::ViewBuilderManager;
ScreenLoader* ShowScreenLoader(ViewBuilder& builder, std::function<void()> onLoadingFinished);
ScreenDevLoginPanel* ShowScreenDevLoginPanel(ViewBuilder& builder,
                                             std::function<void(const AppSystems::LaunchSettings&)> onStart);
ScreenLoginPanel* ShowScreenLoginPanel(ViewBuilder& builder, std::function<void()> onStart);
WidgetSocialNetwork* CreateSocialNetwork(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                         const std::string& socialNetworkIcon, std::function<void()> onClick);
WidgetDevLoginPanelButton* CreateDevLoginPanelButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const std::string& label, std::function<void()> onClick);
DialogSystemError* ShowSystemError(ViewBuilder& builder, const std::string& title, const std::string& message,
                                   const std::string& buttonText, std::function<void()> callback);
DialogThrobber* ShowThrobber(ViewBuilder& builder);
DialogThrobber* ShowThrobber(ViewBuilder& builder, const std::string& title);

} // namespace Ui
