#pragma once

namespace Game {

// A logic manager that lives for the whole game session. It has no shut-down step:
// a restart throws the session away.
class IGlobalLogicManager {
public:
    virtual ~IGlobalLogicManager() = default;
    // Takes the collaborators from the current game scope.
    virtual void Init() = 0;
};

} // namespace Game
