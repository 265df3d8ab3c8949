#pragma once
// The one facade through which every screen, dialog and widget is shown, created or
// attached. Each view's operation fixes its template key, preset, fade and animation and
// passes its own arguments to the view's BuildView; the generic forms below do the work,
// and the operations live beside their views, so this header knows no view.
#include <set>
#include <string>
#include <string_view>

#include "AppSystems/DialogRouter/DialogQueueAnimator.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Ui/UiFactory.h"

namespace Ui {
class DialogBase;
class ScreenBase;
class WidgetGameBase;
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
    T* ShowDialog(std::string_view key, const Core::Client::Ui::ShowDialogOptions& options, DialogFadeBackgroundType fade,
                  DialogAnimationType animation, Args&&... args) {
        const std::string& fadeKey = InternedFadeKey(fade);
        T* view = _uiFactory->CreateDialog<T>(Intern(key), options, fadeKey.empty() ? nullptr : &fadeKey);
        view->BuildView(std::forward<Args>(args)...);
        _dialogQueueAnimator->AddToShowQueue(view, animation);
        view->OnFocus();
        return view;
    }
    // A screen: no fade, never queued.
    template <class T, class... Args>
    T* ShowScreen(std::string_view key, const Core::Client::Ui::ShowDialogOptions& options, Args&&... args) {
        T* view = _uiFactory->CreateDialog<T>(Intern(key), options, nullptr);
        view->BuildView(std::forward<Args>(args)...);
        view->OnFocus();
        return view;
    }
    // A widget from its pool under `pivot`, an inner view of `parent`.
    template <class T, class... Args>
    T* CreateWidget(Core::Client::Ui::WidgetBase* parent, platform::Transform* pivot, std::string_view key, Args&&... args) {
        T* view = _uiFactory->CreateInnerView<T>(parent, Intern(key), pivot);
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
    void CloseScreen(::Ui::ScreenBase* screen);
    void CloseWidget(Core::Client::Ui::WidgetBase* widget) {
        _uiFactory->DisposeView(widget);
        widget->Uninit();
    }
    ::Ui::WidgetGameBase* GetTopView(const std::string& layer);
    template <class T>
    bool TryGetViewOfType(const std::string& layer, T*& view) {
        return _uiFactory->TryGetViewOfType<T>(layer, view);
    }
    // The lobby's own views live on dialog layers for the whole game: the bulk closes and
    // GetTopView pass a kept view by; only CloseAllDialogsAndScreens (a new lobby) and a close
    // of that view itself end it.
    void KeepOpen(Core::Client::Ui::WidgetBase* view);
    bool IsKeptOpen(const Core::Client::Ui::WidgetBase* view) const { return _kept.count(view) != 0; }
    void CloseAllInLayer(const std::string& layer);
    void CloseAllDialogs();
    void CloseAllDialogsAndScreens();

    // Each view package names its own operations beside its views (SystemUi/SystemUiViewBuilder.h,
    // Ui/Widgets/WidgetsViewBuilder.h, ...) over these generic forms.
    using Parent = Core::Client::Ui::WidgetBase;
    using Pivot = platform::Transform;

    Core::Client::Ui::UiFactory& Factory() { return *_uiFactory; }
    LocalizationManager* Localization() const { return _localization; }

    static std::string FadeKey(DialogFadeBackgroundType fade);
    // The one stored copy of a template key: rows name their keys as literals, and a show
    // from the pool builds no string for them.
    const std::string& Intern(std::string_view key);

protected:
    void Init() override {}
    void Uninit() override { _kept.clear(); }

private:
    void Release(const Core::Client::Ui::WidgetBase* view) { _kept.erase(view); }

    const std::string& InternedFadeKey(DialogFadeBackgroundType fade);

    std::set<std::string, std::less<>> _keys;
    std::set<const Core::Client::Ui::WidgetBase*> _kept;
    Core::Client::Ui::UiFactory* _uiFactory;
    DialogQueueAnimator* _dialogQueueAnimator;
    LocalizationManager* _localization;
};

} // namespace AppSystems
