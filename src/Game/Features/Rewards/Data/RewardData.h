/*
 * Defines the reward forms that can be stored, each a plain id with a count or amount behind the
 * common base IRewardData. RewardsHelper creates them from reward definitions and later turns them
 * into IRewardInfo objects for use or pricing. Code that holds only the base reaches the concrete
 * type through Kind.
 */
#pragma once
// A reward kept in the profile (a dynamic shop slot, a cleaning point's reward),
// saved with its concrete type.
#include <string>

#include "Game/Features/Rewards/Data/SavedTypes.h"
#include "Helpers/Kinds.h"
#include "Json/Reflect.h"

namespace Game {

// Declared ahead because the kind list must exist before IRewardData, which the structs in turn
// derive from.
struct BoosterRewardData;
struct CurrencyRewardData;
struct LootBoxRewardData;
struct ManagerCardRewardData;
struct ProductionResourceRewardData;
using RewardDataKinds = Helpers::KindsOf<BoosterRewardData, CurrencyRewardData, LootBoxRewardData,
    ManagerCardRewardData, ProductionResourceRewardData>;

// A new kind also needs a place in RewardDataKinds, a registration in SavedTypes.cpp and a case in
// RewardsHelper.
struct IRewardData {
    virtual ~IRewardData() = 0;
    virtual RewardDataKinds::ConstRef Kind() const = 0;
    virtual RewardDataKinds::Ref Kind() = 0;
};
// A pure virtual destructor still needs a body, since derived destructors call it; inline allows
// it in a header.
inline IRewardData::~IRewardData() = default;

struct BoosterRewardData final : IRewardData {
    // Declared explicitly because the constructor below suppresses the implicit one.
    BoosterRewardData() = default;
    BoosterRewardData(std::string boosterId, int count) : BoosterId(std::move(boosterId)), Count(count) {}
    std::string BoosterId;
    int Count = 0;
    DRAVOLT_FIELDS(BoosterRewardData, BoosterId, Count)
    DRAVOLT_MUTABLE_KIND_OF(RewardDataKinds)
};

struct CurrencyRewardData final : IRewardData {
    CurrencyRewardData() = default;
    CurrencyRewardData(std::string currencyId, double amount) : CurrencyId(std::move(currencyId)), Amount(amount) {}
    std::string CurrencyId;
    // A double, so fractions are kept, unlike the whole counts of boosters, loot boxes and cards.
    double Amount = 0;
    DRAVOLT_FIELDS(CurrencyRewardData, CurrencyId, Amount)
    DRAVOLT_MUTABLE_KIND_OF(RewardDataKinds)
};

struct LootBoxRewardData final : IRewardData {
    LootBoxRewardData() = default;
    LootBoxRewardData(std::string lootBoxId, int count) : LootBoxId(std::move(lootBoxId)), Count(count) {}
    std::string LootBoxId;
    int Count = 0;
    DRAVOLT_FIELDS(LootBoxRewardData, LootBoxId, Count)
    DRAVOLT_MUTABLE_KIND_OF(RewardDataKinds)
};

struct ManagerCardRewardData final : IRewardData {
    ManagerCardRewardData() = default;
    ManagerCardRewardData(std::string managerId, int cardsCount) : ManagerId(std::move(managerId)), CardsCount(cardsCount) {}
    std::string ManagerId;
    // Filled from the Count of the card reward's definition.
    int CardsCount = 0;
    DRAVOLT_FIELDS(ManagerCardRewardData, ManagerId, CardsCount)
    DRAVOLT_MUTABLE_KIND_OF(RewardDataKinds)
};

struct ProductionResourceRewardData final : IRewardData {
    ProductionResourceRewardData() = default;
    ProductionResourceRewardData(std::string resourceId, double amount)
        : ResourceId(std::move(resourceId)), Amount(amount) {}
    std::string ResourceId;
    double Amount = 0;
    DRAVOLT_FIELDS(ProductionResourceRewardData, ResourceId, Amount)
    DRAVOLT_MUTABLE_KIND_OF(RewardDataKinds)
};

} // namespace Game
