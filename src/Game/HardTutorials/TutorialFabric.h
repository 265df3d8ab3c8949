#pragma once
// Turns step and condition records into the objects that execute them: one table row
// per record type. A step record matches its row's type exactly; a condition record
// matches the first row whose type it is an instance of.
#include <memory>

#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/TutorialConditionCheckers.h"
#include "Game/HardTutorials/TutorialContext.h"
#include "Game/HardTutorials/TutorialStepProcessors.h"

namespace Game {

class TutorialFabric {
public:
    static std::unique_ptr<ITutorialStepProcessor> GetStepProcessor(
        const TutorialContext& ctx, HardTutorialDialogController* dialogController,
        const std::shared_ptr<Definitions::HardTutorials::Steps::TutorialStepBaseDef>& stepDef);
    // A step from `fromStep` on whose view is not built yet (it would complete at once, unseen)
    // or that asks for a target no view binds yet (it would give the line up): the line does
    // not start.
    static bool HasStepsWithoutViews(const Definitions::HardTutorials::TutorialLineDef& line, size_t fromStep = 0);
    // A null record answers true.
    static std::unique_ptr<ITutorialConditionChecker> GetConditionChecker(
        const TutorialContext& ctx,
        const std::shared_ptr<Definitions::HardTutorials::Conditions::ITutorialConditionDef>& condDef);
};

class HardTutorialHelper {
public:
    static bool CheckCondition(const TutorialContext& ctx,
                               const std::shared_ptr<Definitions::HardTutorials::Conditions::ITutorialConditionDef>& conditionDef) {
        return TutorialFabric::GetConditionChecker(ctx, conditionDef)->CheckCondition();
    }
};

} // namespace Game
