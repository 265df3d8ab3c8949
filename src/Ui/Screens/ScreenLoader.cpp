/*
 * Shows loading progress by chasing it: the notify methods only record the real progress and the
 * success flag, and a coroutine started in BuildView reads both each time it resumes and moves the
 * shown percentage closer. A second coroutine rotates the hints, whose panel stays hidden until
 * SetHints delivers them. BuildView tells the sleep manager that loading has begun and
 * CustomUninit tells it that loading has ended, so the two calls belong together.
 */
#include "Ui/Screens/ScreenLoader.h"

#include <algorithm>
#include <utility>

#include "App/Time.h"
#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"
#include "Random/Random.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

void ScreenLoader::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    ScreenBase::InjectViewFields(scope);
    // The sleep switch is a device nicety: a scope without it (tests, tools) loads all the same.
    _sleepTimeoutHolder = scope.TryResolve<Core::Client::ScreenSleepTimeoutManager>();
    // The holder keeps the manager alive while the raw pointer is in use; the pointer is null when
    // nothing was resolved, hence the checks before each call.
    _sleepTimeoutManager = _sleepTimeoutHolder.get();
}

void ScreenLoader::CustomCreate() {
    ScreenBase::CustomCreate();
    const auto& root = transform();
    _labelProgress = ScreenParts::Find<platform::ui::Text>(root, "Progress/LabelProgress");
    _sliderProgress = ScreenParts::Find<platform::ui::Slider>(root, "Progress/Slider");
    _labelUserId = ScreenParts::Find<platform::ui::Text>(root, "LabelUserId");
    if (auto* hint = root.Find("Hint")) _goHint = &hint->gameObject();
    _labelHint = ScreenParts::Find<platform::ui::Text>(root, "Hint/LabelHint");
}

void ScreenLoader::BuildView(std::function<void()> onLoadingFinished) {
    _realFinishedSuccessfully = false;
    _displayedProgress = _realProgress = 0.0f;
    // Set directly because ShowValue only eases the bar: from 0.8 with a 0.05 s frame it would
    // stop at 0.64 instead of 0.
    if (_sliderProgress) _sliderProgress->SetValueWithoutNotify(0.0f);
    ShowValue(0.0f);
    if (_sleepTimeoutManager) _sleepTimeoutManager->SetLoading(true);
    _onLoadingFinished = std::move(onLoadingFinished);
    _processAggregator->RegisterCoroutine(ProgressRoutine(), Core::Client::CoroutineOrder::Default);
    _processAggregator->RegisterCoroutine(HintRoutine(), Core::Client::CoroutineOrder::Default);
    SetUserId("");
    if (_goHint) _goHint->SetActive(false);
}

void ScreenLoader::CustomUninit() {
    if (_sleepTimeoutManager) _sleepTimeoutManager->SetLoading(false);
    _onLoadingFinished = nullptr;
    ScreenBase::CustomUninit();
}

void ScreenLoader::NotifyFinishedAllTasks(bool errorHappened) {
    // After an error the screen stays where it was, under the error dialog.
    if (!errorHappened) _realFinishedSuccessfully = true;
}

void ScreenLoader::SetUserId(const std::string& userId) {
    if (!_labelUserId) return;
    // A profile without an id yet (a new one, no sign-in) shows no half line.
    _labelUserId->SetText(userId.empty() ? std::string() : "User ID: " + userId);
    _labelUserId->gameObject().SetActive(!userId.empty());
}

// Shuffles by swapping each position with a random one at or after it. Writing the bound as i + 1
// < size keeps an empty list from wrapping the unsigned size below zero.
void ScreenLoader::SetHints(const std::vector<std::string>& hints) {
    _hints = hints;
    auto& random = platform::Random::Shared();
    for (size_t i = 0; i + 1 < _hints.size(); ++i) {
        const auto j = static_cast<size_t>(random.Range(static_cast<int64_t>(i), static_cast<int64_t>(_hints.size())));
        std::swap(_hints[i], _hints[j]);
    }
    if (_goHint) _goHint->SetActive(true);
    ShowNextHint();
}

void ScreenLoader::ShowValue(float value) {
    _displayedProgress = value;
    // Truncated: a value just below one reads 99, never 100 too early.
    if (_labelProgress) _labelProgress->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
    // The bar eases toward the already smoothed value, so it trails the percentage. At 0.5 with a
    // target of 1.0 and a 0.05 s frame, the factor is 0.2 and the bar moves to 0.6; the clamp
    // stops a long frame from overshooting.
    if (_sliderProgress) {
        const float current = _sliderProgress->value();
        _sliderProgress->SetValueWithoutNotify(current + (value - current) * std::clamp(platform::Time::deltaTime() * SliderFollowRate, 0.0f, 1.0f));
    }
}

void ScreenLoader::ShowNextHint() {
    if (_hints.empty()) return;
    // The index outlives a new SetHints call, so a shorter list can leave it past the end: index 4
    // with three hints starts again at 0.
    if (_currentHintIndex >= _hints.size()) _currentHintIndex = 0;
    if (_labelHint) _labelHint->SetText(Localization->GetLabel(_hints[_currentHintIndex]));
    _currentHintIndex = (_currentHintIndex + 1) % _hints.size();
}

Core::Client::Routine ScreenLoader::ProgressRoutine() {
    while (true) {
        if (_realFinishedSuccessfully) {
            ShowValue(_realProgress);
            // Called through a copy, because the action may close this screen and CustomUninit
            // clears the member. An already cleared action is skipped.
            if (auto finished = _onLoadingFinished) finished();
            co_return;
        }
        // At the default multiplier of 20, a 0.02 s frame closes 0.4 of the remaining gap, and a
        // frame of 0.05 s or more closes all of it.
        const float step = std::clamp(platform::Time::deltaTime() * _speedMultiplier, 0.0f, 1.0f);
        ShowValue(_displayedProgress + (_realProgress - _displayedProgress) * step);
        co_yield nullptr;
    }
}

Core::Client::Routine ScreenLoader::HintRoutine() {
    while (true) {
        // Waits before the first change since SetHints has already shown a hint; a turn that comes
        // before any hints does nothing.
        co_yield Core::Client::CoroutineSystemWaitForSeconds(HintPeriodSeconds);
        ShowNextHint();
    }
}

} // namespace Ui
