/*
 * Keeps one offer in each of two slots and picks again on a purchase, an expiry, a newly enabled
 * offer or the slot's timer. Both picks follow the same cycle: stop following the old offer,
 * choose, arm the timer, announce the choice, follow the new one. Unfollowing has to come before
 * the slot pointer is overwritten, because it needs the old offer.
 */
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Helpers/RandomLinq.h"

namespace Game {

using AppSystems::TimerConstants;

void OffersShowcaseLogic::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(_offersLogicManager->OnOfferEnabled, this, &OffersShowcaseLogic::OnOfferEnabled);
    ArmPermanentTimer();
    // On a first Init the slot is still empty, so this arms nothing; the first successful pick
    // does.
    ArmTemporaryTimer();
}

void OffersShowcaseLogic::Uninit() {
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    if (_temporaryTimer) _temporaryTimer->Uninit();
    if (_permanentTimer) _permanentTimer->Uninit();
}

std::int64_t OffersShowcaseLogic::Now() const { return _gameContext->TimeManager->TimestampMs(); }

// An offer that is not one-time touches neither slot.
void OffersShowcaseLogic::OnOfferEnabled(std::string offerId) {
    const OfferLogic& offer = _offersLogicManager->GetOffer(offerId);
    if (offer.IsOneTimeTemporary()) ChangeShowcaseTemporary();
    else if (offer.IsOneTimePermanent()) ChangeShowcasePermanent();
}

void OffersShowcaseLogic::ChangeShowcaseTemporary() {
    Follow(_temporaryOffer, &OffersShowcaseLogic::ChangeShowcaseTemporary, false);
    _temporaryOffer = nullptr;
    for (OfferLogic* offer : _offersLogicManager->ActiveTemporaryOffers()) {
        // An offer whose lifetime just ran out waits for its expiry (next frame), which
        // picks again; showing it would arm a timer that has already expired.
        if (!offer->Def().ShowOnMainScreenCarousel || offer->ExpirationTime() <= 0) continue;
        // The strict comparison keeps the earlier offer on a tie: with 5000, 3000 and 3000 ms
        // left, the second is shown.
        if (!_temporaryOffer || offer->ExpirationTime() < _temporaryOffer->ExpirationTime()) _temporaryOffer = offer;
    }
    ArmTemporaryTimer();
    UpdateTemporaryShowcase.Invoke(_temporaryOffer);
    Follow(_temporaryOffer, &OffersShowcaseLogic::ChangeShowcaseTemporary, true);
}

void OffersShowcaseLogic::ChangeShowcasePermanent() {
    Follow(_permanentOffer, &OffersShowcaseLogic::ChangeShowcasePermanent, false);
    std::vector<OfferLogic*> candidates;
    for (OfferLogic* offer : _offersLogicManager->ActivePermanentOffers())
        if (offer->Def().ShowOnMainScreenCarousel) candidates.push_back(offer);
    // The draw does not exclude the offer shown before, so the same one can come up again.
    _permanentOffer = candidates.empty() ? nullptr : Helpers::RandomLinq::GetRandomElement(candidates);
    ArmPermanentTimer();
    UpdatePermanentShowcase.Invoke(_permanentOffer);
    Follow(_permanentOffer, &OffersShowcaseLogic::ChangeShowcasePermanent, true);
}

void OffersShowcaseLogic::Follow(OfferLogic* offer, void (OffersShowcaseLogic::*change)(), bool follow) {
    // An empty slot has nothing to follow, which spares the callers a null check.
    if (!offer) return;
    for (auto* ev : {&offer->OnOfferBought, &offer->OnOfferExpired}) {
        if (follow) _subscriptions->ListenGameEvent(*ev, this, change);
        else _subscriptions->RemoveSubscription(*ev, this, change);
    }
}

void OffersShowcaseLogic::ArmTemporaryTimer() {
    // With no offer shown the timer is left as it is.
    if (!_temporaryOffer) return;
    // The timer takes an absolute end: at 1000000 with 30000 ms left it is set to 1030000.
    _gameContext->TimersManager->SetTimer(TimerConstants::ShowcaseRefreshTemporary,
                                          Now() + _temporaryOffer->ExpirationTime(), true, false);
    // The old callback is dropped before a new one is registered; otherwise each pick would leave
    // one more behind.
    _temporaryTimer->Uninit();
    _temporaryTimer->RegisterProcessor(TimerConstants::ShowcaseRefreshTemporary, [this] { ChangeShowcaseTemporary(); }, true);
}

// Armed even when the slot is empty, so an empty slot tries again after a minute. Any pick, also
// one caused by a purchase, restarts that minute.
void OffersShowcaseLogic::ArmPermanentTimer() {
    _gameContext->TimersManager->SetTimer(TimerConstants::ShowcaseRefreshPermanent, Now() + PermanentRotationMs, true,
                                          false);
    _permanentTimer->Uninit();
    _permanentTimer->RegisterProcessor(TimerConstants::ShowcaseRefreshPermanent, [this] { ChangeShowcasePermanent(); }, true);
}

} // namespace Game
