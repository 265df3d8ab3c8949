/*
 * Turns the offer definitions into live OfferLogic objects once the game-loaded event fires, then
 * serves lookups and filters over that list and passes each offer's events on with its id
 * attached. Init only subscribes, so until InitOffers has run TryGetOffer gives null, GetOffer
 * throws and the filters return empty lists. The raw pointers handed out are not owning; Uninit
 * releases the list's hold on the offers, so callers must not keep them past it.
 */
#include "Game/Features/Offers/OffersLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameState/GameStateController.h"

namespace Game {

using Definitions::Offers::OfferPriceType;

void OffersLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(_gameStateController->OnGameLoadedNoLobby, this, &OffersLogicManager::InitOffers);
}

void OffersLogicManager::Uninit() {
    // Subscriptions go first, so nothing an offer raises while it is shut down is passed on from
    // here.
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    for (auto& offer : _offers) offer->Uninit();
    _offers.clear();
}

OffersData& OffersLogicManager::Data() const { return _gameContext->GameData->Offers; }

// A missing offers section throws here, whereas InitOffers takes it as having no offers to build.
const Definitions::Offers::OffersDef& OffersLogicManager::Def() const {
    if (!_gameContext->Defs->Offers) throw platform::NullReferenceException("Offers");
    return *_gameContext->Defs->Offers;
}

void OffersLogicManager::InitOffers() {
    const auto& offers = _gameContext->Defs->Offers;
    if (!offers) return;
    for (const auto& entry : offers->Offers) {
        const std::string& id = entry.first;
        // The handlers below capture the id by value, so each keeps its own copy. OnOfferBought is
        // not passed on; whoever needs it subscribes on the offer itself, as the showcase does.
        auto offer = std::make_shared<OfferLogic>(id);
        // Offers enabled inside their constructor announced it before anyone listened.
        _subscriptions->ListenGameEvent(offer->OnRewardsReceived, [this, id] { OnOfferRewardsReceived.Invoke(id); });
        _subscriptions->ListenGameEvent(offer->OnOfferEnabled, [this, id] { OnOfferEnabled.Invoke(id); });
        _subscriptions->ListenGameEvent(offer->OnOfferExpired, [this, id] { OnOfferExpired.Invoke(id); });
        _offers.push_back(std::move(offer));
    }
}

OfferLogic* OffersLogicManager::TryGetOffer(const std::string& offerId) const {
    for (const auto& offer : _offers)
        if (offer->Id() == offerId) return offer.get();
    return nullptr;
}

OfferLogic& OffersLogicManager::GetOffer(const std::string& offerId) const {
    if (OfferLogic* offer = TryGetOffer(offerId)) return *offer;
    throw platform::KeyNotFoundException("The given key '" + offerId + "' was not present in the dictionary.");
}

std::vector<OfferLogic*> OffersLogicManager::ActivePermanentOffers() const {
    std::vector<OfferLogic*> result;
    for (const auto& offer : _offers)
        if (offer->IsOneTimePermanent() && offer->IsActive()) result.push_back(offer.get());
    return result;
}

std::vector<OfferLogic*> OffersLogicManager::ActiveTemporaryOffers() const {
    std::vector<OfferLogic*> result;
    for (const auto& offer : _offers)
        if (offer->IsOneTimeTemporary() && offer->IsActive()) result.push_back(offer.get());
    return result;
}

// An ad offer with ad-free takes left reads as Free and so counts too. Unknown ids are skipped,
// and an empty list gives false.
bool OffersLogicManager::CheckAnyOfferReady(const std::vector<std::string>& offerIds) const {
    for (const auto& id : offerIds) {
        const OfferLogic* offer = TryGetOffer(id);
        if (!offer) continue;
        const auto price = offer->GetPriceType();
        if ((price == OfferPriceType::Ad || price == OfferPriceType::Free) && !offer->IsOnCooldown()) return true;
    }
    return false;
}

bool OffersLogicManager::IsOneTimeOfferReady(const std::string& offerId) const {
    const OfferLogic* offer = TryGetOffer(offerId);
    return offer && offer->IsActive();
}

void OffersLogicManager::TrackOfferShowed(const std::string& offerId) const { TrackOffer("show", offerId); }

void OffersLogicManager::TrackOfferClicked(const std::string& offerId) const { TrackOffer("click", offerId); }

// GetOffer throws for an id that is not built, so no event is sent for one.
void OffersLogicManager::TrackOffer(const char* status, const std::string& offerId) const {
    const OfferLogic& offer = GetOffer(offerId);
    _analytics->TrackOfferEvent(status, offerId, offerId, offer.Def().SkuGroup);
}

} // namespace Game
