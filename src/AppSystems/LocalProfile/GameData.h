#pragma once
// The player's whole profile, saved as one JSON document under "Profile". The keys
// are the member names in this order; a new GameData is complete and empty, and a
// key missing from a stored profile keeps the fresh section.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Game/Features/Ads/Data/AdsData.h"
#include "Game/Features/Boosters/Data/BoostersData.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"
#include "Game/Features/Craft/Data/CraftData.h"
#include "Game/Features/Currencies/Data/CurrenciesData.h"
#include "Game/Features/DoubleProduction/Data/DoubleProductionData.h"
#include "Game/Features/DynamicShopItems/Data/DynamicShopItemsData.h"
#include "Game/Features/HardTutorial/Data/HardTutorialData.h"
#include "Game/Features/LootBoxes/Data/LootBoxesData.h"
#include "Game/Features/Managers/Data/ManagersData.h"
#include "Game/Features/MiningPoints/Data/MiningPointsData.h"
#include "Game/Features/OfflineIncome/Data/OfflineIncomeData.h"
#include "Game/Features/Offers/Data/OffersData.h"
#include "Game/Features/PassiveIncome/Data/PassiveIncomeData.h"
#include "Game/Features/PermanentOffers/Data/PermanentOffersData.h"
#include "Game/Features/ProductionResources/Data/ProductionResourcesData.h"
#include "Game/Features/Ranks/Data/RanksData.h"
#include "Game/Features/Statistics/Data/StatisticsData.h"
#include "Game/Features/Upgrades/Data/UpgradesData.h"
#include "Game/Features/VipOffers/Data/VipOffersData.h"
#include "Json/Reflect.h"

namespace AppSystems {

struct TimeData {
    std::int64_t LastSaveTimestampMs = 0; // Unix ms (UTC) of the last save
    std::int64_t TotalTimeInGameMs = 0;   // game time played
    DRAVOLT_FIELDS(TimeData, LastSaveTimestampMs, TotalTimeInGameMs)
};

struct TimerData {
    std::int64_t TargetTimestampMs = 0; // Unix ms on the timer's clock
    bool UseScaledTime = false;         // the scaled game clock instead of the device clock
    DRAVOLT_FIELDS(TimerData, TargetTimestampMs, UseScaledTime)
};

struct TimersData {
    std::map<std::string, TimerData> Timers;
    DRAVOLT_FIELDS(TimersData, Timers)
};

struct GameData {
    // No part of the client sets it; new profiles carry none.
    std::optional<std::string> UserId;
    TimeData Time;
    AppSystems::TimersData TimersData;
    Game::CurrenciesData Currencies;
    Game::ManagersData Managers;
    Game::ProductionResourcesData ProductionResources;
    Game::MiningPointsData MiningPoints;
    Game::CraftData Craft;
    Game::UpgradesData Upgrades;
    Game::PassiveIncomeData PassiveIncome;
    Game::DoubleProductionData DoubleProduction;
    Game::RanksData Ranks;
    Game::BoostersData Boosters;
    Game::LootBoxesData LootBoxes;
    Game::StatisticsData Statistics;
    Game::OfflineIncomeData OfflineIncome;
    Game::AdsData Ads;
    Game::OffersData Offers;
    Game::VipOffersData VipOffers;
    Game::DynamicShopItemsData ShopItemsData;
    Game::PermanentOffersData PermanentOffersData;
    Game::HardTutorialData HardTutorial;
    Game::CleaningData Cleaning;
    DRAVOLT_FIELDS(GameData, UserId, Time, TimersData, Currencies, Managers, ProductionResources, MiningPoints, Craft,
                   Upgrades, PassiveIncome, DoubleProduction, Ranks, Boosters, LootBoxes, Statistics, OfflineIncome,
                   Ads, Offers, VipOffers, ShopItemsData, PermanentOffersData, HardTutorial, Cleaning)
};

} // namespace AppSystems
