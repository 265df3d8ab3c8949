#pragma once
// Plays dialogs in and out: shows strictly one after another (a dialog shown while another
// still grows waits for it), hides at once and side by side, and a dialog's view is closed
// only after its hide. Holds the dialogs on screen, which decides whether a close counts.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Extras/SmallBlockPool.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {

enum class DialogAnimationType { None = 0, ScaleFromZero = 1, SlideFromBottom = 2, Animator = 3 };

struct DialogAnimationData {
    ::Ui::DialogBase* Dialog = nullptr;
    DialogAnimationType AnimationType = DialogAnimationType::None;
    // Cleared when the dialog is hidden or closed, so a record still queued is skipped.
    bool Current = true;
};

class DialogQueueAnimator : public Core::Client::BaseManager {
public:
    static constexpr float ScaleDuration = 0.25f;
    static constexpr float SlideDuration = 0.35f;
    static constexpr float SoundMinInterval = 0.1f;

    // Views that are not dialogs are ignored.
    void AddToShowQueue(Core::Client::Ui::WidgetBase* view, DialogAnimationType animationType);
    // False (and the completion never runs) for a dialog that is not on screen.
    bool AddToHideQueue(Core::Client::Ui::WidgetBase* view, std::function<void()> onCompleted);
    // Dialogs closed with their whole layer: forgotten without sound or animation.
    void NotifyDialogsClosed(const std::vector<Core::Client::Ui::WidgetBase*>& dialogs);
    bool IsOnScreen(const ::Ui::DialogBase* dialog) const { return _dialogsOnScreen.count(dialog) != 0; }
    size_t QueuedCount() const { return _dialogsForShow.size(); }

protected:
    void Init() override;
    void Uninit() override {}

private:
    void AddToQueue(::Ui::DialogBase* dialog, DialogAnimationType type);
    Core::Client::Routine ShowDialogQueue();
    Core::Client::Routine AnimateShow(std::shared_ptr<DialogAnimationData> record);
    Core::Client::Routine AnimateHide(::Ui::DialogBase* dialog, std::shared_ptr<DialogAnimationData> record,
                                      std::function<void()> onCompleted);
    void ShowAllQueueImmediately();
    void PlaySound(const std::string& key);
    static void SetStartState(::Ui::DialogBase& dialog, DialogAnimationType type);
    static void SetEndState(::Ui::DialogBase& dialog, DialogAnimationType type);

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    // Optional: without a sound manager (tests) dialogs animate silently.
    std::shared_ptr<Core::Client::SoundManager> _soundManager;
    // Records, queue and map come from the small-block pool: a show allocates nothing.
    using Record = std::shared_ptr<DialogAnimationData>;
    std::deque<Record, Core::Client::SmallBlockAllocator<Record>> _dialogsForShow;
    std::map<const ::Ui::DialogBase*, Record, std::less<>,
             Core::Client::SmallBlockAllocator<std::pair<const ::Ui::DialogBase* const, Record>>>
        _dialogsOnScreen;
    Core::Client::CoroutineProcessorPtr _showingProcess;
};

} // namespace AppSystems
