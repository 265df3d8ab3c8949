/*
 * Runs one coroutine at a time that measures the span between a target time and the chosen clock
 * and writes it to a label. SetTimer stores target, mode and clock in members, which both loops
 * read again on each pass, then replaces the running routine. Teardown ends the routine through
 * the base class, which empties the same aggregator.
 */
#include "SystemUi/WidgetTimer.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/Routine.h"

namespace SystemUi {

void WidgetTimer::CustomCreate() {
    if (auto* label = transform().Find("LabelTimer")) _labelTimer = label->gameObject().GetComponent<platform::ui::Text>();
    // Without a named child the text on the object itself is used; with neither, the timer still
    // runs and finishes, just unseen.
    if (!_labelTimer) _labelTimer = gameObject().GetComponent<platform::ui::Text>();
}

void WidgetTimer::CustomUninit() {
    WidgetGameBase::CustomUninit();
    if (auto* rect = platform::ui::RectTransform::Of(transform())) rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void WidgetTimer::SetTimer(const WidgetTimerConfig& config) {
    gameObject().SetActive(true);
    _targetTime = config.TargetTime;
    _mode = config.Mode;
    _scaledTime = config.ScaledTime;
    // The old routine has to go first, or two loops would write to the same label.
    _processAggregator->Uninit();
    if (config.Increasing) _processAggregator->RegisterCoroutine(CountUp(), 0);
    else _processAggregator->RegisterCoroutine(CountDown(config.OnTimerFinished), 0);
}

void WidgetTimer::StopTimer() { _processAggregator->Uninit(); }

void WidgetTimer::SetDataIncreasing(std::chrono::system_clock::time_point targetTime, Ui::Tools::TimeFormatMode mode) {
    _targetTime = targetTime;
    _mode = mode;
    _processAggregator->Uninit();
}

// Both clocks are UTC points in time, like the targets they are compared with.
std::chrono::system_clock::time_point WidgetTimer::Now() const {
    return _scaledTime ? _gameContext->TimeManager->ScaledDateTime() : _gameContext->TimeManager->DateTime();
}

void WidgetTimer::Render(Helpers::TimeSpan span) {
    if (_labelTimer) _labelTimer->SetText(Ui::Tools::TimeFormatter::TimeFormat(_mode, span, *Localization));
}

Core::Client::Routine WidgetTimer::CountDown(std::function<void()> onFinished) {
    while (true) {
        const auto remaining = std::chrono::duration_cast<Helpers::TimeSpan>(_targetTime - Now());
        Render(remaining);
        // Exactly zero is still shown and waits another round; only a negative span, already
        // rendered, ends the loop. With 0.1 s left, the next check comes 0.2 s later, so the
        // finish is noticed about 0.1 s past the target.
        if (remaining < Helpers::TimeSpan::zero()) break;
        co_yield Core::Client::CoroutineSystemWaitForSeconds(RefreshSeconds);
    }
    // The callback is the coroutine's own by-value parameter, so it does not depend on the config
    // that started the timer.
    if (onFinished) onFinished();
}

// Has no end of its own: it runs until the aggregator is emptied by StopTimer, a new timer or the
// teardown.
Core::Client::Routine WidgetTimer::CountUp() {
    while (true) {
        Render(std::chrono::duration_cast<Helpers::TimeSpan>(Now() - _targetTime));
        co_yield Core::Client::CoroutineSystemWaitForSeconds(RefreshSeconds);
    }
}

} // namespace SystemUi
