/*
 * Subscribes to the offers manager in Init and drops the subscription in Uninit; in between, a
 * rewards event becomes a coroutine on the process aggregator, which lets the wait span frames
 * without blocking the event's sender.
 */
#pragma once
// Shows the loot-box openings an offer's rewards queued, once no hard tutorial runs.
#include <memory>
#include <string>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace Game {

class OffersViewController : public ILevelViewController {
public:
    void Init() override;
    void Uninit() override;

private:
    // The id is ignored, since the openings are requested the same way whichever offer was taken.
    void OnOfferRewardsReceived(std::string offerId);
    Core::Client::Routine ShowLootBoxesAfterTutorial();

    // A plain pointer filled by injection in Init; this class does not own the manager.
    OffersLogicManager* _offersLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    LootBoxesViewController* _lootBoxesViewController = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_offersLogicManager, _subscriptions, _lootBoxesViewController, _processAggregator)
};

} // namespace Game
