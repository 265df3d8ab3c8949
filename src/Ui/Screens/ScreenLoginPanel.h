#pragma once
// The player's start screen: a start button and a Facebook sign-in button whose mark shows
// a connected account. WidgetSocialNetwork is one sign-in button; WidgetDevLoginPanelButton a
// plain labelled button of the developer panel's kind.
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/Social/SocialProviders.h"
#include "Log/Log.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class SocialManager;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Ui {

class WidgetSocialNetwork : public WidgetGameBase {
public:
    static constexpr glm::vec2 ButtonSize{200.0f, 200.0f};

    void CustomCreate() override;
    // The click runs only while no account is connected.
    void BuildView(const std::string& socialNetworkIcon, std::function<void()> onClick);
    void SetConnected(bool connected);
    bool Connected() const;
    SystemUi::WidgetButton* Button() const { return _button; }

private:
    platform::Transform* _pivotButton = nullptr;
    platform::GameObject* _goConnected = nullptr;
    SystemUi::WidgetButton* _button = nullptr;
};

class WidgetDevLoginPanelButton : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& label, std::function<void()> onClick);

private:
    platform::ui::Button* _button = nullptr;
    platform::ui::Text* _label = nullptr;
};

class ScreenLoginPanel : public ScreenBase {
public:
    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;
    void BuildView(std::function<void()> onStart);
    void HandleStartGame();
    // Signs in with a waiting dialog over the screen; the dialog closes on every way out,
    // a failed or raising sign-in and a screen closed meanwhile included.
    Core::Client::Routine LoginToFacebook();

    WidgetSocialNetwork* Facebook() const { return _widgetFacebook; }
    SystemUi::WidgetButton* ButtonStart() const { return _buttonStart; }
    // How a provider signs in (the social manager by default).
    std::function<Core::Client::Routine(AppSystems::PlatformType)> Authorize;

private:
    std::shared_ptr<AppSystems::SocialManager> _social;
    platform::Logger _logger = platform::Log::ForContext("ScreenLoginPanel");
    platform::Transform* _pivotButtonStart = nullptr;
    platform::Transform* _containerSocialNetworks = nullptr;
    SystemUi::WidgetButton* _buttonStart = nullptr;
    WidgetSocialNetwork* _widgetFacebook = nullptr;
    std::function<void()> _onStart;
};

} // namespace Ui
