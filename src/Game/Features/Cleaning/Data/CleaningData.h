#pragma once
// The saved cleaning points and robots (a section of the profile). Date-times and time
// spans are kept as text in the profile (see SavedTime.h); the cleaning logic is the
// only writer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/Rewards/Data/SavedTypes.h"
#include "Json/Reflect.h"

namespace Game {

enum class CleaningPointState { Clean = 0, Dirty = 1, Cleaning = 2, WaitingForReward = 3 };
enum class CleaningBotState { Idle = 0, Cleaning = 1, WaitingForReward = 2 };

struct CleaningPointData {
    CleaningPointState State = CleaningPointState::Clean;
    // When the cleaning ends (UTC date-time text).
    std::string TargetTime;
    // The cleaning time before the speed bonus (time span text).
    std::string TimeToClean;
    // Rolled when the point gets dirty; saved with its concrete type.
    std::shared_ptr<IRewardData> RewardData;
    DRAVOLT_FIELDS(CleaningPointData, State, TargetTime, TimeToClean, RewardData)
};

struct CleaningBotData {
    // -1 while it works nowhere.
    int CleaningPointIndex = -1;
    CleaningBotState State = CleaningBotState::Idle;
    DRAVOLT_FIELDS(CleaningBotData, CleaningPointIndex, State)
};

struct CleaningData {
    // Point index -> point; one entry per cleaning point of the scene (the scene's
    // cleaning view controller adds the missing ones).
    std::map<int, CleaningPointData> CleaningPoints;
    // By robot index.
    std::vector<CleaningBotData> CleaningBots;
    int CleanedPointsTotalNumber = 0;
    // Points created on the current day; indexes the dirty-point table.
    int CreatedPointsTodayNumber = 0;
    // Empty in a new profile (read as the local date-time of the first start).
    std::string LastPointCreationTime;
    DRAVOLT_FIELDS(CleaningData, CleaningPoints, CleaningBots, CleanedPointsTotalNumber, CreatedPointsTodayNumber,
                   LastPointCreationTime)
};

} // namespace Game
