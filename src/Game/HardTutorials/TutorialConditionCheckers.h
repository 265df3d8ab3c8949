#pragma once
// The rules that decide whether a tutorial line may start.
namespace Game {

class ITutorialConditionChecker {
public:
    virtual ~ITutorialConditionChecker() = default;
    virtual bool CheckCondition() = 0;
};

} // namespace Game
