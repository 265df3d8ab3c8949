#pragma once
// Records how far each tutorial line got, and saves the profile at once.
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"

namespace Game {

class HardTutorialLogic {
public:
    HardTutorialLogic();
    // "Finish" also stamps the scaled game clock for the line.
    void SavePoint(const std::string& lineId, const std::string& pointId);

private:
    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _saveTriggerManager)
};

} // namespace Game
