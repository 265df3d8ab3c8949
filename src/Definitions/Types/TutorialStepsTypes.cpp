// The concrete tutorial steps: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/HardTutorials/HardTutorialsDef.h"

namespace Definitions {

// Appends 27 names, one for each concrete step, in call order and behind whatever the caller's
// list already holds. Each call also instantiates the reader and writer of its step, so the step
// types must be complete here; HardTutorialsDef.h provides them. Calling this twice would list
// each name twice.
void RegisterTutorialStepsTypes(std::vector<std::string>& names) {
    // TutorialStepBaseDef
    AddDefinitionType<HardTutorials::Steps::ShowTutorialSpeechStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // The two speech steps end in SpeechStepDef, while the steps after them end in
    // TutorialStepDef. The listed names keep that difference.
    AddDefinitionType<HardTutorials::Steps::HideTutorialSpeechStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::ClickButtonTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::HighlightElementTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::ShowFadeHighlightSelectedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // Showing and hiding the fade are two step types, not one type with a flag, so each needs its
    // own registration.
    AddDefinitionType<HardTutorials::Steps::HideFadeHighlightSelectedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::WaitForEmptyClickTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::WaitForSecondsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::WorldSpaceInteractiveClickTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::ClickOnLastOpenedMiningPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // The three camera steps are registered side by side under the same step base. Registering one
    // does nothing for the other two, even though their names differ only in the target.
    AddDefinitionType<HardTutorials::Steps::CameraZoomToTransformTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::CameraZoomToWorldPositionTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::CameraZoomAndFollowTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::ShowMiningPointDialogTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::CloseTopDialogTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::CloseAllDialogsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::CloseAllMainMenuDialogsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::UnlockUiTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::SetCurrencyTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::SetProductionResourceTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // Separate from SetProductionResourceTutorialStepDef above: the two differ by type, so
    // swapping one for the other in data means changing the type name, not a field.
    AddDefinitionType<HardTutorials::Steps::AddProductionResourceTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::GenerateTutorialCleaningPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::SetVipOfferPriceFreeTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::WaitForMiningPointStatsBoosterActivatedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // Saving and loading a point are independent registrations. Nothing here ties them together or
    // checks that a tutorial uses both.
    AddDefinitionType<HardTutorials::Steps::SavePointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    AddDefinitionType<HardTutorials::Steps::LoadPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
    // The last of the 27. A step added after it lands at the end of the names list and leaves the
    // positions of the earlier ones unchanged, while one inserted higher up shifts those behind
    // it.
    AddDefinitionType<HardTutorials::Steps::SendTutorialFinishAnalyticsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>(names);
}

} // namespace Definitions
