#pragma once
// The shared stock of every production resource, in the saved profile. It never
// saves by itself: its callers do. An id without a stock entry raises
// KeyNotFoundException (entries exist for every defined resource once Init has run).
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/ProductionResources/Data/ProductionResourcesData.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class ProductionResourcesLogicManager : public IGlobalLogicManager {
public:
    // Creates an entry of 0 for every defined resource the profile lacks.
    void Init() override;

    void Add(const std::string& resourceId, double amount);
    // As Add, without OnResourceGet: quests that count gained resources skip it.
    void AddNoQuestsNotify(const std::string& resourceId, double amount);
    // Unchecked: the stock may go below zero. Callers test HaveEnough first.
    void Spend(const std::string& resourceId, double amount);
    bool TrySpend(const std::string& resourceId, double amount);
    bool HaveEnough(const std::string& resourceId, double price) const;
    double GetValue(const std::string& resourceId) const;
    void Clear(const std::string& resourceId);
    // A negative amount becomes 0.
    void ClampZero(const std::string& resourceId);
    // A fraction above 0.4 rounds the amount up to the next whole unit.
    void CeilFraction(const std::string& resourceId);

    // Resource id and: the new amount / the amount added / the amount taken.
    Core::Client::GameEvent<std::string, double> OnResourceChanged;
    Core::Client::GameEvent<std::string, double> OnResourceGet;
    Core::Client::GameEvent<std::string, double> OnResourceSpend;

private:
    ProductionResourcesData& Data() const;
    ProductionResourceData& Entry(const std::string& resourceId) const;
    void Set(const std::string& resourceId, ProductionResourceData& entry, double value);

    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

} // namespace Game
