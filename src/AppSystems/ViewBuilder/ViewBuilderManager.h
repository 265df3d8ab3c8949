#pragma once
// The one facade through which every screen, dialog and widget is shown, created or
// attached. Each view's operation fixes its template key, preset, fade and animation and
// passes its own arguments to the view's BuildView; the generic forms below do the work.
#include <functional>
#include <string>
#include <vector>

#include "AppSystems/DialogRouter/DialogQueueAnimator.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Ui/UiFactory.h"
#include "SystemUi/DialogStandardWithButtons.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetParts.h"
#include "SystemUi/WidgetTimer.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {
class WidgetEmpty;
class WidgetGroupHeader;
class WidgetWarning;
class WidgetTabButton;
class WidgetSliderWithLabel;
class WidgetProgressBar;
class WidgetProgressBarSlicedImage;
class WidgetAdsButtonsView;
class WidgetCurrency;
class WidgetOfferButton;
} // namespace Ui

namespace Ui {
class ScreenLoader;
class ScreenDevLoginPanel;
class ScreenLoginPanel;
class WidgetSocialNetwork;
class WidgetDevLoginPanelButton;
class DialogSystemError;
class DialogThrobber;
class DialogSettings;
class DialogDebugInspector;
class DialogOverlayEffects;
class WidgetRewardCurrencyParticles;
class WidgetRewardResourcesParticles;
} // namespace Ui

namespace AppSystems {

struct LaunchSettings;

enum class DialogFadeBackgroundType { None = 0, FadeDefault = 1, FadeDense = 2, FadeGradient = 3 };

class ViewBuilderManager : public Core::Client::BaseManager {
public:
    ViewBuilderManager(Core::Client::Ui::UiFactory* uiFactory, DialogQueueAnimator* animator, LocalizationManager* localization)
        : _uiFactory(uiFactory), _dialogQueueAnimator(animator), _localization(localization) {}

    Core::Client::GameEvent<::Ui::DialogBase*> OnDialogClosed;

    // A dialog: taken from its pool onto the preset's layer, built, handed to the animator
    // (also for animation None), focused.
    template <class T, class... Args>
    T* ShowDialog(const std::string& key, const Core::Client::Ui::ShowDialogOptions& options, DialogFadeBackgroundType fade,
                  DialogAnimationType animation, Args&&... args) {
        const std::string fadeKey = FadeKey(fade);
        T* view = _uiFactory->CreateDialog<T>(key, options, fadeKey.empty() ? nullptr : &fadeKey);
        view->BuildView(std::forward<Args>(args)...);
        _dialogQueueAnimator->AddToShowQueue(view, animation);
        view->OnFocus();
        return view;
    }
    // A screen: no fade, never queued.
    template <class T, class... Args>
    T* ShowScreen(const std::string& key, const Core::Client::Ui::ShowDialogOptions& options, Args&&... args) {
        T* view = _uiFactory->CreateDialog<T>(key, options, nullptr);
        view->BuildView(std::forward<Args>(args)...);
        view->OnFocus();
        return view;
    }
    // A widget from its pool under `pivot`, an inner view of `parent`.
    template <class T, class... Args>
    T* CreateWidget(Core::Client::Ui::WidgetBase* parent, platform::Transform* pivot, const std::string& key, Args&&... args) {
        T* view = _uiFactory->CreateInnerView<T>(parent, key, pivot);
        view->BuildView(std::forward<Args>(args)...);
        return view;
    }
    // A widget that came with its parent's template.
    template <class T, class... Args>
    T* AddInnerView(Core::Client::Ui::WidgetBase* parent, T* child, Args&&... args) {
        _uiFactory->AddInnerView(parent, child);
        child->BuildView(std::forward<Args>(args)...);
        return child;
    }

    // Hides the dialog, then closes its view; a dialog the animator does not hold (never
    // handed over, or already gone with its layer) is closed at once instead of staying
    // open and exit-locked. OnDialogClosed is raised at once either way.
    void CloseDialog(::Ui::DialogBase* dialog);
    void CloseScreen(::Ui::ScreenBase* screen) { _uiFactory->CloseView(screen); }
    void CloseWidget(Core::Client::Ui::WidgetBase* widget) {
        _uiFactory->DisposeView(widget);
        widget->Uninit();
    }
    ::Ui::WidgetGameBase* GetTopView(const std::string& layer);
    template <class T>
    bool TryGetViewOfType(const std::string& layer, T*& view) {
        return _uiFactory->TryGetViewOfType<T>(layer, view);
    }
    void CloseAllInLayer(const std::string& layer);
    void CloseAllDialogs();
    void CloseAllDialogsAndScreens();

