#pragma once
// The offers of the definitions, built when a game has loaded (before the lobby) and
// kept for the application's life: one OfferLogic per offer, in definition order,
// whose events it raises again with the offer id. An application-wide manager.
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Game/Features/Offers/OfferLogic.h"
#include "Game/GameState/GameStateController.h"

namespace Game {

class OffersLogicManager : public Core::Client::BaseManager {
public:
    // In definition order.
    const std::vector<std::shared_ptr<OfferLogic>>& Offers() const { return _offers; }
    // Null for an id that is not built.
    OfferLogic* TryGetOffer(const std::string& offerId) const;
    // KeyNotFoundException for an id that is not built.
    OfferLogic& GetOffer(const std::string& offerId) const;

    OffersData& Data() const;
    const Definitions::Offers::OffersDef& Def() const;

    // One-time without lifetime, active; one-time with lifetime, active.
    std::vector<OfferLogic*> ActivePermanentOffers() const;
    std::vector<OfferLogic*> ActiveTemporaryOffers() const;
    // Some id names an offer that is free or for an ad and not on cooldown (active or not).
    bool CheckAnyOfferReady(const std::vector<std::string>& offerIds) const;
    bool IsOneTimeOfferReady(const std::string& offerId) const;
    // The analytics event "offer" with the status "show", respectively "click".
    void TrackOfferShowed(const std::string& offerId) const;
    void TrackOfferClicked(const std::string& offerId) const;

    // The offer id.
    Core::Client::GameEvent<std::string> OnOfferRewardsReceived;
    Core::Client::GameEvent<std::string> OnOfferEnabled;
    Core::Client::GameEvent<std::string> OnOfferExpired;

protected:
    void Init() override;
    void Uninit() override;

private:
    void InitOffers();
    void TrackOffer(const char* status, const std::string& offerId) const;

    std::vector<std::shared_ptr<OfferLogic>> _offers;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    GameStateController* _gameStateController = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _subscriptions, _gameStateController, _analytics)
};

} // namespace Game
