#pragma once
// Idle hints: after the player's rank's idle time without a tap, and never while the hard
// tutorial runs, the hint processors are asked for something to point at; the chosen one's
// actions play (the shared pointer at the soft priority until the next tap, or a wait).
#include <functional>
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace platform {
class Transform;
namespace ui {
class RectTransform;
}
} // namespace platform

namespace AppSystems {
class IHardTutorialService;
}

namespace Game {

class RanksLogicManager;
class TutorialPointerController;

enum class SoftTutorialTargetType { Rect = 0, World = 1 };

class ISoftTutorialAction {
public:
    virtual ~ISoftTutorialAction() = default;
};

class ShowPointerSoftTutorialAction : public ISoftTutorialAction {
public:
    static std::shared_ptr<ShowPointerSoftTutorialAction> CreateRect(platform::ui::RectTransform* target, bool useOverlayAsParent,
                                                                     float pointerRotationZ);
    static std::shared_ptr<ShowPointerSoftTutorialAction> CreateWorld(platform::Transform* targetWorld, float pointerRotationZ);
    SoftTutorialTargetType TargetType = SoftTutorialTargetType::Rect;
    platform::ui::RectTransform* TargetRect = nullptr;
    bool UseOverlayAsParent = false;
    platform::Transform* TargetWorld = nullptr;
    float PointerRotationZ = 0.0f;
};

class WaitForSecondsSoftTutorialAction : public ISoftTutorialAction {
public:
    explicit WaitForSecondsSoftTutorialAction(float seconds) : Seconds(seconds) {}
    float Seconds;
};

class SoftTutorialProcessorBase {
public:
    static constexpr float TutorialPointerAngle = 0.0f;
    virtual ~SoftTutorialProcessorBase() = default;
    // The actions in order; a null one means nothing to do. Read lazily: an action is
    // decided when it is asked for, so `index` runs from 0 until a null.
    virtual std::shared_ptr<ISoftTutorialAction> GetNextAction(int index) = 0;
};

// The lobby's pivots for the pointer: under the lobby screen for world targets, and the
// overlay effects dialog's for rects that ask for it.
struct SoftTutorialPointerParents {
    std::function<platform::ui::RectTransform*()> ForWorld;
    std::function<platform::ui::RectTransform*()> ForOverlay;
};

class SoftTutorialController : public ILevelViewController {
public:
    static constexpr float TutorialPointerAngle = 0.0f;

    // The processors in list order; the game's one is the quest hint.
    SoftTutorialController(std::vector<std::unique_ptr<SoftTutorialProcessorBase>> processors, SoftTutorialPointerParents parents);
    void Init() override;
    void Uninit() override;
    void ResetCooldown() { _cooldown = GetDefaultCooldown(); }
    float GetDefaultCooldown() const;
    float Cooldown() const { return _cooldown; }
    bool IsPlaying() const { return _currentTutorialProcessor != nullptr; }

    // One frame of the loop's check, without the play (the benchmark's measure).
    bool TapThisFrame() const;

private:
    Core::Client::Routine ProcessUpdateTutorials();
    Core::Client::Routine Play();
    void ResetCurrent();
    bool HardTutorialInProgress() const;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_gameContext, _processAggregator)
    std::shared_ptr<TutorialPointerController> _tutorialPointerController;
    std::shared_ptr<AppSystems::IHardTutorialService> _hardTutorialController;
    std::shared_ptr<RanksLogicManager> _ranksLogic;
    std::vector<std::unique_ptr<SoftTutorialProcessorBase>> _softTutorialProcessors;
    SoftTutorialPointerParents _parents;
    SoftTutorialProcessorBase* _currentTutorialProcessor = nullptr;
    float _cooldown = 0.0f;
};

} // namespace Game
