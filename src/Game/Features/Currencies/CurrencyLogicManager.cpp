/*
 * Keeps the balances directly in the saved profile, looking the entry up on each call instead of
 * caching it. A gain or spend first passes the amount check, then changes the entry, raises the
 * balance event, then the gain or spend event where there is one, and reports to analytics last.
 * Init has to run before the rest, because it injects the context and fills in missing entries.
 */
#include "Game/Features/Currencies/CurrencyLogicManager.h"

#include <cmath>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameLevel/SavedLookup.h"
#include "Log/Log.h"

namespace Game {

void CurrencyLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& wallet = Data().Currencies;
    const auto& defs = _gameContext->Defs->Currencies;
    if (!defs) return;
    // Only a missing entry gets the start amount: with a start of 100, a saved balance of 0 stays
    // 0, so a spent currency is not handed out again.
    for (const auto& [id, def] : defs->Currencies)
        if (wallet.find(id) == wallet.end()) wallet.emplace(id, CurrencyData(def.StartAmount));
    // A balance below zero (a hand-edited or damaged profile) would let nothing be bought.
    for (auto& [id, held] : wallet) {
        // A NaN fails this comparison as well, so it is also reset to 0; a test for "< 0" would
        // let it through.
        if (held.Value >= 0) continue;
        platform::Log::ForContext<CurrencyLogicManager>().Warning("Saved balance {amount} of {currencyId} is below zero; 0 is kept",
                                                                 held.Value, id);
        held.Value = 0;
    }
}

bool CurrencyLogicManager::Refuses(const char* operation, const std::string& currencyId, double amount) {
    // Zero passes, so adding or spending 0 still raises the events and is reported. NaN and both
    // infinities are refused.
    if (std::isfinite(amount) && amount >= 0) return false;
    // A negative spend would add and a NaN would poison the balance for good.
    static const platform::Logger log = platform::Log::ForContext<CurrencyLogicManager>();
    log.Warning("Refused to {operation} {amount} {currencyId}: the amount must be a finite number of 0 or more",
                std::string(operation), amount, currencyId);
    return true;
}

CurrenciesData& CurrencyLogicManager::Data() const { return _gameContext->GameData->Currencies; }

CurrencyData& CurrencyLogicManager::Entry(const std::string& currencyId) const {
    return GetSavedEntry(Data().Currencies, currencyId);
}

// Does not check the amount itself: callers must have run Refuses first.
CurrencyData& CurrencyLogicManager::AddValue(const std::string& currencyId, double amount) {
    CurrencyData& entry = Entry(currencyId);
    entry.Value += amount;
    OnCurrencyChanged.Invoke(currencyId, entry.Value);
    return entry;
}

void CurrencyLogicManager::Add(const std::string& currencyId, double amount, const std::string& placement) {
    if (Refuses("add", currencyId, amount)) return;
    CurrencyData& entry = AddValue(currencyId, amount);
    OnCurrencyGet.Invoke(currencyId, amount);
    // The balance is read after the handlers have run, so a change they make to this currency is
    // included in the reported value.
    _analytics->TrackCurrencyGet(currencyId, amount, entry.Value, placement);
}

void CurrencyLogicManager::AddNoQuestsNotify(const std::string& currencyId, double amount,
                                             const std::string& placement) {
    if (Refuses("add", currencyId, amount)) return;
    CurrencyData& entry = AddValue(currencyId, amount);
    _analytics->TrackCurrencyGet(currencyId, amount, entry.Value, placement);
}

void CurrencyLogicManager::Spend(const std::string& currencyId, double amount, const std::string& item,
                                 const std::string& placement) {
    if (Refuses("spend", currencyId, amount)) return;
    CurrencyData& entry = Entry(currencyId);
    entry.Value -= amount;
    OnCurrencyChanged.Invoke(currencyId, entry.Value);
    OnCurrencySpend.Invoke(currencyId, amount);
    _analytics->TrackCurrencySpend(currencyId, amount, entry.Value, placement, item);
}

bool CurrencyLogicManager::TrySpend(const std::string& currencyId, double amount, const std::string& item,
                                    const std::string& placement) {
    // The amount is checked first because a negative one would pass HaveEnough (-5 <= 10). With 50
    // held, a price of 50 goes through and leaves 0, while 51 returns false without a warning.
    if (Refuses("spend", currencyId, amount) || !HaveEnough(currencyId, amount)) return false;
    Spend(currencyId, amount, item, placement);
    return true;
}

bool CurrencyLogicManager::TrySpend(const Definitions::Common::PriceDef& price, const std::string& item,
                                    const std::string& placement) {
    return TrySpend(price.CurrencyId, price.Amount, item, placement);
}

bool CurrencyLogicManager::HaveEnough(const std::string& currencyId, double price) const {
    // An unknown currency raises an exception here instead of counting as not enough.
    return price <= Entry(currencyId).Value;
}

bool CurrencyLogicManager::HaveEnough(const Definitions::Common::PriceDef& price) const {
    return HaveEnough(price.CurrencyId, price.Amount);
}

double CurrencyLogicManager::GetValue(const std::string& currencyId) const { return Entry(currencyId).Value; }

void CurrencyLogicManager::Clear(const std::string& currencyId) {
    Entry(currencyId).Value = 0;
    // Raised even when the balance was already 0.
    OnCurrencyChanged.Invoke(currencyId, 0.0);
}

} // namespace Game
