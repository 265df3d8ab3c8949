/*
 * Runs a repeating cycle that shows one VIP offer at a time and settles it by claim, rejection or
 * timeout. Once the unlock trigger fires, a coroutine waits out the cooldown, activates an offer
 * and waits for _offerProcessed, which Claim and RejectOffer both set. The state shared between
 * the coroutine and the outside calls is the current id, that flag, the tutorial hold and the flag
 * for a running claim ad. Turn-downs of a soft offer are saved and choose the share of net worth
 * it pays.
 */
#include "Game/Features/VipOffers/VipOffersLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Helpers/RandomLinq.h"

namespace Game {

namespace V = Definitions::VipOffers::Offers;

void VipOffersLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _currentOfferId.reset();
    const auto& vip = _gameContext->Defs->VipOffers;
    // Without a trigger the cycle is not registered, so no offer becomes current.
    if (!vip || !vip->UnlockGameEventTrigger) {
        _logger.Warning("No unlock trigger: VIP offers stay off");
        return;
    }
    _gameEventsAggregator->RunProcessor(*vip->UnlockGameEventTrigger, [this] { EnableVipOffers(); });
}

void VipOffersLogicManager::Uninit() {
    if (_gameEventsAggregator) _gameEventsAggregator->Uninit();
    if (_processAggregator) _processAggregator->Uninit();
    // This is the token handed to RewardedAd::Show together with callbacks that capture this
    // object.
    _alive.reset();
}

const Definitions::VipOffers::VipOffersHolderDef& VipOffersLogicManager::Def() const {
    if (!_gameContext->Defs->VipOffers) throw platform::NullReferenceException("VipOffers");
    return *_gameContext->Defs->VipOffers;
}

VipOffersData& VipOffersLogicManager::Data() const { return _gameContext->GameData->VipOffers; }

bool VipOffersLogicManager::CurrentOfferIsActive() const {
    // A settled offer keeps its id until the cycle clears it, so the id alone does not mean the
    // offer can still be taken.
    return _currentOfferId && !_currentOfferId->empty() && !_offerProcessed;
}

bool VipOffersLogicManager::IsCurrentUnprocessed(const std::string& offerId) const {
    return CurrentOfferIsActive() && *_currentOfferId == offerId;
}

void VipOffersLogicManager::EnableVipOffers() {
    _processAggregator->RegisterCoroutine(OfferCycle(), Core::Client::CoroutineOrder::Default);
    OnVipOffersEnabled.Invoke();
    _isVipOffersEnabled = true;
}

// The cooldown comes first in every round. With a cooldown of 60 seconds and 30 active, an ignored
// offer appears at 60 and ends at 90, and the next appears at 150; one claimed at 70 brings the
// next at 130, holds aside.
Core::Client::Routine VipOffersLogicManager::OfferCycle() {
    for (;;) {
        co_yield Core::Client::CoroutineSystemWaitForSeconds(Def().OfferCooldownSeconds);
        ActivateOffer();
        // Ends early when the offer is claimed or turned down.
        co_yield Core::Client::CoroutineSystemWaitForSecondsOrUntil(Def().OfferActiveTimeSeconds,
                                                                     [this] { return _offerProcessed; });
        // Held by the tutorial, or by a claim whose ad is still showing.
        while (_isOnHold || _claimAdShowing) co_yield nullptr;
        const std::string id = _currentOfferId.value_or(std::string());
        // Still unsettled here means the time ran out, which counts as a turn-down. An offer the
        // player already rejected is not counted twice.
        if (!_offerProcessed) RejectOffer(id);
        OnOfferProcessed.Invoke(id);
        // Cleared after the event, so its listeners still find the offer's id set.
        _currentOfferId.reset();
    }
}

