/*
 * Describes the ranks a player climbs, with the quests of each rank and the rewards for leaving
 * it. A quest holds one trigger, which states what is counted and the value to reach; Kind lets
 * code tell the trigger types apart without a chain of casts. Ranks are looked up by number
 * through GetRank, which checks the bounds.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Helpers/Kinds.h"
#include "Json/Reflect.h"

namespace Definitions::Ranks {

namespace QuestTriggers {

// Has the same values as the enum for production resources, but is a separate type, so the two
// cannot be mixed up by accident.
enum class QuestTriggerCurrencyType { Own = 0, Earn = 1, Spend = 2 };
enum class QuestTriggerProductionResourceType { Own = 0, Earn = 1, Spend = 2 };

// Declared ahead because the list of kinds names these types, and the base class they derive from
// already uses that list. A new trigger must be declared here, added to QuestTriggerKinds and
// given its DRAVOLT_KIND_OF line.
struct CurrencyQuestTriggerDef;
struct ProductionResourceQuestTriggerDef;
struct AccumulateNetWorthQuestTriggerDef;
struct UnlockMiningPointQuestTriggerDef;
struct UnlockUpgradeQuestTriggerDef;
struct UseBoosterQuestTriggerDef;
using QuestTriggerKinds = Helpers::KindsOf<CurrencyQuestTriggerDef, ProductionResourceQuestTriggerDef,
    AccumulateNetWorthQuestTriggerDef, UnlockMiningPointQuestTriggerDef, UnlockUpgradeQuestTriggerDef,
    UseBoosterQuestTriggerDef>;

// Complete once the counted value reaches TargetValue; always carries "$type".
struct QuestTriggerBaseDef {
    virtual ~QuestTriggerBaseDef() = 0;
    // Pure, so a trigger that does not supply its kind stays abstract and cannot be created.
    virtual QuestTriggerKinds::ConstRef Kind() const = 0;
    // Starts at 1, so a trigger with no target set completes on the first unit counted.
    double TargetValue = 1;
    DRAVOLT_FIELDS(QuestTriggerBaseDef, TargetValue)
};
inline QuestTriggerBaseDef::~QuestTriggerBaseDef() = default;

struct CurrencyQuestTriggerDef : QuestTriggerBaseDef {
    std::string CurrencyId;
    QuestTriggerCurrencyType Type = QuestTriggerCurrencyType::Own;
    DRAVOLT_FIELDS_BASE(CurrencyQuestTriggerDef, QuestTriggerBaseDef, CurrencyId, Type)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

struct ProductionResourceQuestTriggerDef : QuestTriggerBaseDef {
    std::string ResourceId;
    QuestTriggerProductionResourceType Type = QuestTriggerProductionResourceType::Own;
    DRAVOLT_FIELDS_BASE(ProductionResourceQuestTriggerDef, QuestTriggerBaseDef, ResourceId, Type)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

// Needs no field beyond TargetValue, which is the net worth to reach.
struct AccumulateNetWorthQuestTriggerDef : QuestTriggerBaseDef {
    DRAVOLT_FIELDS_BASE(AccumulateNetWorthQuestTriggerDef, QuestTriggerBaseDef)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

struct UnlockMiningPointQuestTriggerDef : QuestTriggerBaseDef {
    std::string MiningPointId;
    DRAVOLT_FIELDS_BASE(UnlockMiningPointQuestTriggerDef, QuestTriggerBaseDef, MiningPointId)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

struct UnlockUpgradeQuestTriggerDef : QuestTriggerBaseDef {
    std::string UpgradeId;
    DRAVOLT_FIELDS_BASE(UnlockUpgradeQuestTriggerDef, QuestTriggerBaseDef, UpgradeId)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

struct UseBoosterQuestTriggerDef : QuestTriggerBaseDef {
    std::string BoosterId;
    DRAVOLT_FIELDS_BASE(UseBoosterQuestTriggerDef, QuestTriggerBaseDef, BoosterId)
    DRAVOLT_KIND_OF(QuestTriggerKinds)
};

} // namespace QuestTriggers

struct QuestDef {
    std::shared_ptr<QuestTriggers::QuestTriggerBaseDef> Trigger;
    DRAVOLT_FIELDS(QuestDef, Trigger)
};

struct RankDef {
    std::string RankImage;
    std::vector<QuestDef> Quests;
    // Granted in order when rising from this rank to the next.
    std::vector<std::shared_ptr<Rewards::IRewardDef>> Rewards;
    DRAVOLT_FIELDS(RankDef, RankImage, Quests, Rewards)
};

// Entry i is rank i; the player starts at rank 1.
struct RanksHolderDef {
    // Because the index is the rank, entry 0 must be present even though play starts at entry 1.
    // Removing or inserting an entry renumbers every rank after it.
    std::vector<RankDef> Ranks;
    DRAVOLT_FIELDS(RanksHolderDef, Ranks)

    const RankDef& GetRank(int32_t rank) const {
        // The negative test comes first because a negative number cast to size_t becomes a huge
        // one. With 3 entries, ranks 0 to 2 pass, while -1 and 3 throw KeyNotFoundException, as a
        // missing dictionary key would.
        if (rank < 0 || static_cast<size_t>(rank) >= Ranks.size())
            throw platform::KeyNotFoundException("The given key '" + std::to_string(rank) +
                                                 "' was not present in the dictionary.");
        // Returns a reference into Ranks, so it must not be kept past a change to the list or the
        // end of this record.
        return Ranks[static_cast<size_t>(rank)];
    }
};

} // namespace Definitions::Ranks
