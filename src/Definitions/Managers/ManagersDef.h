/*
 * Holds the data for managers: their look and tier, the factors they give and what upgrading
 * costs. A manager's level indexes its own Multipliers, while the maps keyed by tier in
 * ManagersDef hold what is set once per tier, including the upgrade costs. Levels count from 0 in
 * both tables, so the two must be kept in step when levels are added.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"

namespace Definitions::Managers {

struct ManagerMultiplierDef {
    // These are factors, so 1 leaves a stat as it is and 1.5 raises it by half. The default is 0,
    // so a newly made entry is not neutral.
    double ProductionSpeedMultiplier = 0;
    double ShipSpeedMultiplier = 0;
    double ShipCapacityMultiplier = 0;
    DRAVOLT_FIELDS(ManagerMultiplierDef, ProductionSpeedMultiplier, ShipSpeedMultiplier, ShipCapacityMultiplier)
};

// A stat whose flag is false has factor 1 at every level.
struct ManagerUpgradesDef {
    // The flags take precedence over the table: with ShipSpeed false, a ShipSpeedMultiplier of 1.5
    // has no effect.
    bool ProductionSpeed = false;
    bool ShipSpeed = false;
    bool ShipCapacity = false;
    // Entry i: the factors at manager level i.
    std::vector<ManagerMultiplierDef> Multipliers;
    DRAVOLT_FIELDS(ManagerUpgradesDef, ProductionSpeed, ShipSpeed, ShipCapacity, Multipliers)
};

struct ManagerDef {
    std::string Icon;
    std::string Template;
    Enums::Tier Tier = static_cast<Enums::Tier>(0);
    ManagerUpgradesDef ManagerUpgrades;
    DRAVOLT_FIELDS(ManagerDef, Icon, Template, Tier, ManagerUpgrades)
};

struct ManagerUpgradeDef {
    int32_t Cards = 0;
    int32_t ManagersCurrency = 0;
    DRAVOLT_FIELDS(ManagerUpgradeDef, Cards, ManagersCurrency)
};

// Entry i: the cost of going from level i to i + 1.
struct ManagerUpgradeTableDef {
    // Going from level 2 to level 5 uses entries 2, 3 and 4. A table of n entries leads up to
    // level n, for which Multipliers needs n + 1 entries.
    std::vector<ManagerUpgradeDef> UpgradeTable;
    DRAVOLT_FIELDS(ManagerUpgradeTableDef, UpgradeTable)
};

struct TierUISettingsDef {
    Common::ColorDef Primary;
    Common::ColorDef Secondary;
    Common::ColorDef NameColor;
    Common::ColorDef UpgradeDialogPrimary;
    Common::ColorDef UpgradeDialogSecondary;
    Common::ColorDef UpgradeDialogRarityBgr;
    Common::ColorDef ColorMiningPointStat;
    std::string MiningPointBonusSpriteBgr;
    std::string CardImage;
    DRAVOLT_FIELDS(TierUISettingsDef, Primary, Secondary, NameColor, UpgradeDialogPrimary, UpgradeDialogSecondary,
                   UpgradeDialogRarityBgr, ColorMiningPointStat, MiningPointBonusSpriteBgr, CardImage)
};

struct ManagersViewBehaviourDef {
    float MinStayTime = 0;
    float MaxStayTime = 0;
    float EmojiDuration = 0;
    DRAVOLT_FIELDS(ManagersViewBehaviourDef, MinStayTime, MaxStayTime, EmojiDuration)
};

struct ManagersDef {
    DefMap<std::string, ManagerDef> Managers;
    DefMap<Enums::Tier, TierUISettingsDef> TierUISettings;
    DefMap<Enums::Tier, ManagerUpgradeTableDef> UpgradeRequirements;
    // Set by tier, so managers of the same tier share one price per card.
    DefMap<Enums::Tier, int32_t> OneCardPriceHard;
    // Null when the document has none.
    std::shared_ptr<ManagersViewBehaviourDef> ViewBehaviour;
    DRAVOLT_FIELDS(ManagersDef, Managers, TierUISettings, UpgradeRequirements, OneCardPriceHard, ViewBehaviour)
};

} // namespace Definitions::Managers