std::string VipOffersLogicManager::PickOffer() const {
    const auto& offers = Def().VipOffers;
    // Only a claim sets this flag, so turning the first offer down brings the same one back.
    if (!Data().FirstOfferProcessed) {
        // Until the first claim, always the first paid soft offer.
        for (const auto& [id, offer] : offers)
            if (dynamic_cast<const V::VipOfferSoftDef*>(offer.get()) && !offer->IsFree) return id;
        _logger.Warning("No soft VIP offer that is not free: the first offer is drawn by weight");
    }
    std::vector<std::pair<std::string, int>> weights;
    for (const auto& [id, offer] : offers) weights.emplace_back(id, offer->Weight);
    return Helpers::RandomLinq::GetRandomElementByWeight(weights, [](const auto& e) { return e.second; }).first;
}

void VipOffersLogicManager::ActivateOffer() {
    const std::string id = PickOffer();
    _currentOfferId = id;
    // Lowered before the event, so listeners already see the new offer as active.
    _offerProcessed = false;
    OnOfferActivated.Invoke(id);
}

// Asking for an offer's data creates its entry when there is none, so even computing a reward can
// add to the saved map.
VipOfferSoftData& VipOffersLogicManager::SoftData(const std::string& offerId) {
    auto& entry = Data().VipOffers[offerId];
    auto* soft = dynamic_cast<VipOfferSoftData*>(entry.get());
    if (!soft) {
        // Missing, or another kind left by an older definition: a fresh count.
        auto fresh = std::make_shared<VipOfferSoftData>();
        soft = fresh.get();
        entry = std::move(fresh);
    }
    return *soft;
}

std::shared_ptr<IRewardInfo> VipOffersLogicManager::GetVipOfferRewardInfo(const std::string& offerId) {
    const VipOfferBaseDef* def = Def().VipOffers.Get(offerId).get();
    if (auto* booster = dynamic_cast<const V::VipOfferBoosterDef*>(def))
        return std::make_shared<BoosterRewardInfo>(booster->BoosterId, 1);
    if (auto* soft = dynamic_cast<const V::VipOfferSoftDef*>(def)) {
        const std::int64_t rejects = SoftData(offerId).RejectsCount;
        const auto& levels = soft->NetWorthPercentageByRejects;
        if (levels.empty()) throw platform::InvalidOperationException("VIP offer " + offerId + " has no levels");
        // Climbs while the next level's threshold is reached, which relies on levels being in
        // ascending order of RejectsCount. With thresholds 0, 3 and 5, four turn-downs stop at the
        // second level and nine at the last. The first level applies even if its own threshold is
        // not met.
        size_t level = 0;
        while (level + 1 < levels.size() && rejects >= levels[level + 1].RejectsCount) ++level;
        const double percentage = static_cast<double>(levels[level].NetWorthPercentage);
        // At 20 percent and a SoftSpend of 5000 this gives 5000 x 20 / 100 = 1000.
        return std::make_shared<CurrencyRewardInfo>(Currencies::Soft,
                                                    _statisticsLogicManager->Data().SoftSpend * percentage / 100.0);
    }
    throw platform::ArgumentOutOfRangeException("vipOfferDef");
}

bool VipOffersLogicManager::CheckCurrentVipOfferIsFree() const {
    // The tutorial's flag makes whichever offer is current free, until a claim clears it.
    if (_offerIsFree) return true;
    if (!_currentOfferId) return false;
    const auto* offer = Def().VipOffers.TryGet(*_currentOfferId);
    return offer && *offer && (*offer)->IsFree;
}

bool VipOffersLogicManager::ApplyOfferReward(const std::string& offerId) {
    // Refuses an offer that has expired or been settled, and a second claim while an ad for it is
    // running.
    if (!IsCurrentUnprocessed(offerId) || _claimAdShowing) {
        _logger.Warning("VIP offer {offerId} is not the current offer", offerId);
        return false;
    }
    if (!CheckCurrentVipOfferIsFree()) {
        _logger.Warning("VIP offer {offerId} is claimed only after an ad", offerId);
        return false;
    }
    Claim(offerId);
    return true;
}

