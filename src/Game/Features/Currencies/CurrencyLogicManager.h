#pragma once
// The player's wallet: amounts by currency id in the saved profile. Every gain and
// spend raises the change events and goes to analytics with the placement naming its
// source. The wallet never saves: the command that changed it saves at its end.
// An id without a wallet entry raises KeyNotFoundException (entries exist for exactly
// the defined currencies once Init has run). An amount to add or spend that is negative
// or not finite is refused: nothing changes, nothing is raised, a warning is logged.
#include <string>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Common/CommonValues.h"
#include "Game/Features/Currencies/Data/CurrenciesData.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class CurrencyLogicManager : public ICurrencyLogic, public IGlobalLogicManager {
public:
    // Creates the entries of the defined currencies the profile lacks, at their start amount.
    void Init() override;

    void Add(const std::string& currencyId, double amount, const std::string& placement);
    // As Add, without OnCurrencyGet: quests that count earned currency skip it.
    void AddNoQuestsNotify(const std::string& currencyId, double amount, const std::string& placement);
    // Unchecked: the balance may go below zero. Callers test HaveEnough first.
    void Spend(const std::string& currencyId, double amount, const std::string& item, const std::string& placement);
    // Spends only when enough is held; false changes nothing and raises nothing.
    bool TrySpend(const std::string& currencyId, double amount, const std::string& item, const std::string& placement);
    bool TrySpend(const Definitions::Common::PriceDef& price, const std::string& item, const std::string& placement);
    // An amount equal to the price is enough.
    bool HaveEnough(const std::string& currencyId, double price) const override;
    bool HaveEnough(const Definitions::Common::PriceDef& price) const;
    double GetValue(const std::string& currencyId) const;
    // Sets the amount to 0; no spend, no analytics, no statistics.
    void Clear(const std::string& currencyId);

    // Currency id, amount gained / spent.
    Core::Client::GameEvent<std::string, double> OnCurrencyGet;
    Core::Client::GameEvent<std::string, double> OnCurrencySpend;

private:
    CurrenciesData& Data() const;
    CurrencyData& Entry(const std::string& currencyId) const;
    CurrencyData& AddValue(const std::string& currencyId, double amount);
    static bool Refuses(const char* operation, const std::string& currencyId, double amount);

    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _analytics)
};

} // namespace Game
