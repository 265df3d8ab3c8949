/*
 * Writes a tutorial line's save point into the game data and has it saved.
 */
#include "Game/HardTutorials/HardTutorialLogic.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Definitions/Constants/Constants.h"

namespace Game {

HardTutorialLogic::HardTutorialLogic() { AppSystems::DependencyScope::Inject(*this); }

void HardTutorialLogic::SavePoint(const std::string& lineId, const std::string& pointId) {
    auto& data = _gameContext->GameData->HardTutorial;
    // Replaces the line's earlier point, so only the latest one is kept.
    data.LineSavePoints[lineId] = pointId;
    if (pointId == Definitions::Constants::HardTutorialLines::FinishPointId)
        data.SavePointTimestamps[lineId] = _gameContext->TimeManager->ScaledTimestampMs();
    // Comes after both writes, so a finish point and its timestamp go into the same save.
    _saveTriggerManager->SaveData();
}

} // namespace Game
