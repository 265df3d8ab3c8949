#pragma once
// VIP offers: once unlocked by a game-event trigger, an offer arrives after every
// cooldown and waits its active time to be claimed (free, or after a rewarded ad
// shown here) or turned down; a timeout turns it down. A soft offer grows with its
// turn-downs and a claim resets it. Only the current, unprocessed offer can be
// claimed or turned down, and an ad-paid claim grants only from the ad's reward
// (the offer waits while its ad shows). The cycle's waits count game time.
#include <memory>
#include <optional>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/VipOffers/VipOffersHolderDef.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/Features/VipOffers/Data/VipOffersData.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"

namespace Game {

class VipOffersLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* Placement = "vip_offer";
    static constexpr const char* BoosterPlacement = "vip_offer_booster";

    void Init() override;
    void PostInit() override {}
    void Uninit() override;

    const Definitions::VipOffers::VipOffersHolderDef& Def() const;
    VipOffersData& Data() const;
    const std::optional<std::string>& CurrentOfferId() const { return _currentOfferId; }
    bool IsVipOffersEnabled() const { return _isVipOffersEnabled; }
    bool CurrentOfferIsActive() const;

    // What the offer gives now; KeyNotFoundException for an unknown id.
    std::shared_ptr<IRewardInfo> GetVipOfferRewardInfo(const std::string& offerId);
    // The free claim: false (nothing granted) unless the id is the current, unprocessed
    // offer and that offer is free now.
    bool ApplyOfferReward(const std::string& offerId);
    // The claim for a rewarded ad ("vip_offer", or "vip_offer_booster"): granted only from
    // the ad's reward. False when the id is not the current, unprocessed offer or no ad
    // can be shown.
    bool ApplyOfferRewardForAd(const std::string& offerId);
    // False (nothing counted) unless the id is the current, unprocessed offer and no
    // claim's ad is showing.
    bool RejectOffer(const std::string& offerId);
    void TutorialSetCurrentOfferFreeAndHold();
    bool CheckCurrentVipOfferIsFree() const;

    // The offer id.
    Core::Client::GameEvent<std::string> OnOfferActivated;
    Core::Client::GameEvent<std::string> OnOfferProcessed;
    Core::Client::GameEvent<std::string> OnOfferRejected;
    Core::Client::GameEvent<> OnVipOffersEnabled;

private:
    using VipOfferBaseDef = Definitions::VipOffers::Offers::VipOfferBaseDef;

    void EnableVipOffers();
    void ActivateOffer();
    std::string PickOffer() const;
    bool IsCurrentUnprocessed(const std::string& offerId) const;
    void Claim(const std::string& offerId);
    VipOfferSoftData& SoftData(const std::string& offerId);
    Core::Client::Routine OfferCycle();

    std::optional<std::string> _currentOfferId;
    bool _offerProcessed = false;
    bool _isOnHold = false;
    bool _offerIsFree = false;
    bool _isVipOffersEnabled = false;
    bool _claimAdShowing = false;
    // Held by the claim's ad callback: gone with the level.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    platform::Logger _logger = platform::Log::ForContext("VipOffersLogicManager");

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<GameEventsAggregator> _gameEventsAggregator;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    BoostersLogicManager* _boostersLogicManager = nullptr;
    StatisticsLogicManager* _statisticsLogicManager = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _gameEventsAggregator, _processAggregator, _boostersLogicManager,
                   _statisticsLogicManager, _currencyLogicManager, _saveTriggerManager)
};

} // namespace Game
