#pragma once

namespace Game {

// The currency ids the code names.
struct Currencies {
    static constexpr const char* Soft = "Soft";
    static constexpr const char* Hard = "Hard";
    static constexpr const char* ManagerUpgrade = "ManagerUpgrade";
};

} // namespace Game
