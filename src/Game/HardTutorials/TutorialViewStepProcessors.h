#pragma once
// The steps that show tutorial dialogs, move the camera or close dialogs. A step that waits
// for a target opens its input-taking dialog only once the target is bound, active and on
// screen; a target that stays missing for TargetTimeoutSeconds is logged and the rest of
// the line is skipped, so the player is never left under a full-screen blocker.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/TutorialContext.h"
#include "Game/HardTutorials/TutorialStepProcessors.h"

namespace Game {

namespace TutorialTargets {
// Real seconds a step waits for its target before the line gives up.
inline constexpr double TargetTimeoutSeconds = 10.0;

// Target ids the shipped lines ask for that no view of this build binds yet, each with the
// view that will. A line asking for one does not start: it would give up on it and be
// recorded as done, lost for good once the view lands. A view that lands takes its ids off.
// Sized by its entries, so that a merge that drops or adds one cannot leave empty ones.
inline constexpr std::pair<std::string_view, std::string_view> ToCome[] = {
    {"WidgetButton_RankUp", "lobby header rank widget"},
    {"WidgetButton_Build_Mine1", "mining point build widget over the world"},
    {"WidgetButton_Build_Mine2", "mining point build widget over the world"},
    {"WidgetButton_Materials_Slot1", "craft dialog"},
    {"WidgetButton_Materials_Recipe1", "craft recipe dialog"},
    {"WidgetButton_Cleaning_Point", "cleaning point widget over the world"},
};
bool IsToCome(std::string_view id);
// The ids the step waits for (none for a step without a target).
std::vector<std::string> StepTargets(const Definitions::HardTutorials::Steps::TutorialStepBaseDef& step);
} // namespace TutorialTargets

#define DRAVOLT_VIEW_STEP(Name, Def)                                                              \
    class Name : public ITutorialStepProcessor {                                                  \
    public:                                                                                       \
        Name(HardTutorialDialogController* dialogController, const Definitions::HardTutorials::Steps::Def& def) \
            : _dialogController(dialogController), _stepDef(def) {}                               \
        std::string AnalyticsName() const override;                                               \
        Core::Client::Routine Process() override;                                                 \
        Core::Client::Routine Skip() override;                                                    \
                                                                                                  \
    private:                                                                                      \
        HardTutorialDialogController* _dialogController;                                          \
        const Definitions::HardTutorials::Steps::Def& _stepDef;                                   \
    };

DRAVOLT_VIEW_STEP(ClickButtonTutorialStepProcessor, ClickButtonTutorialStepDef)
DRAVOLT_VIEW_STEP(HighlightElementTutorialStepProcessor, HighlightElementTutorialStepDef)
DRAVOLT_VIEW_STEP(ShowFadeHighlightSelectedTutorialStepProcessor, ShowFadeHighlightSelectedTutorialStepDef)
DRAVOLT_VIEW_STEP(HideFadeHighlightSelectedTutorialStepProcessor, HideFadeHighlightSelectedTutorialStepDef)
DRAVOLT_VIEW_STEP(WorldSpaceInteractiveClickTutorialStepProcessor, WorldSpaceInteractiveClickTutorialStepDef)
DRAVOLT_VIEW_STEP(ClickOnLastOpenedMiningPointTutorialStepProcessor, ClickOnLastOpenedMiningPointTutorialStepDef)
DRAVOLT_VIEW_STEP(WaitForEmptyClickTutorialStepProcessor, WaitForEmptyClickTutorialStepDef)
DRAVOLT_VIEW_STEP(ShowTutorialSpeechStepProcessor, ShowTutorialSpeechStepDef)
DRAVOLT_VIEW_STEP(HideTutorialSpeechStepProcessor, HideTutorialSpeechStepDef)
DRAVOLT_VIEW_STEP(WaitForMiningPointStatsBoosterActivatedTutorialStepProcessor, WaitForMiningPointStatsBoosterActivatedTutorialStepDef)
DRAVOLT_VIEW_STEP(CloseAllDialogsTutorialStepProcessor, CloseAllDialogsTutorialStepDef)
DRAVOLT_VIEW_STEP(CloseTopDialogTutorialStepProcessor, CloseTopDialogTutorialStepDef)
DRAVOLT_VIEW_STEP(CloseAllMainMenuDialogsTutorialStepProcessor, CloseAllMainMenuDialogsTutorialStepDef)
DRAVOLT_VIEW_STEP(ShowMiningPointDialogTutorialStepProcessor, ShowMiningPointDialogTutorialStepDef)
DRAVOLT_VIEW_STEP(CameraZoomToTransformTutorialStepProcessor, CameraZoomToTransformTutorialStepDef)
DRAVOLT_VIEW_STEP(CameraZoomToWorldPositionTutorialStepProcessor, CameraZoomToWorldPositionTutorialStepDef)
DRAVOLT_VIEW_STEP(CameraZoomAndFollowTutorialStepProcessor, CameraZoomAndFollowTutorialStepDef)

#undef DRAVOLT_VIEW_STEP

} // namespace Game
