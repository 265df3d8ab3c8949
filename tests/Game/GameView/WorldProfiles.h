#pragma once
// Profiles of a growing base on the shipped design data, for the world's pictures and
// benchmark: fresh (nothing bought), mid-game (eight mines, the materials craft, passive
// income, three managers) and late-game (every mine, every upgrade, a manager at each of
// the first sixteen mines). Applied to a loaded game and saved; load again to see them.
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"

namespace Game::Testing {

enum class BaseStage { Fresh, MidGame, LateGame };

// The game the whole client has loaded, as GrowBase takes it.
struct LoadedSession {
    template <class T>
    T& Get() const {
        return *AppSystems::DependencyScope::Game()->Resolve<T>();
    }
    std::shared_ptr<Definitions::DefinitionsHolder> Defs = Get<AppSystems::GameContext>().Defs;
    std::shared_ptr<AppSystems::SaveTriggerManager> Saves = AppSystems::DependencyScope::Game()->Resolve<AppSystems::SaveTriggerManager>();
};

// Over a MiniClient, or anything that resolves the session's managers (Get<T>) and holds
// its design data (Defs) and save trigger (Saves). The last `minesLeftLocked` mines of a
// late-game base stay to be bought.
template <class App>
inline void GrowBase(App& app, BaseStage stage, int minesLeftLocked = 0) {
    if (stage == BaseStage::Fresh) return;
    const bool late = stage == BaseStage::LateGame;
    auto& mines = app.template Get<MiningPointsLogicManager>();
    const int bought = late ? static_cast<int>(app.Defs->MiningPoints->MiningPoints.size()) - minesLeftLocked : 8;
    int count = 0;
    for (const auto& [id, def] : app.Defs->MiningPoints->MiningPoints) {
        if (count == bought) break;
        mines.UnlockMiningPointNoCharge(id);
        ++count;
    }
    auto& upgrades = app.template Get<UpgradesLogicManager>();
    if (late) {
        for (const auto& [id, def] : app.Defs->Upgrades->Upgrades) upgrades.UnlockUpgradeNoCharge(id);
    } else {
        for (const char* id : {"UnlockCraftUnit_Materials", "UnlockPassiveIncome", "ResourceSellPriceIncrease_Raw"})
            upgrades.UnlockUpgradeNoCharge(id);
    }
    auto& managers = app.template Get<ManagersLogicManager>();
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
