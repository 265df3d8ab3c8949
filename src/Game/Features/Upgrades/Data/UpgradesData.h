#pragma once
// The saved unlocked upgrades (a section of the profile).
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace Game {

struct UpgradesData {
    // In the order of unlocking: bonus queries walk it in this order (the first
    // double-output chance of a craft unit wins).
    std::vector<std::string> UnlockedUpgrades;
    DRAVOLT_FIELDS(UpgradesData, UnlockedUpgrades)
};

} // namespace Game
