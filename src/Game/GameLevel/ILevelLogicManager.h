#pragma once

namespace Game {

// A logic manager of the loaded level. Init runs while later managers are not yet
// initialised (their events exist from construction); work that needs every manager
// initialised goes into PostInit, which runs after every Init.
class ILevelLogicManager {
public:
    virtual ~ILevelLogicManager() = default;
    virtual void Init() = 0;
    virtual void PostInit() = 0;
    virtual void Uninit() = 0;
};

} // namespace Game
