/*
 * Reacts to received offer rewards by starting a coroutine that waits out a running hard tutorial
 * and then asks for the delayed loot-box openings.
 */
#include "Game/Features/Offers/OffersViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Services/TutorialServices.h"

namespace Game {

void OffersViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(_offersLogicManager->OnOfferRewardsReceived, this,
                                    &OffersViewController::OnOfferRewardsReceived);
}

void OffersViewController::Uninit() {
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    if (_processAggregator) _processAggregator->Uninit();
}

// Each event starts its own routine, so two takes during one tutorial lead to two OpenDelayed
// calls.
void OffersViewController::OnOfferRewardsReceived(std::string /*offerId*/) {
    _processAggregator->RegisterCoroutine(ShowLootBoxesAfterTutorial(), Core::Client::CoroutineOrder::Default);
}

Core::Client::Routine OffersViewController::ShowLootBoxesAfterTutorial() {
    // Without tutorials in the scope nothing holds the openings back.
    const auto& scope = AppSystems::DependencyScope::Game();
    // Looked up once per routine; the same service is then asked again at every resume.
    auto tutorial = scope ? scope->TryResolve<AppSystems::IHardTutorialService>() : nullptr;
    while (tutorial && tutorial->InProgress()) co_yield nullptr;
    _lootBoxesViewController->OpenDelayed(nullptr);
}

} // namespace Game
