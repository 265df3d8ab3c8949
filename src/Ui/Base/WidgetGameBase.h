#pragma once
// The bases of the game's views: every view gets its collaborators from the game scope at
// Init and releases its routines, subscriptions and tutorial targets in its teardown;
// dialogs add sounds, the close and back-key contract and the exit lock.
#include <memory>
#include <string>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Ui/WidgetBase.h"
#include "SystemUi/WindowConfig.h"
#include "Gui/RectTransform.h"

namespace AppSystems {
class ViewBuilderManager;
class IHardTutorialService;
} // namespace AppSystems

namespace platform {
class Animator;
struct AnimationStateDef;
} // namespace platform

namespace SystemUi {
class WidgetWindow;
class WidgetButton;
} // namespace SystemUi

namespace Ui {

class WidgetGameBase : public Core::Client::Ui::WidgetBase {
public:
    void Init(WidgetBase* parent, const std::string* layer, bool isDynamicCreated, Core::Client::Ui::UiFactory* uiFactory) override;
    void CustomUninit() override;
    // Runs once per object, before its first Init (templates are built before it).
    virtual void CustomCreate() {}
    bool IsCreated() const { return _created; }

    // Each view class with fields of its own adds them through DRAVOLT_VIEW_INJECT.
    virtual void InjectViewFields(const AppSystems::LifetimeScope& scope) { InjectFields(scope); }

    // The animation of that name among the states of the animator's controller, or null.
    static const platform::AnimationStateDef* GetWidgetAnimationByName(const platform::Animator* animator, const std::string& name);

protected:
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    AppSystems::LocalizationManager* Localization = nullptr;
    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
    bool _exitLocked = false;
    // Written out (not DRAVOLT_INJECT) so that the view builder, which knows every view,
    // can stay incomplete here.
    void InjectFields(const AppSystems::LifetimeScope& scope);
    friend class AppSystems::LifetimeScope;

private:
    bool _created = false;
    std::weak_ptr<const AppSystems::LifetimeScope> _aggregatorsScope;
};

// A view class's injected fields on top of its base's:
//   DRAVOLT_VIEW_INJECT(DialogBase, _currency, _ranks)
#define DRAVOLT_VIEW_INJECT(Base, ...)                                                       \
    DRAVOLT_INJECT_BASE(Base, __VA_ARGS__)                                                   \
    void InjectViewFields(const ::AppSystems::LifetimeScope& viewScope) override { InjectFields(viewScope); }

class DialogBase : public WidgetGameBase, public Core::Client::Ui::IBackPressedProcessor {
public:
    std::string ShowSound;
    std::string HideSound;
    bool Mute = false;

    void CustomCreate() override;
    void CustomUninit() override;
    // Refused (false) while a tutorial line runs; otherwise the dialog handles it.
    bool NotifyBackPressed() override;
    virtual void OnShowAnimationCompleted() {}
    virtual float GetDialogHideAnimationTime() { return 0.0f; }
    virtual void HandleBackPressed() { HandleCloseClicked(); }
    // The first request closes; later ones wait for the teardown to clear the lock.
    virtual void HandleCloseClicked();

    // A window config whose close button closes this dialog (the dialog's own, fresh from each
    // call, so its label keeps its capacity); one without close button.
    SystemUi::WindowConfig& GetCloseableConfig();
    static SystemUi::WindowConfig GetNotCloseableConfig() { return {}; }
    // Frames the content container in the modal window.
    void WrapWindow(const SystemUi::WindowConfig& config);
    // The button now closes this dialog.
    void SetDialogCloseButton(SystemUi::WidgetButton* button);
    SystemUi::WidgetWindow* Window() const { return _wrapWindow; }

    platform::ui::RectTransform* Container() const { return _container; }
    void SetContainer(platform::ui::RectTransform* container) { _container = container; }
    bool ExitLocked() const { return _exitLocked; }

protected:
    platform::ui::RectTransform* _container = nullptr;
    SystemUi::WidgetWindow* _wrapWindow = nullptr;
    SystemUi::WindowConfig _closeableConfig;
    WidgetGameBase* _closeButton = nullptr;
    AppSystems::IHardTutorialService* _hardTutorialController = nullptr;
    // Kept by owning handle: the scope's registration may be a shared instance.
    std::shared_ptr<AppSystems::IHardTutorialService> _hardTutorialHolder;
};

class ScreenBase : public WidgetGameBase {};

} // namespace Ui
