/*
 * Shows optional pointer hints when the player has been idle for a while. Init starts one endless
 * coroutine that counts down a cooldown, and a tap sets it back to the idle time for the current
 * rank. When it runs out, the processors are asked for a first action, and Play then runs the
 * chosen processor's actions by index until it returns none. ResetCurrent hides the pointer and
 * starts the wait again. While a hard tutorial is in progress, the main loop neither counts down
 * nor picks a hint.
 */
#include "Game/SoftTutorial/SoftTutorialController.h"

#include "Game/GameLevel/OptionalServices.h"
#include "App/Time.h"
#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/Ui/SmartMultitouchInputModule.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Gui/EventSystem.h"
#include "Gui/RectTransform.h"

namespace Game {

std::shared_ptr<ShowPointerSoftTutorialAction> ShowPointerSoftTutorialAction::CreateRect(platform::ui::RectTransform* target,
                                                                                         bool useOverlayAsParent,
                                                                                         float pointerRotationZ) {
    auto action = std::make_shared<ShowPointerSoftTutorialAction>();
    // TargetType tells Play which of the two target fields to read, so it has to be set together
    // with the matching one.
    action->TargetType = SoftTutorialTargetType::Rect;
    action->TargetRect = target;
    action->UseOverlayAsParent = useOverlayAsParent;
    action->PointerRotationZ = pointerRotationZ;
    return action;
}

std::shared_ptr<ShowPointerSoftTutorialAction> ShowPointerSoftTutorialAction::CreateWorld(platform::Transform* targetWorld,
                                                                                          float pointerRotationZ) {
    auto action = std::make_shared<ShowPointerSoftTutorialAction>();
    action->TargetType = SoftTutorialTargetType::World;
    action->TargetWorld = targetWorld;
    action->PointerRotationZ = pointerRotationZ;
    return action;
}

// Takes ownership of the processors; _currentTutorialProcessor is a plain pointer to one of them.
SoftTutorialController::SoftTutorialController(std::vector<std::unique_ptr<SoftTutorialProcessorBase>> processors,
                                               SoftTutorialPointerParents parents)
    : _softTutorialProcessors(std::move(processors)), _parents(std::move(parents)) {}

void SoftTutorialController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // These services are optional and may stay null, so each use checks them. They are resolved
    // before the coroutine is registered, because its first step already reads the rank.
    _tutorialPointerController = TryResolveInGame<TutorialPointerController>();
    _hardTutorialController = TryResolveInGame<AppSystems::IHardTutorialService>();
    _ranksLogic = TryResolveInGame<RanksLogicManager>();
    _processAggregator->RegisterCoroutine(ProcessUpdateTutorials(), 0);
}

void SoftTutorialController::Uninit() {
    // Stops the loop before hiding the pointer, so it can't bring a hint up again afterwards.
    if (_processAggregator) _processAggregator->Uninit();
    if (_tutorialPointerController) _tutorialPointerController->HideTutorialPointer(TutorialPointerPriorityType::SoftTutorial);
    _currentTutorialProcessor = nullptr;
}

float SoftTutorialController::GetDefaultCooldown() const {
    // Without the definitions or the ranks there is no wait, and the loop asks the processors
    // right away.
    if (!_gameContext || !_gameContext->Defs->SoftTutorials || !_ranksLogic) return 0.0f;
    return _gameContext->Defs->SoftTutorials->IdleTimeForRank(_ranksLogic->Data().Rank);
}

bool SoftTutorialController::TapThisFrame() const {
    auto* system = platform::ui::EventSystem::current();
    if (!system) return false;
    auto* module = dynamic_cast<const AppSystems::SmartMultitouchInputModule*>(system->currentInputModule());
    // Another input module or none gives null here, which counts as no tap.
    return module && module->ClickCountCurrentFrame() > 0;
}

bool SoftTutorialController::HardTutorialInProgress() const { return _hardTutorialController && _hardTutorialController->InProgress(); }

