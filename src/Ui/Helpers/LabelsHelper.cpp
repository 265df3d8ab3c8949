/*
 * Builds localisation keys from a fixed prefix plus an id or enum name, and uses them to compose
 * the texts of mining-point stats and quests. The key builders return a key without looking it up;
 * the stat and quest functions pass such keys to the localisation manager and fill in names or
 * formatted numbers. Quest texts branch on the trigger's kind, and the overloads taking a quest
 * processor unpack its trigger and value and forward to those taking a trigger. Nothing is stored
 * between calls.
 */
#include "Ui/Helpers/LabelsHelper.h"

#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/MiningPoints/MiningPointLogic.h"
#include "Game/Features/Ranks/Quests/IQuestLogicProcessor.h"
#include "Helpers/Format.h"
#include "Helpers/NumberExtensions.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Tools/Truncation.h"

namespace Ui {

namespace {

namespace Triggers = Definitions::Ranks::QuestTriggers;
using Tools::ScientificNotation;

// Reserves the full length first, so the two appends need no further growth. The id is not
// checked: an empty one yields the bare prefix, such as "Currency_".
std::string Join(std::string_view prefix, std::string_view id) {
    std::string key;
    key.reserve(prefix.size() + id.size());
    key.append(prefix).append(id);
    return key;
}

// The member name, or the number for a value the enumeration does not name.
template <class E>
std::string MemberName(E value) {
    // An unnamed value still gives a key instead of an exception: a tier cast from 99, if the
    // enumeration has no such member, becomes "Tier_99". The Name overloads below are stricter and
    // throw.
    if (auto name = Helpers::EnumExtensions::GetName(value)) return *name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Shared by the description and progress functions. Marked noreturn because both go on to
// dereference the trigger right after the check.
[[noreturn]] void NoTrigger() { throw platform::NotImplementedException("Quest without a trigger"); }

} // namespace

std::string LabelsHelper::GetCurrencyNameKey(std::string_view currencyId) { return Join("Currency_", currencyId); }
std::string LabelsHelper::GetProductionResourceNameKey(std::string_view resourceId) {
    return Join("ProductionResource_", resourceId);
}
// The key follows the enum member's spelling, so ShipSpeed gives "MiningPoint_StatName_ShipSpeed";
// renaming the member changes the key that the localisation table must hold.
std::string LabelsHelper::GetMiningPointStatNameKey(Definitions::Enums::MiningPointStat miningPointStat) {
    return Join("MiningPoint_StatName_", MemberName(miningPointStat));
}
std::string LabelsHelper::GetMiningPointNameKey(std::string_view miningPointId) {
    return Join("MiningPoint_Name_", miningPointId);
}
std::string LabelsHelper::GetUpgradeNameKey(std::string_view upgradeId) { return Join("Upgrade_Name_", upgradeId); }
std::string LabelsHelper::GetUpgradeDescriptionKey(std::string_view upgradeId) {
    return Join("Upgrade_Description_", upgradeId);
}
std::string LabelsHelper::GetTierNameKey(Definitions::Enums::Tier tier) { return Join("Tier_", MemberName(tier)); }
std::string LabelsHelper::GetManagerNameKey(std::string_view managerId) { return Join("ManagerName_", managerId); }
std::string LabelsHelper::GetBoosterNameKey(std::string_view boosterId) { return Join("Booster_Name_", boosterId); }
std::string LabelsHelper::GetBoosterDescriptionKey(std::string_view boosterId) {
    return Join("Booster_Description_", boosterId);
}
std::string LabelsHelper::GetLootBoxNameKey(std::string_view lootBoxId) { return Join("LootBox_Name_", lootBoxId); }
std::string LabelsHelper::GetShopBlockNameKey(std::string_view shopBlockId) {
    return Join("ShopBlock_Name_", shopBlockId);
}
// Expects the text from Name, not a currency id: "Earn" gives "Quest_Currency_Earn", the key of a
// sentence into which the currency's own name is inserted later.
std::string LabelsHelper::GetQuestCurrencyNameKey(std::string_view questCurrencyType) {
    return Join("Quest_Currency_", questCurrencyType);
}
std::string LabelsHelper::GetQuestResourceNameKey(std::string_view questResourceType) {
    return Join("Quest_Resource_", questResourceType);
}
// Puts the resource's type before the trigger's type: "Raw" and "Own" give
// "Quest_Resource_Raw_Own". Swapping the arguments still compiles, as both are string views, but
// yields a different key.
std::string LabelsHelper::GetQuestResourceGetOrOwnNameKey(std::string_view resourceType,
                                                          std::string_view questResourceType) {
    std::string key = Join("Quest_Resource_", resourceType);
    key += '_';
    key.append(questResourceType);
    return key;
}
// Key of the quest sentence for one booster, separate from GetBoosterNameKey, which gives the name
// placed inside that sentence.
std::string LabelsHelper::GetQuestBoosterNameKey(std::string_view boosterId) {
    return Join("Quest_UseBooster_", boosterId);
}

// The returned words become parts of localisation keys, so changing one means changing the table
// too. They are string literals, valid for the whole run. The switch has no default, which lets a
// compiler warn about an unhandled member; a value outside the enumeration falls through to the
// throw.
const char* LabelsHelper::Name(Triggers::QuestTriggerCurrencyType type) {
    switch (type) {
    case Triggers::QuestTriggerCurrencyType::Own:
        return "Own";
    case Triggers::QuestTriggerCurrencyType::Earn:
        return "Earn";
    case Triggers::QuestTriggerCurrencyType::Spend:
        return "Spend";
    }
    throw platform::ArgumentOutOfRangeException("QuestTriggerCurrencyType " + std::to_string(static_cast<int>(type)));
}

const char* LabelsHelper::Name(Triggers::QuestTriggerProductionResourceType type) {
    switch (type) {
    case Triggers::QuestTriggerProductionResourceType::Own:
        return "Own";
    case Triggers::QuestTriggerProductionResourceType::Earn:
        return "Earn";
    case Triggers::QuestTriggerProductionResourceType::Spend:
        return "Spend";
    }
    throw platform::ArgumentOutOfRangeException("QuestTriggerProductionResourceType " +
                                                std::to_string(static_cast<int>(type)));
}

// Gives the middle part of the Own and Earn resource quest keys, for example "Material" in
// "Quest_Resource_Material_Earn".
const char* LabelsHelper::Name(Definitions::Resources::ProductionResourceType type) {
    switch (type) {
    case Definitions::Resources::ProductionResourceType::Raw:
        return "Raw";
    case Definitions::Resources::ProductionResourceType::Material:
        return "Material";
    case Definitions::Resources::ProductionResourceType::Product:
        return "Product";
    }
    throw platform::ArgumentOutOfRangeException("ProductionResourceType " + std::to_string(static_cast<int>(type)));
}

// Only selects which cached figure to read from the point's logic; the text itself is made by
// FormatMiningPointStat, so a value taken from elsewhere is shown in the same way. A new stat
// needs a case in both switches.
std::string LabelsHelper::GetMiningPointStatValue(const AppSystems::LocalizationManager& localization,
                                                  const Game::MiningPointLogic& pointLogic,
                                                  Definitions::Enums::MiningPointStat miningPointStat) {
    using Definitions::Enums::MiningPointStat;
    switch (miningPointStat) {
    case MiningPointStat::ProductionSpeed:
        return FormatMiningPointStat(localization, miningPointStat, pointLogic.GetCachedStatProductionSpeed());
    case MiningPointStat::ShipSpeed:
        return FormatMiningPointStat(localization, miningPointStat, pointLogic.GetCachedStatShipSpeed());
    case MiningPointStat::ShipCapacity:
        return FormatMiningPointStat(localization, miningPointStat, pointLogic.GetCachedStatShipCapacity());
    }
    throw platform::ArgumentOutOfRangeException("miningPointStat " + std::to_string(static_cast<int>(miningPointStat)));
}

std::string LabelsHelper::FormatMiningPointStat(const AppSystems::LocalizationManager& localization,
                                                Definitions::Enums::MiningPointStat miningPointStat, double value) {
    using Definitions::Enums::MiningPointStat;
    switch (miningPointStat) {
    case MiningPointStat::ProductionSpeed:
        // The number is shortened first and then inserted as ready text, so the localised label
        // decides only what surrounds it.
        return localization.GetLabelFormat("PerSecondFormat", ScientificNotation::ShowPossession(value));
    case MiningPointStat::ShipSpeed:
        return Helpers::Format("{0:#.0}", value);
    case MiningPointStat::ShipCapacity:
        // Whole number behind a literal x, so a capacity of 4 reads "x4". Neither this text nor
        // the ship speed goes through localisation.
        return Helpers::Format("x{0:F0}", value);
    }
    throw platform::ArgumentOutOfRangeException("miningPointStat " + std::to_string(static_cast<int>(miningPointStat)));
}

std::string LabelsHelper::GetQuestDescription(const AppSystems::GameContext& gameContext,
                                              const AppSystems::LocalizationManager& localization,
                                              const Triggers::QuestTriggerBaseDef* trigger) {
    // Must come before the visit, which calls Kind() on the trigger.
    if (!trigger) NoTrigger();
    return Helpers::Visit(
        trigger->Kind(),
        [&](const Triggers::CurrencyQuestTriggerDef& currency) {
            // Two lookups are nested: for a Spend trigger on "Soft", the text of "Currency_Soft"
            // is inserted into the format stored under "Quest_Currency_Spend".
            return localization.GetLabelFormat(GetQuestCurrencyNameKey(Name(currency.Type)),
                                               localization.GetLabel(GetCurrencyNameKey(currency.CurrencyId)));
        },
        [&](const Triggers::ProductionResourceQuestTriggerDef& resource) {
            // Spend has one sentence for all resources, so its key carries no resource type and
            // the definitions are not consulted. Own and Earn have a sentence per resource type,
            // which needs the resource record: earning a resource of type Product gives
            // "Quest_Resource_Product_Earn".
            const std::string key =
                resource.Type == Triggers::QuestTriggerProductionResourceType::Spend
                    ? std::string("Quest_Resource_Spend")
                    : GetQuestResourceGetOrOwnNameKey(Name(gameContext.Defs->GetResource(resource.ResourceId).ResourceType),
                                                      Name(resource.Type));
            return localization.GetLabelFormat(key, localization.GetLabel(GetProductionResourceNameKey(resource.ResourceId)));
        },
        [&](const Triggers::UnlockMiningPointQuestTriggerDef& point) {
            return localization.GetLabelFormat("Quest_UnlockMiningPoint",
                                               localization.GetLabel(GetMiningPointNameKey(point.MiningPointId)));
        },
        [&](const Triggers::UnlockUpgradeQuestTriggerDef& upgrade) {
            return localization.GetLabelFormat("Quest_UnlockUpgrade", localization.GetLabel(GetUpgradeNameKey(upgrade.UpgradeId)));
        },
        [&](const Triggers::AccumulateNetWorthQuestTriggerDef&) { return localization.GetLabel("Quest_AccumulateNetWorth"); },
        [&](const Triggers::UseBoosterQuestTriggerDef& booster) {
            // The sentence key itself depends on the booster id, unlike the unlock quests above,
            // which share one fixed sentence. Each booster therefore needs both a
            // "Quest_UseBooster_" and a "Booster_Name_" text.
            return localization.GetLabelFormat(GetQuestBoosterNameKey(booster.BoosterId),
                                               localization.GetLabel(GetBoosterNameKey(booster.BoosterId)));
        });
}

// The kind decides just the number format; the target comes from the common base for every kind.
// Value and target must use the same format, or the two halves of the text could not be compared.
std::string LabelsHelper::GetQuestProgressString(const Triggers::QuestTriggerBaseDef* trigger, double value) {
    if (!trigger) NoTrigger();
    return Helpers::Visit(
        trigger->Kind(),
        [&](const Helpers::OneOf<Triggers::CurrencyQuestTriggerDef, Triggers::AccumulateNetWorthQuestTriggerDef> auto&) {
            return Helpers::Format("{0}/{1}", ScientificNotation::ShowPossession(value),
                                   ScientificNotation::ShowPossession(trigger->TargetValue));
        },
        [&](const Triggers::ProductionResourceQuestTriggerDef&) {
            return Helpers::Format("{0}/{1}", ScientificNotation::ShowResourcePossession(value),
                                   ScientificNotation::ShowResourcePossession(trigger->TargetValue));
        },
        [&](const Helpers::OneOf<Triggers::UnlockMiningPointQuestTriggerDef, Triggers::UnlockUpgradeQuestTriggerDef,
                                 Triggers::UseBoosterQuestTriggerDef> auto&) {
            // Counted goals are cut to whole numbers instead of rounded, so 2.9 of 3 reads "2/3"
            // and the text does not look complete too early.
            return Helpers::Format("{0}/{1}", Tools::TruncToInt32(value), Tools::TruncToInt32(trigger->TargetValue));
        });
}

std::string LabelsHelper::GetQuestDescription(const AppSystems::GameContext& gameContext,
                                              const AppSystems::LocalizationManager& localization,
                                              const Game::IQuestLogicProcessor& questLogicProcessor) {
    // The processor returns its trigger by reference, so the pointer passed on is not null and the
    // missing-trigger exception is not expected on this path.
    return GetQuestDescription(gameContext, localization, &questLogicProcessor.QuestTriggerBaseDef());
}

std::string LabelsHelper::GetQuestProgressString(const AppSystems::LocalizationManager&,
                                                 const Game::IQuestLogicProcessor& questLogicProcessor) {
    // The saved value is read at the time of the call, so the text is a snapshot and has to be
    // requested again after progress. The localisation argument stays unnamed because progress
    // texts use no labels.
    return GetQuestProgressString(&questLogicProcessor.QuestTriggerBaseDef(), questLogicProcessor.QuestData().Value);
}

} // namespace Ui
