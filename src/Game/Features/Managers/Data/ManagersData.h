#pragma once
// The saved managers and their cards (a section of the profile).
#include <map>
#include <string>

#include "Json/Reflect.h"

namespace Game {

struct ManagerData {
    int Level = 0; // 0 = not hired
    int Cards = 0; // held
    DRAVOLT_FIELDS(ManagerData, Level, Cards)
};

struct ManagersData {
    std::map<std::string, ManagerData> Managers;
    // Manager id -> the mining point it works at, "" when unassigned; a point stands here at most once.
    std::map<std::string, std::string> ManagersPoint;
    // Every card ever added (kept for the record; the game does not read it).
    int TotalManagerCount = 0;
    DRAVOLT_FIELDS(ManagersData, Managers, ManagersPoint, TotalManagerCount)
};

} // namespace Game
