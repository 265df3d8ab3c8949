/*
 * Runs the player's start screen: the start button calls the caller's action and closes the
 * screen, while the Facebook button registers a sign-in coroutine. That coroutine waits for
 * Authorize, then reads the outcome from the social manager's provider and either sets the
 * connected mark or opens an error dialog. The mark is also the widget's only record of being
 * connected, as the click handler reads it back. InjectViewFields has to run before BuildView,
 * which already queries the social manager.
 */
#include "Ui/Screens/ScreenLoginPanel.h"

#include "AppSystems/Social/SocialManager.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Ui/Screens/ScreensViewBuilder.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Screens/SystemDialogs.h"

namespace Ui {
namespace {

// Closes the waiting dialog when the sign-in routine ends, however it ends.
class ThrobberGuard {
public:
    ThrobberGuard(AppSystems::ViewBuilderManager* viewBuilder, DialogThrobber* throbber) : _viewBuilder(viewBuilder), _throbber(throbber) {}
    // Not copyable, since two guards would each try to close the same dialog.
    ThrobberGuard(const ThrobberGuard&) = delete;
    ThrobberGuard& operator=(const ThrobberGuard&) = delete;
    ~ThrobberGuard() {
        // Skips a dialog that was never shown, is no longer inited or has its exit locked.
        if (_throbber && _throbber->IsInited() && !_throbber->ExitLocked()) _viewBuilder->CloseDialog(_throbber);
    }

private:
    AppSystems::ViewBuilderManager* _viewBuilder;
    DialogThrobber* _throbber;
};

} // namespace

void WidgetSocialNetwork::CustomCreate() {
    WidgetGameBase::CustomCreate();
    _pivotButton = transform().Find("PivotButton");
    if (auto* mark = transform().Find("Connected")) _goConnected = &mark->gameObject();
}

void WidgetSocialNetwork::BuildView(const std::string& socialNetworkIcon, std::function<void()> onClick) {
    SetConnected(false);
    auto config = SystemUi::ButtonConfig::CreateNoBackground().SetSize(ButtonSize).SetImage(socialNetworkIcon);
    // The mark is checked at click time, not when the button is built, so a later SetConnected
    // takes effect without rebuilding the button.
    config.SetActiveClick([this, click = std::move(onClick)] {
        if (!Connected() && click) click();
    });
    _button = SystemUi::CreateButton(*_viewBuilder, this, _pivotButton, config);
}

void WidgetSocialNetwork::SetConnected(bool connected) {
    if (_goConnected) _goConnected->SetActive(connected);
}

// A template without the "Connected" child always reads as not connected, so its button keeps
// accepting clicks.
bool WidgetSocialNetwork::Connected() const { return _goConnected && _goConnected->activeSelf(); }

void WidgetDevLoginPanelButton::CustomCreate() {
    WidgetGameBase::CustomCreate();
    // The button component is added if the child lacks one, but a missing child leaves it null and
    // BuildView then attaches no click.
    _button = ScreenParts::FindOrAdd<platform::ui::Button>(transform(), "Button");
    _label = ScreenParts::Find<platform::ui::Text>(transform(), "Button/Label");
}

void WidgetDevLoginPanelButton::BuildView(const std::string& label, std::function<void()> onClick) {
    if (_label) _label->SetText(label);
    if (_button) _subscribeAggregator->ListenClick(*_button, std::move(onClick));
}

void ScreenLoginPanel::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    ScreenBase::InjectViewFields(scope);
    _social = scope.Resolve<AppSystems::SocialManager>();
}

void ScreenLoginPanel::CustomCreate() {
    ScreenBase::CustomCreate();
    _pivotButtonStart = transform().Find("Panel/PivotButtonStart");
    _containerSocialNetworks = transform().Find("Panel/ContainerSocialNetworks");
    // A replacement has to be assigned after this point or it is overwritten here. The lambda
    // reads _social only when called.
    Authorize = [this](AppSystems::PlatformType platform) { return _social->Authorize(platform); };
}

void ScreenLoginPanel::BuildView(std::function<void()> onStart) {
    _buttonStart = SystemUi::CreateButton(*_viewBuilder, this, _pivotButtonStart,
                                              SystemUi::ButtonConfig::CreateGreen().SetLocalization("Common_Go").SetActiveClick([this] {
                                                  HandleStartGame();
                                              }));
    _onStart = std::move(onStart);
    _widgetFacebook = Ui::CreateSocialNetwork(*_viewBuilder, this, _containerSocialNetworks, "ButtonFacebook",
                                                        [this] { _processAggregator->RegisterCoroutine(LoginToFacebook()); });
    // An account that is already authorized shows its mark from the start, which also turns the
    // sign-in click off.
    _widgetFacebook->SetConnected(_social->GetSocialProviderByType(AppSystems::PlatformType::Facebook).Authorized);
}

void ScreenLoginPanel::CustomUninit() {
    _onStart = nullptr;
    _widgetFacebook = nullptr;
    _buttonStart = nullptr;
    ScreenBase::CustomUninit();
}

void ScreenLoginPanel::HandleStartGame() {
    // The copy keeps the action alive if CustomUninit clears the member while it runs. The action
    // must leave this screen object in place, because its members are used again to close it.
    auto start = _onStart;
    if (start) start();
    _viewBuilder->CloseScreen(this);
}

Core::Client::Routine ScreenLoginPanel::LoginToFacebook() {
    // The guard lives in the coroutine frame, so its destructor runs on a normal end, on an
    // exception and when a suspended routine is destroyed. On a failed sign-in the error dialog
    // therefore opens before the waiting dialog closes.
    ThrobberGuard throbber(_viewBuilder, Ui::ShowThrobber(*_viewBuilder, Localization->GetLabel("SocialNetworks_Throbber_Connecting")));
    co_yield Authorize(AppSystems::PlatformType::Facebook);
    const auto& provider = _social->GetSocialProviderByType(AppSystems::PlatformType::Facebook);
    // Success is judged by the provider's state, not by anything Authorize returns, so a
    // replacement for Authorize must update that provider to count as signed in.
    const bool isAuthorized = provider.Authorized;
    _logger.Debug("Facebook authorized: {isAuthorized}, user id: {socialUserId}", isAuthorized, provider.UserId.value_or(""));
    if (isAuthorized) {
        _widgetFacebook->SetConnected(true);
    } else {
        auto* viewBuilder = _viewBuilder;
        // The button's action needs the dialog pointer, which exists only once ShowSystemError
        // returns, so both share a heap slot that is filled afterwards. Capturing a local by
        // reference would dangle when the coroutine ends, and copying the builder pointer keeps
        // the action independent of this screen.
        auto error = std::make_shared<DialogSystemError*>(nullptr);
        *error = Ui::ShowSystemError(*viewBuilder, Localization->GetLabel("SocialNetworks_Error_Title"), Localization->GetLabel("SocialNetworks_Error_Desc"),
                                              Localization->GetLabel("Common_Ok"), [viewBuilder, error] {
                                                  if (*error) viewBuilder->CloseDialog(*error);
                                              });
        _widgetFacebook->SetConnected(false);
    }
}

} // namespace Ui
