#pragma once
// The saved rank and quest progress (a section of the profile).
#include <vector>

#include "Json/Reflect.h"

namespace Game {

struct QuestData {
    double Value = 0;       // progress in the unit of the quest's trigger
    bool Completed = false; // set the first time the value reaches the target, never cleared
    DRAVOLT_FIELDS(QuestData, Value, Completed)
};

struct RanksData {
    int Rank = 1;       // the current rank, also its index into the rank list
    int RankQuests = 0; // the rank whose quests CurrentQuests holds
    // One entry per quest of that rank, in the rank's order.
    std::vector<QuestData> CurrentQuests;
    DRAVOLT_FIELDS(RanksData, Rank, RankQuests, CurrentQuests)
};

} // namespace Game
