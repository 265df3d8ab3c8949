/*
 * Runs show and hide animations as coroutines on the process aggregator. A show puts one record
 * into both the on-screen map and the queue; a single routine empties the queue from the front,
 * while a hide gets a routine of its own. Map, queue and routines share the record, so clearing
 * its Current flag tells the others that the dialog is gone. A show of type None bypasses the
 * queue and finishes what still waits in it.
 */
#include "AppSystems/DialogRouter/DialogQueueAnimator.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Tween/Tween.h"

namespace AppSystems {

using Core::Client::Routine;
using platform::tween::Ease;

namespace {
platform::ui::RectTransform& RectOf(::Ui::DialogBase& dialog) {
    auto* rect = platform::ui::RectTransform::Of(dialog.transform());
    if (!rect) throw platform::InvalidOperationException(dialog.Describe() + " has no UI rectangle");
    return *rect;
}
// The offset comes from the dialog's own height plus a tenth: one 1000 units tall goes to y =
// -1100.
glm::vec2 BelowScreen(::Ui::DialogBase& dialog) { return {0.0f, -1.1f * RectOf(dialog).rect().size().y}; }
void CheckType(DialogAnimationType type) {
    // The bounds follow the enum's values 0 to 3; a new animation type needs the upper one raised.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) throw platform::ArgumentOutOfRangeException("animationType");
}
} // namespace

void DialogQueueAnimator::Init() {
    _dialogsForShow.clear();
    _dialogsOnScreen.clear();
    const LifetimeScope& scope = *DependencyScope::Game();
    // The aggregator is required, so Resolve throws without it, while a missing sound manager just
    // leaves a null pointer.
    _processAggregator = scope.Resolve<Core::Client::ProcessAggregator>();
    _soundManager = scope.TryResolve<Core::Client::SoundManager>();
}

void DialogQueueAnimator::AddToShowQueue(Core::Client::Ui::WidgetBase* view, DialogAnimationType animationType) {
    if (auto* dialog = dynamic_cast<::Ui::DialogBase*>(view)) AddToQueue(dialog, animationType);
}

void DialogQueueAnimator::AddToQueue(::Ui::DialogBase* dialog, DialogAnimationType type) {
    CheckType(type);
    auto record = Core::Client::MakePooledShared<DialogAnimationData>(DialogAnimationData{dialog, type, true});
    // Entered before the animation starts, so a dialog still waiting its turn counts as on screen
    // and can be hidden. Showing the same dialog again replaces its record.
    _dialogsOnScreen[dialog] = record;
    if (type == DialogAnimationType::None) {
        ShowAllQueueImmediately();
        return;
    }
    _dialogsForShow.push_back(record);
    // Set on queueing rather than at the dialog's turn; otherwise it would be visible at full size
    // or in place while it waits.
    SetStartState(*dialog, type);
    // At most one show routine runs: a running one finds the new record when its loop tests the
    // queue again.
    if (!_showingProcess || _showingProcess->IsCompleted())
        _showingProcess = _processAggregator->RegisterCoroutine(ShowDialogQueue(), 0);
}

Routine DialogQueueAnimator::ShowDialogQueue() {
    while (!_dialogsForShow.empty()) {
        auto record = _dialogsForShow.front();
        _dialogsForShow.pop_front();
        // A dialog closed while it waited gets no late sound or tween.
        if (!record->Current) continue;
        co_yield AnimateShow(record);
    }
    _showingProcess = nullptr;
}

// The record is taken by value so that the coroutine keeps it alive after the queue and the map
// have let go of it.
Routine DialogQueueAnimator::AnimateShow(std::shared_ptr<DialogAnimationData> record) {
    ::Ui::DialogBase& dialog = *record->Dialog;
    if (!dialog.Mute) PlaySound(dialog.ShowSound);
    switch (record->AnimationType) {
    case DialogAnimationType::ScaleFromZero: {
        auto t = platform::tween::DOScale(dialog.transform(), 1.0f, ScaleDuration);
        t->SetEase(Ease::InOutQuad);
        co_yield t->WaitForCompletion();
        break;
    }
    case DialogAnimationType::SlideFromBottom: {
        auto t = platform::tween::DOAnchorPos(RectOf(dialog), glm::vec2(0.0f), SlideDuration);
        t->SetEase(Ease::OutQuad);
        co_yield t->WaitForCompletion();
        break;
    }
    // Animator dialogs get no tween here, so the queue moves on without waiting for them.
    default:
        break;
    }
    // The dialog may have been hidden or closed during the tween, so the flag is read first and
    // the dialog is touched only if it still holds.
    if (record->Current && IsOnScreen(record->Dialog)) dialog.OnShowAnimationCompleted();
}

bool DialogQueueAnimator::AddToHideQueue(Core::Client::Ui::WidgetBase* view, std::function<void()> onCompleted) {
    auto* dialog = dynamic_cast<::Ui::DialogBase*>(view);
    if (!dialog || !IsOnScreen(dialog)) return false;
    // The map entry stays until the routine runs, which is why the routine looks the dialog up
    // again.
    _processAggregator->RegisterCoroutine(AnimateHide(dialog, _dialogsOnScreen[dialog], std::move(onCompleted)), 0);
    return true;
}

Routine DialogQueueAnimator::AnimateHide(::Ui::DialogBase* dialog, std::shared_ptr<DialogAnimationData> record,
                                         std::function<void()> onCompleted) {
    // Its layer may have been closed in the meantime: then nothing is left to hide.
    auto it = _dialogsOnScreen.find(dialog);
    // Comparing the record, not just the dialog, matters when it was closed and shown again: the
    // new showing has a new record, which this hide must leave alone. Ending here does not call
    // onCompleted.
    if (it == _dialogsOnScreen.end() || it->second != record) co_return;
    // Both steps come before the first wait, so a queued show is skipped and another hide finds
    // nothing to do while this one animates.
    _dialogsOnScreen.erase(it);
    record->Current = false;
    if (!dialog->Mute) PlaySound(dialog->HideSound);
    switch (record->AnimationType) {
    case DialogAnimationType::ScaleFromZero: {
        auto t = platform::tween::DOScale(dialog->transform(), 0.0f, ScaleDuration);
        t->SetEase(Ease::InOutQuad);
        co_yield t->WaitForCompletion();
        break;
    }
    case DialogAnimationType::SlideFromBottom: {
        auto t = platform::tween::DOAnchorPos(RectOf(*dialog), BelowScreen(*dialog), SlideDuration);
        t->SetEase(Ease::InQuad);
        co_yield t->WaitForCompletion();
        break;
    }
    case DialogAnimationType::Animator:
        // No tween to wait for here, so the routine waits the dialog's own hide time and a little
        // more: 0.5 gives 0.6 seconds.
        co_yield Core::Client::CoroutineSystemWaitForSeconds(dialog->GetDialogHideAnimationTime() + 0.1);
        break;
    case DialogAnimationType::None:
        break;
    }
    if (onCompleted) onCompleted();
}

void DialogQueueAnimator::NotifyDialogsClosed(const std::vector<Core::Client::Ui::WidgetBase*>& dialogs) {
    for (auto* view : dialogs) {
        auto* dialog = dynamic_cast<::Ui::DialogBase*>(view);
        // A view that is not a dialog casts to null, and null is never a key in the map, so it is
        // passed over.
        auto it = _dialogsOnScreen.find(dialog);
        if (it == _dialogsOnScreen.end()) continue;
        it->second->Current = false;
        _dialogsOnScreen.erase(it);
    }
}

// A dialog shown without animation (tutorial, error) shows everything at once: queued
// dialogs snap to their end state and leave the queue, those still on screen are told now.
void DialogQueueAnimator::ShowAllQueueImmediately() {
    if (_showingProcess && !_showingProcess->IsCompleted()) _showingProcess->Stop();
    _showingProcess = nullptr;
    // Moved out first because OnShowAnimationCompleted may queue further dialogs, which must not
    // change the container being looped over. The clear gives the moved-from queue a definite
    // empty state.
    auto queued = std::move(_dialogsForShow);
    _dialogsForShow.clear();
    for (const auto& record : queued) {
        if (!record->Current) continue;
        platform::tween::Tweens::Complete(&record->Dialog->transform(), false);
        // Scale tweens run on the transform and slide tweens on the rectangle, so both are
        // completed. RectOf is not used because it throws when there is no rectangle, which a
        // scaling dialog does not need.
        if (auto* rect = platform::ui::RectTransform::Of(record->Dialog->transform()))
            platform::tween::Tweens::Complete(rect, false);
        SetEndState(*record->Dialog, record->AnimationType);
        if (IsOnScreen(record->Dialog)) record->Dialog->OnShowAnimationCompleted();
    }
}

void DialogQueueAnimator::SetStartState(::Ui::DialogBase& dialog, DialogAnimationType type) {
    if (type == DialogAnimationType::ScaleFromZero) dialog.transform().SetLocalScale(glm::vec3(0.0f));
    if (type == DialogAnimationType::SlideFromBottom) RectOf(dialog).SetAnchoredPosition(BelowScreen(dialog));
}

// Must mirror SetStartState: scale 0 becomes 1, and the position below becomes the zero anchor,
// the same values the show tweens end on.
void DialogQueueAnimator::SetEndState(::Ui::DialogBase& dialog, DialogAnimationType type) {
    if (type == DialogAnimationType::ScaleFromZero) dialog.transform().SetLocalScale(glm::vec3(1.0f));
    if (type == DialogAnimationType::SlideFromBottom) RectOf(dialog).SetAnchoredPosition(glm::vec2(0.0f));
}

void DialogQueueAnimator::PlaySound(const std::string& key) {
    if (!_soundManager || key.empty()) return;
    if (auto* ui = _soundManager->Ui()) ui->PlaySound(key, std::nullopt, std::nullopt, nullptr, SoundMinInterval, 0.0f);
}

} // namespace AppSystems
