#pragma once

namespace Game {

// A view controller of the loaded level; shut down before any level logic manager.
class ILevelViewController {
public:
    virtual ~ILevelViewController() = default;
    virtual void Init() = 0;
    virtual void Uninit() = 0;
};

} // namespace Game
