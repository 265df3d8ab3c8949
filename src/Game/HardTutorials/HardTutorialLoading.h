#pragma once
// The tutorial side of the game load: the tutorial objects of the new game scope, the
// hand-over of the finished lines' interface tags, the launch-option skip.
#include "AppSystems/Loader/GameLoadServices.h"

namespace Game {

class HardTutorialLoading : public AppSystems::ITutorialLoading {
public:
    void RegisterTutorialObjects(AppSystems::ContainerBuilder& builder) override;
    void HandleTutorialInitialized() override;
    Core::Client::Routine SkipTutorialCoroutine() override;
};

} // namespace Game
