/*
 * Runs a strip of tabs, of which one panel is shown at a time, and reveals a speech line over
 * several frames. The tab controller takes clicks through the buttons wired in Init, switches
 * panels in SetTabActive and then tells its listeners. Scroll positions are set at once and again
 * a frame later, or moved by a tween that carries the controller as its id. The typer runs a
 * coroutine on a scheduler of its own, and the coroutine's handle doubles as the sign that a
 * reveal is still running.
 */
#include "Ui/Tools/TabsWithScrollController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Tween/Tween.h"
#include <limits>
#include "Gui/Layout.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {

void TabsWithScrollController::Init(AppSystems::ViewBuilderManager& viewBuilder, WidgetGameBase& parent,
                                    Core::Client::ProcessAggregator& processAggregator) {
    // Kept as a plain pointer, so the aggregator has to outlive this controller's use of it.
    _processAggregator = &processAggregator;
    // No tab is current yet, so the first SetTabActive, even for tab 0, is not dropped as a
    // repeat.
    _currentTabIndex = -1;
    for (size_t i = 0; i < _tabContainers.size(); ++i) {
        auto* tab = _tabContainers[i].WidgetTabButton;
        if (!tab) continue;
        const int index = static_cast<int>(i);
        viewBuilder.AddInnerView(&parent, tab, std::function<void()>([this, index] { SetTabActive(index, false); }));
    }
}

void TabsWithScrollController::SetTabActive(int tabIndex, bool immediate) {
    // Choosing the current tab again changes nothing: its scroll position stays and OnTabChanged
    // is not raised.
    if (tabIndex == _currentTabIndex) return;
    Tab(tabIndex); // out of range before anything changes
    for (size_t i = 0; i < _tabContainers.size(); ++i) {
        const bool selected = static_cast<int>(i) == tabIndex;
        auto& tab = _tabContainers[i];
        if (tab.PivotMainContainer) tab.PivotMainContainer->gameObject().SetActive(selected);
        if (tab.WidgetTabButton) tab.WidgetTabButton->SetState(selected, immediate);
        if (selected && tab.UseScroll && tab.ScrollRect) tab.ScrollRect->SetVerticalNormalizedPosition(1.0f);
    }
    // Stored before the event, so a listener that reads CurrentTabIndex already gets the new tab.
    _currentTabIndex = tabIndex;
    OnTabChanged.Invoke();
}

void TabsWithScrollController::ScrollTabInFrame(int tabIndex, float value) {
    auto* scroll = Tab(tabIndex).ScrollRect;
    if (!scroll) return;
    scroll->SetVerticalNormalizedPosition(value);
    // Once more after the layout of this frame has been rebuilt.
    const std::weak_ptr<platform::ui::ScrollRect> ref = scroll->gameObject().ComponentRef(scroll);
    if (_processAggregator)
        _processAggregator->FireOnNextFrame([ref, value] {
            // The weak reference covers a scroll view destroyed before the next frame; the second
            // set is then skipped.
            if (auto s = ref.lock()) s->SetVerticalNormalizedPosition(value);
        });
}

void TabsWithScrollController::ScrollToVerticalNormalizedPosition(int tabIndex, float position, std::function<void()> onComplete,
                                                                  float duration) {
    if (_processAggregator) _processAggregator->Uninit();
    // Scroll tweens of every tab share this id, so a new scroll replaces one still running on
    // another tab.
    platform::tween::Tweens::Kill(this);
    auto* scroll = Tab(tabIndex).ScrollRect;
    // Without a scroll view no tween starts, and onComplete is not called.
    if (!scroll) return;
    auto tween = platform::tween::DOVerticalNormalizedPos(*scroll, position, duration);
    tween->SetId(this);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void TabsWithScrollController::RebuildContentLayoutsImmediate() {
    for (const auto& tab : _tabContainers)
        if (tab.PivotContent) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*tab.PivotContent);
}

void TabsWithScrollController::SetTabAlertActive(int tabIndex, bool active) {
    if (auto* tab = Tab(tabIndex).WidgetTabButton) tab->SetAlert(active);
}

bool TabsWithScrollController::GetTabState(int tabIndex) const {
    const auto* tab = Tab(tabIndex).WidgetTabButton;
    return tab && tab->State();
}

void TabsWithScrollController::Uninit() {
    platform::tween::Tweens::Kill(this);
    if (_processAggregator) _processAggregator->Uninit();
}

// ---- SpeechTyper ----

SpeechTyper::SpeechTyper(platform::ui::Text* labelSpeech, float symbolsPerSecond) : _labelSpeech(labelSpeech), _symbolsPerSecond(symbolsPerSecond) {
    // A current game scope has to exist when a typer is constructed, as it is dereferenced here.
    const auto& scope = *AppSystems::DependencyScope::Game();
    scope.ResolveAll(_localization, _processAggregator);
}

SpeechTyper::~SpeechTyper() {
    // The reveal coroutine works on this object's members, so it must not be resumed after
    // destruction.
    if (_processAggregator) _processAggregator->Uninit();
}

void SpeechTyper::SetNextSpeech(const std::string& labelKey) {
    // The old reveal is unregistered before the text changes; otherwise two coroutines would set
    // the visible count of one label.
    if (_textRevealProcessor) {
        _processAggregator->UnregisterCoroutineProcessor(_textRevealProcessor);
        _textRevealProcessor = nullptr;
    }
    if (_labelSpeech) _labelSpeech->SetText(_localization->GetLabel(labelKey));
    _textRevealProcessor = _processAggregator->RegisterCoroutine(Reveal(), 0);
    TryStopAndFinalize();
}

bool SpeechTyper::TryStopAndFinalize() {
    if (!_textRevealProcessor) return false;
    // The handle is taken out of the member first, so IsFinished already answers true while the
    // coroutine is being unregistered.
    auto process = std::move(_textRevealProcessor);
    _textRevealProcessor = nullptr;
    _processAggregator->UnregisterCoroutineProcessor(process);
    ShowAll();
    return true;
}

void SpeechTyper::ShowAll() {
    if (_labelSpeech) _labelSpeech->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
}

Core::Client::Routine SpeechTyper::Reveal() {
    // Characters, not bytes: a Cyrillic line has two bytes a letter.
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a four-byte text of two
    // Cyrillic letters counts as 2.
    if (_labelSpeech)
        for (unsigned char c : _labelSpeech->text()) n += (c & 0xC0) != 0x80;
    if (_labelSpeech) _labelSpeech->SetMaxVisibleCharacters(0);
    float shown = 0.0f;
    int visible = 0;
    // The fraction is carried in `shown`, so slow speeds still advance. At 20 symbols a second and
    // 0.05 s a frame, the steps show 0, 1, 2 and so on; the step after the last character ends the
    // reveal.
    while (true) {
        if (visible >= n) {
            _textRevealProcessor = nullptr;
            ShowAll();
            co_return;
        }
        visible = static_cast<int>(shown);
        if (_labelSpeech) _labelSpeech->SetMaxVisibleCharacters(visible);
        shown += _symbolsPerSecond * Core::Client::FrameTimeProvider::Instance().deltaTime();
        co_yield nullptr;
    }
}

void SpeechTyper::Uninit() { platform::tween::Tweens::Kill(this); }

} // namespace Ui
