#pragma once
// The lobby's two offer slots: the temporary slot shows the carousel offer with a
// lifetime that runs out first, the permanent slot a random carousel offer without
// lifetime, drawn again every minute. Each slot picks again when its offer is bought
// or expires, and on its named timer. A session-wide logic manager.
#include <memory>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class OffersShowcaseLogic : public IGlobalLogicManager {
public:
    static constexpr std::int64_t PermanentRotationMs = 60000;

    void Init() override;
    // Drops its subscriptions and timer callbacks.
    void Uninit();

    // Pick the slot's offer again now (the lobby's offer container calls both when built).
    void ChangeShowcaseTemporary();
    void ChangeShowcasePermanent();

    // Null when the slot is empty.
    OfferLogic* TemporaryOffer() const { return _temporaryOffer; }
    OfferLogic* PermanentOffer() const { return _permanentOffer; }

    // The offer now shown in the slot, or null.
    Core::Client::GameEvent<OfferLogic*> UpdateTemporaryShowcase;
    Core::Client::GameEvent<OfferLogic*> UpdatePermanentShowcase;

private:
    void OnOfferEnabled(std::string offerId);
    // Listens (or stops listening) to the shown offer's purchase and expiry.
    void Follow(OfferLogic* offer, void (OffersShowcaseLogic::*change)(), bool follow);
    void ArmTemporaryTimer();
    void ArmPermanentTimer();
    std::int64_t Now() const;

    OfferLogic* _temporaryOffer = nullptr;
    OfferLogic* _permanentOffer = nullptr;

    OffersLogicManager* _offersLogicManager = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    // One per slot, so re-arming one slot's timer drops only that slot's callback.
    std::shared_ptr<AppSystems::TimerProcessorAggregator> _temporaryTimer;
    std::shared_ptr<AppSystems::TimerProcessorAggregator> _permanentTimer;
    DRAVOLT_INJECT(_offersLogicManager, _gameContext, _subscriptions, _temporaryTimer, _permanentTimer)
};

} // namespace Game
