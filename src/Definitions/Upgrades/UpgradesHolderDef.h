/*
 * Declares the records for upgrades, their visual groups and the bonus each upgrade carries.
 * UpgradesHolderDef is the root and maps string keys to upgrades and to groups; an upgrade names
 * its group and its required upgrades by string, and points to one bonus of a concrete kind. The
 * records only carry data: nothing here checks that a named group or upgrade exists, or that the
 * requirements are free of cycles.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"
#include "Definitions/Resources/ProductionResourcesHolderDef.h"

namespace Definitions::Upgrades {

namespace Bonuses {

// The effect of an unlocked upgrade; always carries "$type".
struct IUpgradeBonusDef {
    // Pure virtual so that a bare bonus cannot be created, and virtual so that a concrete bonus is
    // destroyed correctly through a base pointer. The body below is required because derived
    // destructors call it.
    virtual ~IUpgradeBonusDef() = 0;
};
inline IUpgradeBonusDef::~IUpgradeBonusDef() = default;

struct MiningPointStatIncreaseUpgradeBonusDef : IUpgradeBonusDef {
    Enums::MiningPointStat Stat = Enums::MiningPointStat::ProductionSpeed;
    int32_t IncreasePercentage = 0;
    // The bonuses list only their own fields and name no base, since IUpgradeBonusDef has none to
    // add. A field put in the base would not appear in these lists.
    DRAVOLT_FIELDS(MiningPointStatIncreaseUpgradeBonusDef, Stat, IncreasePercentage)
};

struct ResourcesSellPriceIncreaseUpgradeBonusDef : IUpgradeBonusDef {
    Resources::ProductionResourceType ResourceType = Resources::ProductionResourceType::Raw;
    // Whole percent only, as in the other percentage bonuses: 12 or 13 fits, 12.5 does not.
    int32_t IncreasePercentage = 0;
    DRAVOLT_FIELDS(ResourcesSellPriceIncreaseUpgradeBonusDef, ResourceType, IncreasePercentage)
};

struct CraftUnitIncreaseSpeedUpgradeBonusDef : IUpgradeBonusDef {
    std::string CraftUnitId;
    int32_t IncreasePercentage = 0;
    DRAVOLT_FIELDS(CraftUnitIncreaseSpeedUpgradeBonusDef, CraftUnitId, IncreasePercentage)
};

struct CraftUnitResourcesDiscountUpgradeBonusDef : IUpgradeBonusDef {
    std::string CraftUnitId;
    int32_t DiscountPercentage = 0;
    DRAVOLT_FIELDS(CraftUnitResourcesDiscountUpgradeBonusDef, CraftUnitId, DiscountPercentage)
};

struct CraftUnitDoubleProductionChanceUpgradeBonusDef : IUpgradeBonusDef {
    std::string CraftUnitId;
    int32_t ChancePercentage = 0;
    DRAVOLT_FIELDS(CraftUnitDoubleProductionChanceUpgradeBonusDef, CraftUnitId, ChancePercentage)
};

struct UpgradeCleaningSpeed : IUpgradeBonusDef {
    // A float factor, unlike the int32_t percentages of the other bonuses. Left unset it is 0, not
    // 1.
    float SpeedMultiplier = 0;
    DRAVOLT_FIELDS(UpgradeCleaningSpeed, SpeedMultiplier)
};

struct UnlockCraftUnitUpgradeBonusDef : IUpgradeBonusDef {
    std::string CraftUnitId;
    DRAVOLT_FIELDS(UnlockCraftUnitUpgradeBonusDef, CraftUnitId)
};

struct UnlockMiningPointsUpgradeBonusDef : IUpgradeBonusDef {
    std::vector<std::string> MiningPointsToUnlock;
    DRAVOLT_FIELDS(UnlockMiningPointsUpgradeBonusDef, MiningPointsToUnlock)
};

struct UnlockPassiveIncomeUpgradeBonusDef : IUpgradeBonusDef {
    // The field list is empty because the type itself is the whole message.
    DRAVOLT_FIELDS(UnlockPassiveIncomeUpgradeBonusDef)
};

struct UnlockCleaningFactoryUpgradeBonusDef : IUpgradeBonusDef {
    DRAVOLT_FIELDS(UnlockCleaningFactoryUpgradeBonusDef)
};

struct UnlockCleaningBotUpgradeBonusDef : IUpgradeBonusDef {
    int32_t BotsCount = 0;
    DRAVOLT_FIELDS(UnlockCleaningBotUpgradeBonusDef, BotsCount)
};

} // namespace Bonuses

struct UpgradesConstants {
    // These are C strings: comparing one with a std::string compares the text, but comparing two
    // const char* with == compares addresses.
    static constexpr const char* CleaningFactoryUnlocked = "UnlockUnit_CleaningFactory";
    static constexpr const char* CleaningFactoryAdditionalBotUnlocked = "UpgradeCleaning_AddBot";
};

struct UpgradeGroupDef {
    Common::ColorDef UiColorBgr;
    Common::ColorDef UiColorIconBgr;
    Common::ColorDef ColorUpgradeCircleBgr;
    Common::ColorDef ColorUpgradeCircleFgr;
    Common::ColorDef LineColor;
    DRAVOLT_FIELDS(UpgradeGroupDef, UiColorBgr, UiColorIconBgr, ColorUpgradeCircleBgr, ColorUpgradeCircleFgr, LineColor)
};

struct UpgradeDef {
    std::string Icon;
    std::string UpgradeGroup;
    // The key's spelling is the document's.
    std::vector<Common::ResourcePriceDef> UnlockPriceRecourses;
    int32_t RequiredRank = 0;
    std::vector<std::string> RequiredUpgrades;
    // Null until set. A new bonus kind also needs a line in RegisterBonusesTypes.
    std::shared_ptr<Bonuses::IUpgradeBonusDef> UpgradeBonus;
    DRAVOLT_FIELDS(UpgradeDef, Icon, UpgradeGroup, UnlockPriceRecourses, RequiredRank, RequiredUpgrades, UpgradeBonus)
};

struct UpgradesHolderDef {
    DefMap<std::string, UpgradeDef> Upgrades;
    std::string FallbackUpgradeGroup;
    DefMap<std::string, UpgradeGroupDef> UpgradeGroups;
    DRAVOLT_FIELDS(UpgradesHolderDef, Upgrades, FallbackUpgradeGroup, UpgradeGroups)
};

} // namespace Definitions::Upgrades
