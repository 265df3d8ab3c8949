#pragma once
// The saved craft units, slots and recipes (a section of the profile).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace Game {

struct CraftUnitSlotData {
    bool IsUnlocked = false;
    // The slot's recipe (its output resource id); none when null or empty.
    std::optional<std::string> RecipeResourceId;
    // A craft is running; its ingredients are already taken.
    bool IsInProgress = false;
    // Progress of the running craft in recipe seconds.
    float ProgressSeconds = 0;
    DRAVOLT_FIELDS(CraftUnitSlotData, IsUnlocked, RecipeResourceId, IsInProgress, ProgressSeconds)
};

struct CraftUnitData {
    int SpeedMultiplierLevel = 1; // index into the unit's speed levels
    std::vector<CraftUnitSlotData> Slots;
    std::vector<std::string> UnlockedRecipes; // in order of unlocking
    DRAVOLT_FIELDS(CraftUnitData, SpeedMultiplierLevel, Slots, UnlockedRecipes)
};

struct CraftData {
    std::map<std::string, CraftUnitData> CraftUnits;
    DRAVOLT_FIELDS(CraftData, CraftUnits)
};

} // namespace Game
