/*
 * Runs one offer from its unlocking to its purchase or expiry. The constructor enables it at once
 * or waits for its game event, and enabling starts the routines that refill its takes and end its
 * lifetime. Purchase branches on the effective price, and each successful payment goes through
 * CompletePurchase and ReceiveRewards, which grant, count and save. Counters and timestamps live
 * in the profile through _data, while _isEnabled belongs to the object and is worked out again on
 * each construction.
 */
#include "Game/Features/Offers/OfferLogic.h"

#include <ctime>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerHelper.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Rewards/RewardedAd.h"

namespace Game {

using Definitions::Offers::OfferPriceType;

namespace {

constexpr std::int64_t MsPerSecond = 1000;

// The device's local time at a UTC instant (its zone's offset at that instant).
AppSystems::TimerHelper::LocalDateTime LocalTimeAt(std::int64_t utcMs) {
    // Whole seconds are enough to find the zone offset; the milliseconds survive because the
    // offset is added to utcMs itself. With an offset of 7200 seconds, 10:00 UTC becomes 12:00.
    const std::time_t seconds = static_cast<std::time_t>(utcMs / MsPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return AppSystems::TimerHelper::LocalDateTime(std::chrono::milliseconds(utcMs) +
                                                  std::chrono::seconds(local.tm_gmtoff));
}

} // namespace

OfferLogic::OfferLogic(std::string id) : _id(std::move(id)) {
    AppSystems::DependencyScope::Inject(*this);
    _def = &_gameContext->Defs->GetOffer(_id);
    // Indexing creates a default entry the first time the offer is built. Map nodes do not move,
    // so the pointer stays valid while other offers add theirs.
    _data = &_gameContext->GameData->Offers.Offers[_id];

    // Repeatable offers wait for their trigger on every start, whereas a one-time offer does so
    // only until it has been enabled once.
    if (!IsOneTimeOffer() || _data->FirstEnableTimestampMs == 0) {
        if (!_def->UnlockGameEventTrigger) EnableOffer();
        else _gameEventsAggregator->RunProcessor(*_def->UnlockGameEventTrigger, [this] { EnableOffer(); });
        return;
    }
    // A one-time offer that was available before comes back without its trigger,
    // its lifetime still counted from the first time.
    if (IsBoughtOnce()) return;
    // Time spent with the game closed counts too: a lifetime of 3600 seconds is over 3,600,000 ms
    // after the first enabling.
    if (HasLifetime() && Now() - _data->FirstEnableTimestampMs >= _def->LifetimeSeconds * MsPerSecond) return;
    EnableOffer();
}

OfferLogic::~OfferLogic() { Uninit(); }

void OfferLogic::Uninit() {
    if (_gameEventsAggregator) _gameEventsAggregator->Uninit();
}

std::int64_t OfferLogic::Now() const { return _gameContext->TimeManager->TimestampMs(); }

// Gives the milliseconds left, not an instant, and goes negative once the lifetime is over.
// Enabled at 1,000,000 with 60 seconds to live, at 1,020,000 it returns 40,000.
std::int64_t OfferLogic::ExpirationTime() const {
    return _data->FirstEnableTimestampMs + std::int64_t{_def->LifetimeSeconds} * MsPerSecond - Now();
}

bool OfferLogic::IsActive() const {
    if (!IsOneTimeOffer()) return true;
    return !IsBoughtOnce() && _isEnabled;
}

// _isEnabled is tested separately because IsActive ignores it for repeatable offers, which may
// still be waiting for their trigger.
bool OfferLogic::IsAvailable() const { return _isEnabled && IsActive() && !IsOnCooldown(); }

// An ad offer with two attempts left counts as Free for two takes and then as Ad again. Purchase
// branches on this result, so the attempts are used up there.
OfferPriceType OfferLogic::GetPriceType() const {
    if (_def->PriceType == OfferPriceType::Ad && _data->NoAdsAttempts > 0) return OfferPriceType::Free;
    return _def->PriceType;
}

bool OfferLogic::IsOnRechargeTimeout() const { return IsRechargeable() && _data->ConsumesLeft <= 0; }

bool OfferLogic::IsOnCooldown() const {
    if (IsOnRechargeTimeout()) return true;
    const std::int64_t pause = std::int64_t{_def->TimeBetweenConsumesSeconds} * MsPerSecond;
    // A pause of 0 switches this check off. With a pause of 30 seconds, a purchase 10 seconds ago
    // still blocks, as 10,000 < 30,000.
    return pause != 0 && Now() - LastPurchaseTimestamp() < pause;
}

Helpers::DateTime OfferLogic::GetNextAvailableTime() const {
    // Tested in the same order as in IsOnCooldown, so the time returned belongs to the block that
    // is in force.
    if (IsOnRechargeTimeout()) return Helpers::DateTimeExtensions::FromUnixMilliseconds(_data->NextRechargeTimestampMs);
    return Helpers::DateTimeExtensions::FromUnixMilliseconds(
        LastPurchaseTimestamp() + std::int64_t{_def->TimeBetweenConsumesSeconds} * MsPerSecond);
}

Helpers::DateTime OfferLogic::GetExpirationTime() const {
    using namespace std::chrono;
    // An offer without a lifetime gets the last moment of the year 9999, so callers can compare
    // dates without a special case.
    if (!HasLifetime())
        return Helpers::DateTime(sys_days(year(9999) / December / 31)) + hours(23) + minutes(59) + seconds(59) +
               microseconds(999999);
    return Helpers::DateTimeExtensions::FromUnixMilliseconds(_data->FirstEnableTimestampMs +
                                                             std::int64_t{_def->LifetimeSeconds} * MsPerSecond);
}

// The flag and the first-enable time must be set before the routines are registered, because
// Expire stops when the flag is down and counts from that time. The time is written only once, so
// a restart does not extend the lifetime.
void OfferLogic::EnableOffer() {
    _isEnabled = true;
    // Not saved here: the next save keeps it.
    if (_data->FirstEnableTimestampMs == 0) _data->FirstEnableTimestampMs = Now();
    _logger.Information("offer {offerId} enabled", _id);
    if (IsRechargeable()) _processAggregator->RegisterCoroutine(Recharge(), Core::Client::CoroutineOrder::Default);
    if (IsOneTimeTemporary()) _processAggregator->RegisterCoroutine(Expire(), Core::Client::CoroutineOrder::Default);
    OnOfferEnabled.Invoke();
}

// A new entry has a recharge time of 0, so its first call fills it at once. Takes are set to the
// full number and not added, so unused ones do not pile up and several missed recharges count as
// one.
void OfferLogic::TryRecharge() {
    const std::int64_t now = Now();
    if (now < _data->NextRechargeTimestampMs) return;
    // The variants are matched against the local clock, but the resulting wait is added to the
    // Unix time: two hours add 7,200,000 ms.
    const auto wait = AppSystems::TimerHelper::GetTimeSpanToNextClosestTimeIn24H(_def->RechargeTimeVariants, LocalTimeAt(now));
    _data->NextRechargeTimestampMs = now + std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    _data->ConsumesLeft = _def->ConsumesNumber;
    _saveTriggerManager->SaveData();
}

Core::Client::Routine OfferLogic::Recharge() {
    for (;;) {
        TryRecharge();
        co_yield nullptr;
    }
}

Core::Client::Routine OfferLogic::Expire() {
    const std::int64_t target = _data->FirstEnableTimestampMs + std::int64_t{_def->LifetimeSeconds} * MsPerSecond;
    for (;;) {
        // Buying a one-time offer lowers the flag, so the routine ends here without reporting an
        // expiry.
        if (!_isEnabled) co_return;
        if (Now() >= target) break;
        co_yield nullptr;
    }
    _isEnabled = false;
    OnOfferExpired.Invoke();
}

// The handler may be empty and hears the outcome as true or false. For an ad it is copied into the
// callbacks, since the answer can come after this call has returned.
void OfferLogic::Purchase(ResultHandler resultHandler) {
    if (_awaitingAd) return RefusePurchase(resultHandler, "its ad is showing");
    if (!IsAvailable()) return RefusePurchase(resultHandler, "it is not available");
    switch (GetPriceType()) {
    case OfferPriceType::Free:
        // Free is reached through the offer's own price or through a remaining attempt, hence the
        // guard before counting down.
        if (_data->NoAdsAttempts > 0) _data->NoAdsAttempts -= 1;
        return CompletePurchase(resultHandler);
    case OfferPriceType::Currency:
        // A currency offer with no price defined fails like one that cannot be paid, instead of
        // being given away.
        if (_def->CurrencyPrice && _currencyLogicManager->TrySpend(*_def->CurrencyPrice, _id, _def->PlacementId))
            return CompletePurchase(resultHandler);
        _logger.Information("Unable to charge offer price!");
        if (resultHandler) resultHandler(false);
        return;
    case OfferPriceType::Ad: {
        // Raised before Show so that a callback running inside that call can lower it again; until
        // then further purchases are refused.
        _awaitingAd = true;
        const bool shown = RewardedAd::Show(
            _def->PlacementId, _alive,
            [this, resultHandler] {
                _awaitingAd = false;
                CompletePurchase(resultHandler);
            },
            [this, resultHandler] {
                _awaitingAd = false;
                _logger.Information("Unable to charge offer price!");
                if (resultHandler) resultHandler(false);
            });
        if (!shown) {
            _awaitingAd = false;
            RefusePurchase(resultHandler, "no ad can be shown");
        }
        return;
    }
    case OfferPriceType::InAppPurchase:
        // Only a store's verified receipt may grant a real-money price; there is none here.
        _logger.Error("Offer {offerId} is sold for real money, which needs a store this client does not have", _id);
        if (resultHandler) resultHandler(false);
        return;
    }
    _logger.Error("Unknown price type {priceType}", static_cast<int>(_def->PriceType));
    if (resultHandler) resultHandler(false);
}

void OfferLogic::RefusePurchase(const ResultHandler& resultHandler, const char* reason) {
    _logger.Warning("Offer {offerId} is not taken: {reason}", _id, reason);
    if (resultHandler) resultHandler(false);
}

// Runs only once the price is settled. The take is deducted and a one-time offer disabled before
// ReceiveRewards, so its save includes the deduction and its listeners see the offer as already
// used.
void OfferLogic::CompletePurchase(const ResultHandler& resultHandler) {
    if (_data->ConsumesLeft > 0) _data->ConsumesLeft -= 1;
    if (IsOneTimeOffer()) _isEnabled = false;
    ReceiveRewards();
    OnOfferBought.Invoke();
    _logger.Information("Offer price charged!");
    if (resultHandler) resultHandler(true);
}

void OfferLogic::ReceiveRewards() {
    for (const auto& reward : _def->Rewards) _rewardsLogicManager->ApplyReward(reward, _def->PlacementId);
    _data->Purchase.PurchasesAmount += 1;
    // This timestamp starts the pause between takes. It is set before the event and the save, so
    // both see the new purchase.
    _data->Purchase.LastTimePurchasedMs = Now();
    OnRewardsReceived.Invoke();
    _saveTriggerManager->SaveData();
}

} // namespace Game
