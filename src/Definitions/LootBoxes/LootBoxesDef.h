/*
 * Describes what each loot box holds and how it looks, as plain records read and written through
 * their field lists. LootBoxesDef is the root: a box names its look by LootBoxViewId, and settings
 * shared by a tier are kept in a map of their own. A box owns drop groups through base pointers,
 * and each group has its own chance and one sort of content. No drawing or granting happens here;
 * the records only carry the data for it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"
#include "Definitions/Rewards/RewardDefs.h"

namespace Definitions::LootBoxes {

namespace DropGroups {

namespace DropEntities {

// Both ends of every range are included.
struct LootBoxBoosterDropDef {
    std::string BoosterId;
    int32_t Weight = 0;
    // With MinAmount 2 and MaxAmount 4 the amount can be 2, 3 or 4; equal ends give a fixed
    // amount.
    int32_t MinAmount = 0;
    int32_t MaxAmount = 0;
    DRAVOLT_FIELDS(LootBoxBoosterDropDef, BoosterId, Weight, MinAmount, MaxAmount)
};

struct LootBoxCurrencyDropDef {
    std::string CurrencyId;
    int32_t Weight = 0;
    int32_t MinAmount = 0;
    int32_t MaxAmount = 0;
    DRAVOLT_FIELDS(LootBoxCurrencyDropDef, CurrencyId, Weight, MinAmount, MaxAmount)
};

// Has two separate ranges, one for cards and one for managers. The tier is not stored here, since
// it is the key in ManagerCardsDropByTier.
struct LootBoxManagerCardsDropDef {
    int32_t CardsCountMin = 0;
    int32_t CardsCountMax = 0;
    int32_t ManagersCountMin = 0;
    int32_t ManagersCountMax = 0;
    DRAVOLT_FIELDS(LootBoxManagerCardsDropDef, CardsCountMin, CardsCountMax, ManagersCountMin, ManagersCountMax)
};

} // namespace DropEntities

// Drops when a whole number drawn from 0 to 99 is below ChancePercentage; carries "$type".
struct LootBoxDropGroupBaseDef {
    // Pure, so the base cannot be created by itself, and virtual, so a group deleted through a
    // base pointer is destroyed as its real type.
    virtual ~LootBoxDropGroupBaseDef() = 0;
    // With 25, the draws 0 to 24 succeed, which is 25 in 100. A value of 0 never drops and 100
    // always does.
    int32_t ChancePercentage = 0;
    DRAVOLT_FIELDS(LootBoxDropGroupBaseDef, ChancePercentage)
};
// A pure destructor still needs a body because derived destructors call it; inline lets several
// source files include this header.
inline LootBoxDropGroupBaseDef::~LootBoxDropGroupBaseDef() = default;

struct BoostersLootBoxDropGroup : LootBoxDropGroupBaseDef {
    std::vector<DropEntities::LootBoxBoosterDropDef> BoostersForDrop;
    // The base is named here so that ChancePercentage stays part of the record's fields.
    DRAVOLT_FIELDS_BASE(BoostersLootBoxDropGroup, LootBoxDropGroupBaseDef, BoostersForDrop)
};

struct CurrencyLootBoxDropGroup : LootBoxDropGroupBaseDef {
    std::vector<DropEntities::LootBoxCurrencyDropDef> CurrenciesForDrop;
    DRAVOLT_FIELDS_BASE(CurrencyLootBoxDropGroup, LootBoxDropGroupBaseDef, CurrenciesForDrop)
};

struct ManagerCardsLootBoxDropGroup : LootBoxDropGroupBaseDef {
    DefMap<Enums::Tier, DropEntities::LootBoxManagerCardsDropDef> ManagerCardsDropByTier;
    DRAVOLT_FIELDS_BASE(ManagerCardsLootBoxDropGroup, LootBoxDropGroupBaseDef, ManagerCardsDropByTier)
};

} // namespace DropGroups

struct PredefinedDropDef {
    std::vector<std::shared_ptr<Rewards::IRewardDef>> Rewards;
    DRAVOLT_FIELDS(PredefinedDropDef, Rewards)
};

struct LootBoxDef {
    std::string LootBoxViewId;
    // Held by pointer because the base is abstract and groups of different types share one list.
    std::vector<std::shared_ptr<DropGroups::LootBoxDropGroupBaseDef>> DropGroups;
    // By opening number, the first opening being 1.
    DefMap<int32_t, PredefinedDropDef> PredefinedDrop;
    DRAVOLT_FIELDS(LootBoxDef, LootBoxViewId, DropGroups, PredefinedDrop)
};

struct LootBoxViewDef {
    std::string Icon;
    std::string Template;
    // Starts at the enum's zero value, without relying on the name of an enumerator.
    Enums::Tier Tier = static_cast<Enums::Tier>(0);
    float OpeningAnimationDuration = 0;
    float AppearAnimationDuration = 0;
    DRAVOLT_FIELDS(LootBoxViewDef, Icon, Template, Tier, OpeningAnimationDuration, AppearAnimationDuration)
};

struct LootBoxTierSettingsDef {
    Common::ColorDef BackgroundColor;
    std::string VfxLootBoxOpenedIdle;
    std::string VfxLootBoxTouch;
    std::string VfxUiCardGlow;
    DRAVOLT_FIELDS(LootBoxTierSettingsDef, BackgroundColor, VfxLootBoxOpenedIdle, VfxLootBoxTouch, VfxUiCardGlow)
};

struct LootBoxesDef {
    DefMap<std::string, LootBoxDef> LootBoxes;
    DefMap<std::string, LootBoxViewDef> LootBoxViews;
    DefMap<Enums::Tier, LootBoxTierSettingsDef> LootBoxTierSettings;
    DRAVOLT_FIELDS(LootBoxesDef, LootBoxes, LootBoxViews, LootBoxTierSettings)
};

} // namespace Definitions::LootBoxes
