#pragma once
// The state marker over a cleaning point: what waits there (dirt to send a robot to, a
// robot at work with the share of the cleaning time done as a circle, a reward to
// collect); nothing while the point is clean. A tap runs the caller's action.
#include <functional>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Gui/Graphic.h"
#include "Log/Log.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/OnScene/WidgetOnScene.h"

namespace Ui {

class WidgetCleaningPointOnScene : public WidgetOnSceneLockedOnTransformBase {
public:
    static constexpr float TimerRefreshSeconds = 0.1f;

    void CustomCreate() override;

    // An index the saved cleaning points do not hold raises KeyNotFoundException.
    void BuildView(const platform::Transform* dirtyPoint, std::function<void()> onClick, int dirtyPointIndex);
    void HandleCleaningPointStateUpdated(int index);
    void HandleTutorialPointGenerated(int index);
    // The circle: the elapsed share of the cleaning time, 0 outside cleaning.
    void UpdateTimer();

    Game::CleaningPointData& Data() const;
    int Index() const { return _index; }

    // Template parts, bound by child name.
    SystemUi::WidgetButton* _widgetButton = nullptr;
    platform::ui::Image* _imageCircleTimer = nullptr;
    std::vector<platform::GameObject*> _goDirty, _goProcessing, _goFinished;
    platform::GameObject* _goContainer = nullptr;

private:
    Core::Client::Routine TimerProcess();

    platform::Logger _logger = platform::Log::ForContext("WidgetCleaningPointOnScene");
    int _index = 0;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::CleaningLogicManager* _cleaningLogicManager = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetOnSceneLockedOnTransformBase, _gameContext, _cleaningLogicManager)
};

} // namespace Ui
