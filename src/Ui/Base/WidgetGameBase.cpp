/*
 * Carries a view through its pooled life: one-time creation, injection at each Init, and a
 * teardown that empties what the view registered. Dialogs build on this with a single close path:
 * the close button, the default back key and the window's close click all end in
 * HandleCloseClicked, which the exit lock lets through once per show.
 */
#include "Ui/Base/WidgetGameBase.h"

#include "AppSystems/Services/TutorialServices.h"
#include "Animation/Animator.h"
#include "SystemUi/SystemUiViewBuilder.h"

namespace Ui {

void WidgetGameBase::Init(WidgetBase* parent, const std::string* layer, bool isDynamicCreated,
                          Core::Client::Ui::UiFactory* uiFactory) {
    // Creation comes before injection, so a new view's CustomCreate cannot use the injected
    // members; DialogBase asks the scope itself there. A reused view skips creation but is
    // injected again.
    if (!_created) {
        _created = true;
        CustomCreate();
    }
    WidgetBase::Init(parent, layer, isDynamicCreated, uiFactory);
    InjectViewFields(*AppSystems::DependencyScope::Game());
}

void WidgetGameBase::InjectFields(const AppSystems::LifetimeScope& scope) {
    // The aggregators are this view's own; a pooled view keeps them (emptied by its teardown)
    // while it is shown again from the same scope, and gets new ones from a new scope.
    if (_aggregatorsScope.lock().get() != &scope || !_processAggregator || !_subscribeAggregator) {
        scope.ResolveAll(_processAggregator, _subscribeAggregator);
        // Held weakly, so the view does not keep the scope alive. An expired scope locks to null
        // and never matches, even if a new one sits at the same address.
        _aggregatorsScope = scope.weak_from_this();
    }
    scope.ResolveAll(Localization, _viewBuilder, _hardTutorialAggregator);
}

// The result points into the controller's own state list, so it must not outlive that list. With
// duplicate names the first wins.
const platform::AnimationStateDef* WidgetGameBase::GetWidgetAnimationByName(const platform::Animator* animator,
                                                                           const std::string& name) {
    const platform::AnimatorControllerDef* controller = animator ? animator->controller() : nullptr;
    if (!controller) return nullptr;
    for (const auto& state : controller->States)
        if (state.Name == name) return &state;
    return nullptr;
}

void WidgetGameBase::CustomUninit() {
    WidgetBase::CustomUninit();
    _exitLocked = false;
    // The checks allow a teardown before the first injection, when these members are still null.
    if (_processAggregator) _processAggregator->Uninit();
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
}

void DialogBase::CustomCreate() {
    ShowSound = "Click_Open";
    HideSound = "Click_Close";
    Mute = false;
    if (const auto& scope = AppSystems::DependencyScope::Game()) {
        // The service is optional; without it the pointer stays null and the back key is not held
        // up by a tutorial.
        _hardTutorialHolder = scope->TryResolve<AppSystems::IHardTutorialService>();
        _hardTutorialController = _hardTutorialHolder.get();
    }
}

void DialogBase::CustomUninit() {
    _wrapWindow = nullptr;
    _closeButton = nullptr;
    WidgetGameBase::CustomUninit();
}

SystemUi::WindowConfig& DialogBase::GetCloseableConfig() {
    // The label's buffer is moved out, emptied and put back around the reset, so flags, wrap mode
    // and position from an earlier call are gone. The same object is returned each time, so a new
    // call overwrites the config handed out before.
    std::string label = std::move(_closeableConfig.Label);
    label.clear();
    _closeableConfig = SystemUi::WindowConfig{};
    _closeableConfig.Label = std::move(label);
    return _closeableConfig.SetCloseClick([this] { HandleCloseClicked(); });
}

void DialogBase::WrapWindow(const SystemUi::WindowConfig& config) {
    // Needs an injected view builder, so it can be called only after Init.
    _wrapWindow = SystemUi::CreateWindowModal(*_viewBuilder, this, &transform(), _container, config);
}

void DialogBase::SetDialogCloseButton(SystemUi::WidgetButton* button) {
    // Working on a copy keeps the button's look and other settings; only its click is replaced.
    auto config = SystemUi::ButtonConfig::CopyOf(button->Config());
    config.ActiveClick = [this] { HandleCloseClicked(); };
    button->SetConfig(config);
    _closeButton = button;
}

bool DialogBase::NotifyBackPressed() {
    if (_hardTutorialController && _hardTutorialController->InProgress()) return false;
    HandleBackPressed();
    return true;
}

void DialogBase::HandleCloseClicked() {
    if (_exitLocked) return;
    // Locked before the call, so a second click or a back key during closing stops at the check
    // above.
    _exitLocked = true;
    if (_viewBuilder) _viewBuilder->CloseDialog(this);
}

} // namespace Ui
