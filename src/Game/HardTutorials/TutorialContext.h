#pragma once
// Which line a start attempt, run or skip belongs to; made new for each.
#include <string>
#include <utility>

namespace Game {

class TutorialContext {
public:
    explicit TutorialContext(std::string line) : Line(std::move(line)) {}
    std::string Line;
};

} // namespace Game