void SoftTutorialController::ResetCurrent() {
    if (_tutorialPointerController) _tutorialPointerController->HideTutorialPointer(TutorialPointerPriorityType::SoftTutorial);
    _currentTutorialProcessor = nullptr;
    _cooldown = GetDefaultCooldown();
}

Core::Client::Routine SoftTutorialController::ProcessUpdateTutorials() {
    _cooldown = GetDefaultCooldown();
    while (true) {
        if (HardTutorialInProgress()) {
            if (_currentTutorialProcessor) ResetCurrent();
            // Skips the countdown too, so the time left is the same when the hard tutorial ends.
            co_yield nullptr;
            continue;
        }
        if (TapThisFrame()) _cooldown = GetDefaultCooldown();
        // If no processor has an action, the cooldown stays at or below zero and they are asked
        // again every frame until one does or a tap restarts the wait.
        if (_cooldown <= 0.0f) {
            if (!_currentTutorialProcessor)
                for (auto& processor : _softTutorialProcessors)
                    if (processor->GetNextAction(0)) _currentTutorialProcessor = processor.get();
            if (_currentTutorialProcessor) {
                // Waits for the whole hint sequence, so the loop does no countdown until Play
                // returns.
                co_yield Play();
                ResetCurrent();
            }
        }
        if (_cooldown > 0.0f) _cooldown -= platform::Time::deltaTime();
        co_yield nullptr;
    }
}

// Starts at index 0, which the caller has already asked for once, so a processor must be able to
// return its first action repeatedly. If index 0 gives a pointer, 1 a wait and 2 nothing, Play
// shows, waits and returns.
Core::Client::Routine SoftTutorialController::Play() {
    for (int index = 0;; ++index) {
        if (!_currentTutorialProcessor) co_return;
        auto action = _currentTutorialProcessor->GetNextAction(index);
        if (!action) co_return;
        if (auto* show = dynamic_cast<ShowPointerSoftTutorialAction*>(action.get())) {
            if (_tutorialPointerController) {
                if (show->TargetType == SoftTutorialTargetType::World) {
                    _tutorialPointerController->TryShowTutorialPointerWorldSpaceTarget(
                        TutorialPointerPriorityType::SoftTutorial, show->TargetWorld, _parents.ForWorld ? _parents.ForWorld() : nullptr,
                        TutorialPointerAngle);
                } else {
                    platform::ui::RectTransform* parent = nullptr;
                    // The overlay is used on request; otherwise the hand becomes a sibling of the
                    // target by sharing its parent. With neither at hand, parent stays null.
                    if (show->UseOverlayAsParent) parent = _parents.ForOverlay ? _parents.ForOverlay() : nullptr;
                    else if (show->TargetRect && show->TargetRect->transform().parent())
                        parent = platform::ui::RectTransform::Of(*show->TargetRect->transform().parent());
                    _tutorialPointerController->TryShowTutorialPointer(TutorialPointerPriorityType::SoftTutorial, show->TargetRect, parent,
                                                                       TutorialPointerAngle);
                }
            }
            // From the next frame on, the first tap anywhere takes the hint down.
            do {
                // Yields before the first check, so a tap made in the frame that shows the hint
                // doesn't close it at once.
                co_yield nullptr;
            } while (!TapThisFrame());
            if (_tutorialPointerController) _tutorialPointerController->HideTutorialPointer(TutorialPointerPriorityType::SoftTutorial);
        } else if (auto* wait = dynamic_cast<WaitForSecondsSoftTutorialAction*>(action.get())) {
            float left = wait->Seconds;
            // A hard tutorial cuts the wait short, and zero or fewer seconds pass without a yield.
            // With 0.05 s left and frames of 0.03 s, it waits two frames.
            while (left > 0.0f && !HardTutorialInProgress()) {
                co_yield nullptr;
                left -= platform::Time::deltaTime();
            }
        }
    }
}

} // namespace Game
