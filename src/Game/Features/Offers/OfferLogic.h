#pragma once
// One offer of the definitions: when it is available (a trigger, a lifetime counted
// from its first availability, a pause between takes, takes that refill at local
// times of day) and what a take charges and grants. "Now" is the device's UTC clock.
// A take is refused unless the offer is available and its price is paid here: an
// ad-priced take shows the rewarded ad itself and grants only from the ad's reward,
// and a real-money price is never granted without a verified store result, which
// this client has no store to give.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Offers/OffersDef.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Offers/Data/OffersData.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Helpers/TimeHelper.h"
#include "Log/Log.h"

namespace Game {

class OfferLogic {
public:
    using OfferPriceType = Definitions::Offers::OfferPriceType;
    using ResultHandler = std::function<void(bool)>;

    // Takes its collaborators from the current game scope; an unknown id raises
    // KeyNotFoundException. Enables itself at once when it may.
    explicit OfferLogic(std::string id);
    ~OfferLogic();
    OfferLogic(const OfferLogic&) = delete;
    OfferLogic& operator=(const OfferLogic&) = delete;

    const std::string& Id() const { return _id; }
    const Definitions::Offers::OfferDef& Def() const { return *_def; }
    OfferData& Data() const { return *_data; }

    bool IsBoughtOnce() const { return _data->Purchase.PurchasesAmount > 0; }
    std::int64_t LastPurchaseTimestamp() const { return _data->Purchase.LastTimePurchasedMs; }
    bool HasLifetime() const { return _def->HasLifetime; }
    bool IsOneTimeOffer() const { return _def->IsOneTimeOffer; }
    bool IsRechargeable() const { return _def->IsRechargeable; }
    bool IsOneTimePermanent() const { return IsOneTimeOffer() && !HasLifetime(); }
    bool IsOneTimeTemporary() const { return IsOneTimeOffer() && HasLifetime(); }
    bool IsAdPrice() const { return GetPriceType() == OfferPriceType::Ad; }
    bool IsCurrencyPrice() const { return GetPriceType() == OfferPriceType::Currency; }
    // Milliseconds of the lifetime left; negative once it is over.
    std::int64_t ExpirationTime() const;
    // Any offer that is not one-time; a one-time offer while enabled and not bought.
    bool IsActive() const;
    // Enabled (its trigger held), active and not on cooldown: a take would be served.
    bool IsAvailable() const;

    // An ad price reads as free while takes without an ad are left.
    OfferPriceType GetPriceType() const;
    // Charges the price and, when it is paid, grants the rewards. The handler learns
    // whether the take happened: false (nothing charged, nothing granted) for an offer
    // that is not available, a price not paid, an ad not completed, a real-money price
    // or an unknown price type. An ad-priced take answers when its ad ends.
    void Purchase(ResultHandler resultHandler);
    bool IsOnRechargeTimeout() const;
    bool IsOnCooldown() const;
    Helpers::DateTime GetNextAvailableTime() const;
    // The largest date for an offer without lifetime.
    Helpers::DateTime GetExpirationTime() const;
    // Grants every reward, counts the take, announces it and saves.
    void ReceiveRewards();
    // Does not save.
    void AddNoAdsAttempts(int count) { _data->NoAdsAttempts += count; }
    // A trigger that has not fired never fires.
    void Uninit();

    Core::Client::GameEvent<> OnRewardsReceived;
    Core::Client::GameEvent<> OnOfferEnabled;
    Core::Client::GameEvent<> OnOfferExpired;
    Core::Client::GameEvent<> OnOfferBought;

private:
    std::int64_t Now() const;
    void EnableOffer();
    void TryRecharge();
    void CompletePurchase(const ResultHandler& resultHandler);
    void RefusePurchase(const ResultHandler& resultHandler, const char* reason);
    Core::Client::Routine Recharge();
    Core::Client::Routine Expire();

    std::string _id;
    const Definitions::Offers::OfferDef* _def = nullptr;
    OfferData* _data = nullptr;
    bool _isEnabled = false;
    bool _awaitingAd = false;
    // Held by the ad's reward callback: gone with the offer.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    platform::Logger _logger = platform::Log::ForContext("OfferLogic");

    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    std::shared_ptr<GameEventsAggregator> _gameEventsAggregator;
    DRAVOLT_INJECT(_gameContext, _saveTriggerManager, _rewardsLogicManager, _currencyLogicManager, _processAggregator,
                   _gameEventsAggregator)
};

} // namespace Game
