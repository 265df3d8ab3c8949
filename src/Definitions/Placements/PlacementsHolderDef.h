/*
 * Keeps placement names in two unconnected forms: a list read from the definitions document, and
 * constants compiled into the code. Adding a name to one does not add it to the other.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace Definitions::Placements {

// A list of placement names for editing tools; the game does not read it.
struct PlacementsHolderDef {
    std::vector<std::string> Placements;
    DRAVOLT_FIELDS(PlacementsHolderDef, Placements)
};

// The placements passed with currency changes, reward grants and rewarded ads.
struct PlacementConstants {
    // These values are plain text to whatever receives them, so changing one makes later entries
    // differ from earlier ones. The member name is no sure guide to the text: DoubleProduction is
    // "activate_double_production" and ManagerDialog is "managers_dialog".
    static constexpr const char* Cheat = "cheat";
    static constexpr const char* Tutorial = "tutorial";
    static constexpr const char* MiningPointStatUpgrade = "mining_point_stat_upgrade";
    static constexpr const char* MiningPointUnlock = "mining_point_unlock";
    static constexpr const char* ResourcesSell = "resources_sell";
    static constexpr const char* UnlockCraftSlot = "unlock_craft_slot";
    static constexpr const char* UnlockCraftRecipe = "unlock_craft_recipe";
    static constexpr const char* UpgradeCraftLevel = "upgrade_craft_level";
    static constexpr const char* CollectPassiveIncome = "collect_passive_income";
    // Kept apart from the plain collection so that the two ways of collecting can be told from
    // each other.
    static constexpr const char* CollectPassiveIncomeDoubled = "collect_passive_income_doubled";
    static constexpr const char* DoubleProduction = "activate_double_production";
    static constexpr const char* RankUpRewards = "rank_up_rewards";
    static constexpr const char* ManagerUpgrade = "manager_upgrade";
    static constexpr const char* ManagerDialog = "managers_dialog";
    static constexpr const char* Booster = "booster";
    static constexpr const char* CleaningReward = "cleaning_reward";
    static constexpr const char* CleaningSkipTime = "cleaning_skip_time";
    static constexpr const char* CleaningDoubleReward = "cleaning_double_reward";
    static constexpr const char* DynamicShopItem = "dynamic_shop_item";
    static constexpr const char* VipOffer = "vip_offer";
    // Has its own text, so a booster from a VIP offer does not count under "vip_offer" or
    // "booster".
    static constexpr const char* VipOfferBooster = "vip_offer_booster";
};

} // namespace Definitions::Placements
