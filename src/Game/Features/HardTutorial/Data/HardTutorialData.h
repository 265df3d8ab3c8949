#pragma once
// The saved progress of the hard tutorial lines.
#include <cstdint>
#include <map>
#include <string>

#include "Json/Reflect.h"

namespace Game {

struct HardTutorialData {
    // Line id -> last save point reached ("Finish" once the line is done).
    std::map<std::string, std::string> LineSavePoints;
    // Line id -> scaled game clock (ms) when the line finished.
    std::map<std::string, std::int64_t> SavePointTimestamps;
    // Kept with the profile; the game neither sets nor reads it.
    std::string LastVersion;
    DRAVOLT_FIELDS(HardTutorialData, LineSavePoints, SavePointTimestamps, LastVersion)
};

} // namespace Game