    // The message box: a popup over the default fade, growing from zero.
    SystemUi::DialogStandardWithButtons* ShowStandardWithButtons(const std::string& title, const std::string& message,
                                                                 const SystemUi::ButtonConfig& buttonConfig) {
        return ShowDialog<SystemUi::DialogStandardWithButtons>("DialogStandardWithButtons", Core::Client::Ui::Options::Popup,
                                                               DialogFadeBackgroundType::FadeDefault,
                                                               DialogAnimationType::ScaleFromZero, title, message, buttonConfig);
    }
    SystemUi::DialogStandardWithButtons* ShowStandardWithButtons(const std::string& title, const std::string& message,
                                                                 const SystemUi::ButtonConfig& firstButtonConfig,
                                                                 const SystemUi::ButtonConfig& secondButtonConfig) {
        return ShowDialog<SystemUi::DialogStandardWithButtons>("DialogStandardWithButtons", Core::Client::Ui::Options::Popup,
                                                               DialogFadeBackgroundType::FadeDefault,
                                                               DialogAnimationType::ScaleFromZero, title, message,
                                                               firstButtonConfig, secondButtonConfig);
    }

    // The system widgets.
    using Parent = Core::Client::Ui::WidgetBase;
    using Pivot = platform::Transform;
    SystemUi::WidgetTimer* CreateTimer(Parent* parent, Pivot* pivot, const SystemUi::WidgetTimerConfig& config) {
        return CreateWidget<SystemUi::WidgetTimer>(parent, pivot, "WidgetTimer", config);
    }
    SystemUi::WidgetTimer* CreateTimer(Parent* parent, Pivot* pivot) { return CreateWidget<SystemUi::WidgetTimer>(parent, pivot, "WidgetTimer"); }
#define DRAVOLT_PART_TEXT(Size)                                                                                      \
    SystemUi::WidgetPartText* CreatePartText##Size(Parent* parent, Pivot* pivot, const std::string& text,             \
                                                   const glm::vec4& color, platform::ui::FontStyles fontStyles) {     \
        return CreateWidget<SystemUi::WidgetPartText>(parent, pivot, "WidgetPartText" #Size, text, color, fontStyles); \
    }                                                                                                                \
    SystemUi::WidgetPartText* CreatePartText##Size(Parent* parent, Pivot* pivot, const std::string& text,             \
                                                   platform::ui::FontStyles fontStyles) {                             \
        return CreateWidget<SystemUi::WidgetPartText>(parent, pivot, "WidgetPartText" #Size, text, fontStyles);        \
    }
    DRAVOLT_PART_TEXT(30)
    DRAVOLT_PART_TEXT(42)
    DRAVOLT_PART_TEXT(48)
    DRAVOLT_PART_TEXT(60)
    DRAVOLT_PART_TEXT(72)
    DRAVOLT_PART_TEXT(100)
    DRAVOLT_PART_TEXT(Header)
#undef DRAVOLT_PART_TEXT
    SystemUi::WidgetPartImage* CreatePartImage(Parent* parent, Pivot* pivot, const std::string& sprite) {
        return CreateWidget<SystemUi::WidgetPartImage>(parent, pivot, "WidgetPartImage", sprite);
    }
    SystemUi::WidgetButton* CreateButton(Parent* parent, Pivot* pivot, const SystemUi::ButtonConfig& config) {
        return CreateWidget<SystemUi::WidgetButton>(parent, pivot, "WidgetButton", config);
    }
    SystemUi::WidgetWindow* CreateWindowModal(Parent* parent, Pivot* pivot, platform::ui::RectTransform* target,
                                              const SystemUi::WindowConfig& config) {
        return CreateWidget<SystemUi::WidgetWindow>(parent, pivot, "WidgetWindowModal", target, config);
    }
    SystemUi::WidgetThrobber* CreateThrobber(Parent* parent, Pivot* pivot) {
        return CreateWidget<SystemUi::WidgetThrobber>(parent, pivot, "WidgetThrobber");
    }
    SystemUi::WidgetDropdown* CreateDropdown(Parent* parent, Pivot* pivot, std::vector<std::string> options,
                                             const std::vector<std::string>& displayOptions,
                                             std::function<void(const std::string&)> onValueChanged) {
        return CreateWidget<SystemUi::WidgetDropdown>(parent, pivot, "WidgetDropdown", std::move(options), displayOptions,
                                                      std::move(onValueChanged));
    }

    // The common widgets; their rows live beside them in src/Ui/Widgets.
    ::Ui::WidgetEmpty* CreateEmpty(Parent* parent, Pivot* pivot);
    ::Ui::WidgetGroupHeader* CreateGroupHeader(Parent* parent, Pivot* pivot, const std::string& labelText);
    ::Ui::WidgetWarning* CreateWarning(Parent* parent, Pivot* pivot, const std::string& message);
    ::Ui::WidgetTabButton* CreateTabButton(Parent* parent, Pivot* pivot, std::function<void()> onClick);
    ::Ui::WidgetSliderWithLabel* CreateSliderWithLabel(Parent* parent, Pivot* pivot, const std::string& titleEnabled,
                                                       const std::string& titleDisabled, float value,
                                                       std::function<void(float)> handleValueChanged);
    ::Ui::WidgetProgressBar* CreateProgressBar(Parent* parent, Pivot* pivot);
    ::Ui::WidgetProgressBarSlicedImage* CreateProgressBarSlicedImage(Parent* parent, Pivot* pivot);
    ::Ui::WidgetAdsButtonsView* CreateAdsButtonsView(Parent* parent, Pivot* pivot, const std::string& placement,
                                                     const std::string& adsButtonText, const std::string& noAdsButtonText,
                                                     std::function<void()> onSuccess, std::function<void()> onFail,
                                                     bool isMainPlacement);
    ::Ui::WidgetCurrency* CreateCurrency(Parent* parent, Pivot* pivot, const std::string& currencyId);
    ::Ui::WidgetOfferButton* CreateOfferButton(Parent* parent, Pivot* pivot, const std::string& offerId, bool isMainPlacement);
    ::Ui::WidgetOfferButton* CreateOfferButton(Parent* parent, Pivot* pivot, const std::string& offerId, bool isMainPlacement,
                                               std::function<void()> onPurchaseSucceed);

    // The loader, login and system views; their rows live beside them in src/Ui/Screens.
    ::Ui::ScreenLoader* ShowScreenLoader(std::function<void()> onLoadingFinished);
    ::Ui::ScreenDevLoginPanel* ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart);
    ::Ui::ScreenLoginPanel* ShowScreenLoginPanel(std::function<void()> onStart);
    ::Ui::WidgetSocialNetwork* CreateSocialNetwork(Parent* parent, Pivot* pivot, const std::string& socialNetworkIcon,
                                                   std::function<void()> onClick);
    ::Ui::WidgetDevLoginPanelButton* CreateDevLoginPanelButton(Parent* parent, Pivot* pivot, const std::string& label,
                                                               std::function<void()> onClick);
    ::Ui::DialogSystemError* ShowSystemError(const std::string& title, const std::string& message, const std::string& buttonText,
                                             std::function<void()> callback);
    ::Ui::DialogThrobber* ShowThrobber();
    ::Ui::DialogThrobber* ShowThrobber(const std::string& title);
    ::Ui::DialogSettings* ShowSettings();
    ::Ui::DialogDebugInspector* ShowDebugInspector();
    ::Ui::DialogOverlayEffects* ShowOverlayEffects();
    ::Ui::WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesSoft(Parent* parent, Pivot* pivot);
    ::Ui::WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesHard(Parent* parent, Pivot* pivot);
    ::Ui::WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesManagerUpgrade(Parent* parent, Pivot* pivot);
    ::Ui::WidgetRewardResourcesParticles* CreateRewardResourcesParticles(Parent* parent, Pivot* pivot,
                                                                         const std::vector<std::pair<std::string, double>>& resources);

    Core::Client::Ui::UiFactory& Factory() { return *_uiFactory; }
    LocalizationManager* Localization() const { return _localization; }

    static std::string FadeKey(DialogFadeBackgroundType fade);

protected:
    void Init() override {}
    void Uninit() override {}

private:
    Core::Client::Ui::UiFactory* _uiFactory;
    DialogQueueAnimator* _dialogQueueAnimator;
    LocalizationManager* _localization;
};

} // namespace AppSystems
