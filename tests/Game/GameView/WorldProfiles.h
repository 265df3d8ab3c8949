#pragma once
// Profiles of a growing base on the shipped design data, for the world's pictures and
// benchmark: fresh (nothing bought), mid-game (eight mines, the materials craft, passive
// income, three managers) and late-game (every mine, every upgrade, a manager at each of
// the first sixteen mines). Applied to a loaded game and saved; load again to see them.
#include <string>

#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"

namespace Game::Testing {

enum class BaseStage { Fresh, MidGame, LateGame };

inline void GrowBase(MiniClient& app, BaseStage stage) {
    if (stage == BaseStage::Fresh) return;
    const bool late = stage == BaseStage::LateGame;
    auto& mines = app.Get<MiningPointsLogicManager>();
    int count = 0;
    for (const auto& [id, def] : app.Defs->MiningPoints->MiningPoints) {
        if (!late && count == 8) break;
        mines.UnlockMiningPointNoCharge(id);
        ++count;
    }
    auto& upgrades = app.Get<UpgradesLogicManager>();
    if (late) {
        for (const auto& [id, def] : app.Defs->Upgrades->Upgrades) upgrades.UnlockUpgradeNoCharge(id);
    } else {
        for (const char* id : {"UnlockCraftUnit_Materials", "UnlockPassiveIncome", "ResourceSellPriceIncrease_Raw"})
            upgrades.UnlockUpgradeNoCharge(id);
    }
    auto& managers = app.Get<ManagersLogicManager>();
    int employed = 0;
    for (const auto& [id, def] : app.Defs->Managers->Managers) {
        if (employed == (late ? 16 : 3)) break;
        char mine[24];
        std::snprintf(mine, sizeof mine, "Mine_%02d", employed + 1);
        managers.UnlockManager(id);
        managers.SetManagerToPoint(id, mine);
        ++employed;
    }
    app.Saves->SaveData();
}

} // namespace Game::Testing
