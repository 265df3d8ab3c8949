/*
 * Defines immutable reward descriptions, one class per kind, behind the base IRewardInfo.
 * RewardsHelper builds them from a definition or a saved reward and computes their price in hard
 * currency by visiting Kind. Values are set in the constructor and can only be read afterwards.
 */
#pragma once
// A reward with its amount decided: what was or will be given (loot-box drops, VIP
// offers, reward cards). Read-only once made.
#include <string>

#include "Helpers/Kinds.h"

namespace Game {

// The kind list below needs these names before the classes can be defined.
class BoosterRewardInfo;
class CurrencyRewardInfo;
class LootBoxRewardInfo;
class ManagerCardRewardInfo;
class NoAdsRewardInfo;
class ProductionResourceRewardInfo;
using RewardInfoKinds = Helpers::KindsOf<BoosterRewardInfo, CurrencyRewardInfo, LootBoxRewardInfo,
    ManagerCardRewardInfo, NoAdsRewardInfo, ProductionResourceRewardInfo>;

class IRewardInfo {
public:
    virtual ~IRewardInfo() = default;
    // There is only a const form, unlike in IRewardData, because visitors have nothing to change.
    virtual RewardInfoKinds::ConstRef Kind() const = 0;
};

class BoosterRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
    BoosterRewardInfo(std::string boosterId, int count) : _boosterId(std::move(boosterId)), _count(count) {}
    // The reference points into this object, so it must not be kept longer than the reward itself.
    const std::string& BoosterId() const { return _boosterId; }
    int Count() const { return _count; }

private:
    std::string _boosterId;
    // Needs no default value, as the only constructor that takes values sets it.
    int _count;
};

class CurrencyRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
    CurrencyRewardInfo(std::string currencyId, double amount) : _currencyId(std::move(currencyId)), _amount(amount) {}
    const std::string& CurrencyId() const { return _currencyId; }
    // May be fractional; the price is this amount times the currency's CostHard.
    double Amount() const { return _amount; }

private:
    std::string _currencyId;
    double _amount;
};

class LootBoxRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
    LootBoxRewardInfo(std::string lootBoxId, int count) : _lootBoxId(std::move(lootBoxId)), _count(count) {}
    const std::string& LootBoxId() const { return _lootBoxId; }
    int Count() const { return _count; }

private:
    std::string _lootBoxId;
    int _count;
};

class ManagerCardRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
    ManagerCardRewardInfo(std::string managerId, int cardsCount)
        : _managerId(std::move(managerId)), _cardsCount(cardsCount) {}
    const std::string& ManagerId() const { return _managerId; }
    // The number of cards for one manager, priced per card by the manager's tier.
    int CardsCount() const { return _cardsCount; }

private:
    std::string _managerId;
    int _cardsCount;
};

// Carries no data, as its kind says everything. It has no saved counterpart, so
// ConvertToRewardData throws for its definition.
class NoAdsRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
};

class ProductionResourceRewardInfo final : public IRewardInfo {
public:
    DRAVOLT_KIND_OF(RewardInfoKinds)
    ProductionResourceRewardInfo(std::string resourceId, double amount)
        : _resourceId(std::move(resourceId)), _amount(amount) {}
    const std::string& ResourceId() const { return _resourceId; }
    double Amount() const { return _amount; }

private:
    std::string _resourceId;
    double _amount;
};

} // namespace Game
