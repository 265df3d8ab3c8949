#pragma once
// A reward with its amount decided: what was or will be given (loot-box drops, VIP
// offers, reward cards). Read-only once made.
#include <string>

namespace Game {

class IRewardInfo {
public:
    virtual ~IRewardInfo() = default;
};

class BoosterRewardInfo final : public IRewardInfo {
public:
    BoosterRewardInfo(std::string boosterId, int count) : _boosterId(std::move(boosterId)), _count(count) {}
    const std::string& BoosterId() const { return _boosterId; }
    int Count() const { return _count; }

private:
    std::string _boosterId;
    int _count;
};

class CurrencyRewardInfo final : public IRewardInfo {
public:
    CurrencyRewardInfo(std::string currencyId, double amount) : _currencyId(std::move(currencyId)), _amount(amount) {}
    const std::string& CurrencyId() const { return _currencyId; }
    double Amount() const { return _amount; }

private:
    std::string _currencyId;
    double _amount;
};

class LootBoxRewardInfo final : public IRewardInfo {
public:
    LootBoxRewardInfo(std::string lootBoxId, int count) : _lootBoxId(std::move(lootBoxId)), _count(count) {}
    const std::string& LootBoxId() const { return _lootBoxId; }
    int Count() const { return _count; }

private:
    std::string _lootBoxId;
    int _count;
};

class ManagerCardRewardInfo final : public IRewardInfo {
public:
    ManagerCardRewardInfo(std::string managerId, int cardsCount)
        : _managerId(std::move(managerId)), _cardsCount(cardsCount) {}
    const std::string& ManagerId() const { return _managerId; }
    int CardsCount() const { return _cardsCount; }

private:
    std::string _managerId;
    int _cardsCount;
};

class NoAdsRewardInfo final : public IRewardInfo {};

class ProductionResourceRewardInfo final : public IRewardInfo {
public:
    ProductionResourceRewardInfo(std::string resourceId, double amount)
        : _resourceId(std::move(resourceId)), _amount(amount) {}
    const std::string& ResourceId() const { return _resourceId; }
    double Amount() const { return _amount; }

private:
    std::string _resourceId;
    double _amount;
};

} // namespace Game
