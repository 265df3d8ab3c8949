#pragma once
// Localisation keys built from record ids and enum member names, and the texts of
// mining-point stats and quests:
//   LabelsHelper::GetCurrencyNameKey("Soft")          -> "Currency_Soft"
//   LabelsHelper::GetTierNameKey(Tier::Epic)          -> "Tier_Epic"
//   LabelsHelper::GetQuestProgressString(loc, trigger, 12345) -> "12.3 K/100 K"
// The shipped localisation table holds a text for every key built here.
#include <string>
#include <string_view>

#include "Definitions/Enums/Enums.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Definitions/Resources/ProductionResourcesHolderDef.h"

namespace AppSystems {
class GameContext;
class LocalizationManager;
} // namespace AppSystems
namespace Game {
class IQuestLogicProcessor;
class MiningPointLogic;
} // namespace Game

namespace Ui {

class LabelsHelper {
public:
    static std::string GetCurrencyNameKey(std::string_view currencyId);
    static std::string GetProductionResourceNameKey(std::string_view resourceId);
    static std::string GetMiningPointStatNameKey(Definitions::Enums::MiningPointStat miningPointStat);
    static std::string GetMiningPointNameKey(std::string_view miningPointId);
    static std::string GetUpgradeNameKey(std::string_view upgradeId);
    static std::string GetUpgradeDescriptionKey(std::string_view upgradeId);
    static std::string GetTierNameKey(Definitions::Enums::Tier tier);
    static std::string GetManagerNameKey(std::string_view managerId);
    static std::string GetBoosterNameKey(std::string_view boosterId);
    static std::string GetBoosterDescriptionKey(std::string_view boosterId);
    static std::string GetLootBoxNameKey(std::string_view lootBoxId);
    static std::string GetShopBlockNameKey(std::string_view shopBlockId);
    // "Own", "Earn" or "Spend" (the member name of a quest trigger's kind).
    static std::string GetQuestCurrencyNameKey(std::string_view questCurrencyType);
    static std::string GetQuestResourceNameKey(std::string_view questResourceType);
    static std::string GetQuestResourceGetOrOwnNameKey(std::string_view resourceType, std::string_view questResourceType);
    static std::string GetQuestBoosterNameKey(std::string_view boosterId);

    // Production speed "PerSecondFormat" of the short amount, ship speed "#.0", ship
    // capacity "x{0:F0}"; another stat raises ArgumentOutOfRangeException.
    static std::string GetMiningPointStatValue(const AppSystems::LocalizationManager& localization,
                                               const Game::MiningPointLogic& pointLogic,
                                               Definitions::Enums::MiningPointStat miningPointStat);
    // The same text of a stat's value.
    static std::string FormatMiningPointStat(const AppSystems::LocalizationManager& localization,
                                             Definitions::Enums::MiningPointStat miningPointStat, double value);

    // The quest's task by its trigger kind; no trigger or another kind raises NotImplementedException.
    static std::string GetQuestDescription(const AppSystems::GameContext& gameContext,
                                           const AppSystems::LocalizationManager& localization,
                                           const Definitions::Ranks::QuestTriggers::QuestTriggerBaseDef* trigger);
    // The quest's value and target joined by "/"; no trigger or another kind raises NotImplementedException.
    static std::string GetQuestProgressString(const Definitions::Ranks::QuestTriggers::QuestTriggerBaseDef* trigger,
                                              double value);

    // The same for a quest of the current rank: its trigger and its saved value.
    static std::string GetQuestDescription(const AppSystems::GameContext& gameContext,
                                           const AppSystems::LocalizationManager& localization,
                                           const Game::IQuestLogicProcessor& questLogicProcessor);
    static std::string GetQuestProgressString(const AppSystems::LocalizationManager& localization,
                                              const Game::IQuestLogicProcessor& questLogicProcessor);

    static const char* Name(Definitions::Ranks::QuestTriggers::QuestTriggerCurrencyType type);
    static const char* Name(Definitions::Ranks::QuestTriggers::QuestTriggerProductionResourceType type);
    static const char* Name(Definitions::Resources::ProductionResourceType type);
};

} // namespace Ui