bool VipOffersLogicManager::ApplyOfferRewardForAd(const std::string& offerId) {
    if (!IsCurrentUnprocessed(offerId) || _claimAdShowing) return false;
    const bool booster = dynamic_cast<const V::VipOfferBoosterDef*>(Def().VipOffers.Get(offerId).get()) != nullptr;
    // Raised before Show, so a callback that runs inside that call can lower it. Raised
    // afterwards, it could stay set and hold the cycle in its waiting loop.
    _claimAdShowing = true;
    const bool shown = RewardedAd::Show(
        booster ? BoosterPlacement : Placement, _alive,
        [this, offerId] {
            _claimAdShowing = false;
            // Checked again because the callback may run well after the request.
            if (IsCurrentUnprocessed(offerId)) Claim(offerId);
        },
        [this] { _claimAdShowing = false; });
    // An ad that did not start must release the flag, or the cycle would stay held and further
    // claims would be refused.
    if (!shown) _claimAdShowing = false;
    return shown;
}

// Makes no checks of its own; both callers first confirm that the offer is current and unsettled.
// The reward is computed before the count is reset, so the turn-downs so far still raise the
// amount.
void VipOffersLogicManager::Claim(const std::string& offerId) {
    auto reward = GetVipOfferRewardInfo(offerId);
    if (reward)
        Helpers::Visit(
            reward->Kind(),
            [&](const BoosterRewardInfo& booster) {
                _boostersLogicManager->AddBooster(booster.BoosterId(), 1);
                // The booster is started at once, not just added to the player's stock.
                _boostersLogicManager->ActivateBooster(booster.BoosterId());
            },
            [&](const CurrencyRewardInfo& soft) {
                _currencyLogicManager->Add(Currencies::Soft, soft.Amount(), Placement);
                // The next soft reward from this offer starts again from zero turn-downs.
                SoftData(offerId).RejectsCount = 0;
            },
            // A VIP offer gives a booster or soft currency only.
            [](const Helpers::OneOf<LootBoxRewardInfo, ManagerCardRewardInfo, NoAdsRewardInfo, ProductionResourceRewardInfo> auto&) {
            });
    // Lets the cycle's wait end, and dropping the hold lets it move on to the next cooldown.
    _offerProcessed = true;
    _isOnHold = false;
    _offerIsFree = false;
    Data().FirstOfferProcessed = true;
    // One save after all the changes, so the reward, the reset count and the first-claim flag are
    // stored together.
    _saveTriggerManager->SaveData();
}

bool VipOffersLogicManager::RejectOffer(const std::string& offerId) {
    if (!IsCurrentUnprocessed(offerId) || _claimAdShowing) {
        _logger.Warning("VIP offer {offerId} is not the current offer: not turned down", offerId);
        return false;
    }
    const VipOfferBaseDef* def = Def().VipOffers.Get(offerId).get();
    if (dynamic_cast<const V::VipOfferSoftDef*>(def)) {
        // Only soft offers remember turn-downs; a booster offer is closed without saving anything.
        SoftData(offerId).RejectsCount += 1;
        _saveTriggerManager->SaveData();
    } else if (!dynamic_cast<const V::VipOfferBoosterDef*>(def)) {
        throw platform::ArgumentOutOfRangeException("vipOfferDef");
    }
    // Set before the event, so listeners see the offer as settled and the cycle will not reject it
    // again.
    _offerProcessed = true;
    OnOfferRejected.Invoke(offerId);
    return true;
}

// The hold stops the cycle after the active time, so the offer does not lapse while the tutorial
// waits. Both flags last until Claim clears them.
void VipOffersLogicManager::TutorialSetCurrentOfferFreeAndHold() {
    _isOnHold = true;
    _offerIsFree = true;
}

} // namespace Game
