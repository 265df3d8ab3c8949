#pragma once
// Runs the design data's zoom-and-follow camera scripts: after an optional delay, zoom
// onto a fixed point or onto an object bound in the tutorial registry (waiting frame by
// frame until it is bound), follow it for a while, optionally cut short by a touch.
// Several scripts may run at once; the camera keeps only the latest move.
#include <memory>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Definitions/Camera/CameraZoomAndFollowProcessDef.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class CameraController;

class CameraSoftFollowController : public IGlobalLogicManager {
public:
    void Init() override;
    void StartFollow(const Definitions::Camera::CameraZoomAndFollowProcessDef& zoomAndFollowProcessDef);

private:
    Core::Client::Routine ProcessFollow(Definitions::Camera::CameraZoomAndFollowProcessDef def);

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    CameraController* _cameraController = nullptr;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
    DRAVOLT_INJECT(_processAggregator, _cameraController, _hardTutorialAggregator)
};

} // namespace Game
