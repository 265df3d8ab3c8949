#pragma once
// The game-logic session of the benchmarks: a mini client with the level loaded and the
// shipped design data, `points` mining points unlocked and producing, optionally both craft
// units full, run past the first trips.
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"

namespace Bench {

inline constexpr double FrameSeconds = 1.0 / 120;

// The profile is kept in memory, so the periodic save costs its serialization only.
struct Session {
    Session(int points, bool craft) : Client("bench", Game::Testing::ShippedDefinitions(), true) {
        Client.RunLoadGame(1000);
        auto& mining = Client.Get<Game::MiningPointsLogicManager>();
        int unlocked = 0;
        for (const auto& [id, def] : Client.Defs->MiningPoints->MiningPoints) {
            if (unlocked++ == points) break;
            mining.UnlockMiningPointNoCharge(id);
        }
        if (craft) FillCraftSlots();
        // Past the first trips, so every ship is under way.
        Client.Frames(120 * 30, FrameSeconds);
    }

    // Both units opened, every slot bought and crafting its own recipe from a stock
    // that never runs out; rank 9, whose quests count a material earned.
    void FillCraftSlots() {
        auto& ranks = Client.Get<Game::RanksLogicManager>();
        Client.Context->GameData->Ranks.Rank = 9;
        ranks.CheatInitializeQuests();
        auto& upgrades = Client.Get<Game::UpgradesLogicManager>();
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Products");
        auto& wallet = Client.Get<Game::CurrencyLogicManager>();
        wallet.Add("Soft", 1e18, "bench");
        auto& stock = Client.Get<Game::ProductionResourcesLogicManager>();
        for (const auto& [id, def] : Client.Defs->Resources->Resources) stock.Add(id, 1e15);
        for (const auto& [id, unit] : Client.Get<Game::CraftLogicManager>().CraftUnits()) {
            while (unit->UnlockSlot(unit->GetNextLockedSlotIndex())) {}
            for (const auto& recipe : unit->Def().Recipes) unit->UnlockRecipe(recipe);
            for (const auto& slot : unit->Slots())
                slot->SetResourceRecipe(unit->Def().Recipes[static_cast<size_t>(slot->SlotIndex())]);
        }
    }

    Game::Testing::MiniClient Client;
};

} // namespace Bench
