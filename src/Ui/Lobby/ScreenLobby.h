#pragma once
// The lobby's screen over the world: it parents the widgets that float over world objects,
// holds the camera's focus point and the tutorial pointers' pivot, and starts the first-run
// tutorial when the interface leaves room for it.
#include <map>
#include <string>

#include "Core/Client/Coroutines/Routine.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class IHardTutorialService;
}
namespace Game {
class CleaningPointsViewController;
class MiningPointsLogicManager;
class MiningPointsViewController;
class OfflineIncomeViewController;
class PassiveIncomeLogicManager;
} // namespace Game

namespace Ui {

class WidgetMiningPointOnScene;
class WidgetCleaningPointOnScene;

class ScreenLobby : public ScreenBase {
public:
    static constexpr float TutorialStartIntervalSeconds = 1.5f;
    static constexpr const char* TutorialGroupMain = "Main";
    static constexpr const char* TutorialGroupMainOnOverlay = "MainOnOverlay";

    void CustomCreate() override;
    void CustomUninit() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void BuildView();

    // The build tags over locked mining points and the markers over cleaning points.
    void CreateOnSceneWidgets();
    // The passive income bar over its building.
    void CreatePassiveIncomeOnScene();

    platform::ui::RectTransform* CameraTargetFocusRect() const { return _pivotCameraTargetFocus; }
    platform::ui::RectTransform* PivotTutorialPointer() const { return _pivotTutorialPointer; }
    platform::ui::RectTransform* ContainerOnSceneWidgets() const { return _containerOnSceneWidgets; }

    std::map<std::string, WidgetMiningPointOnScene*> WidgetsMiningPoints;
    std::map<int, WidgetCleaningPointOnScene*> WidgetsDirtyPoints;

private:
    Core::Client::Routine TryStartTutorialProcess();

    Game::OfflineIncomeViewController* _offlineIncomeViewController = nullptr;
    Game::MiningPointsViewController* _miningPointsViewController = nullptr;
    Game::MiningPointsLogicManager* _miningPointsLogicManager = nullptr;
    Game::PassiveIncomeLogicManager* _passiveIncomeLogicManager = nullptr;
    Game::CleaningPointsViewController* _cleaningPointsViewController = nullptr;
    std::shared_ptr<AppSystems::IHardTutorialService> _hardTutorialController;

    platform::ui::RectTransform* _containerOnSceneWidgets = nullptr;
    platform::ui::RectTransform* _pivotTutorialPointer = nullptr;
    platform::ui::RectTransform* _pivotCameraTargetFocus = nullptr;
};

} // namespace Ui
