/*
 * Declares the game-facing side of analytics: game code calls a Track method, and the private
 * helpers complete the event and hand it to MultiSendAnalyticsManager. The manager keeps no queue
 * or event history; its state is two borrowed pointers and a session id fixed at construction.
 * Init starts the backend, so it belongs before the first Track call.
 */
#pragma once
// Every analytics event of the game, one operation each. Adds the common parameters
// "session_id", "level_number", "level_name" and "time" after the event's own.
#include <memory>
#include <string>

#include "AppSystems/AdManager/AdsFailedAction.h"
#include "AppSystems/Analytics/AnalyticsConstants.h"
#include "AppSystems/Analytics/MultiSendAnalyticsManager.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

class GameContext;

class AnalyticsEventManager : public Core::Client::BaseManager {
public:
    // Milestones of watched ads: "rv_{0}{1}" (first day only) and "Rewarded_{0}".
    static constexpr const char* RvMilestoneFormat = "rv_{0}{1}";
    static constexpr const char* RewardedMilestoneFormat = "Rewarded_{0}";
    // 86,400,000 ms, compared with the total time played in the profile rather than with a date.
    static constexpr std::int64_t OneDayMs = 24LL * 60 * 60 * 1000;

    // Raises ArgumentNullException when either pointer is null. Neither is owned, so both must
    // outlive the manager's use of them.
    AnalyticsEventManager(MultiSendAnalyticsManager* multiSend, GameContext* gameContext);

    // Stays the same for the manager's life; a new manager gets a new random id.
    const std::string& SessionId() const { return _sessionId; }

    void TrackTutorialProcess(int index, const std::string& stepName);
    void TrackTutorialFinish();
    void TrackSoftTutorialProcess(const std::string& tutorialLine, int index, const std::string& stepName);
    void TrackManagerCardGet(const std::string& characterName, int value, int total, const std::string& placement);
    void TrackCharacterUpgrade(const std::string& characterName, int characterlevel);
    void TrackSessionStart(double hard, double soft);
    void TrackRewardedAdButtonShowed(const std::string& placement);
    void TrackRewardedAdClick(const std::string& placement);
    void TrackRewardedAdStart(const std::string& placement);
    // Raises "Placement MUST be not empty" for an empty placement, sending nothing.
    void TrackRewardedAdSuccess(int rewardedAdsWatchCount, const std::string& placement);
    void TrackRewardedAdSuccessNoAds(const std::string& placement);
    void TrackRewardedAdFail(const std::string& placement, AdsFailedAction reason, int errorCode,
                             const std::string& network);
    void TrackLevelFinished();
    void TrackLevelProgress(int levelSubProgress, const std::string& levelSubName);
    // Sends nothing when the currency id is "Soft"; TrackCurrencySpend does the same.
    void TrackCurrencyGet(const std::string& currencyId, double amount, double total, const std::string& placement);
    void TrackCurrencySpend(const std::string& currencyId, double amount, double total, const std::string& placement,
                            const std::string& item);
    void TrackQuest(int questNumber, const std::string& status);
    void TrackOfferEvent(const std::string& status, const std::string& offerId, const std::string& sku,
                         const std::string& skuGroup);
    void TrackTalentGet(const std::string& talentName);
    void SendTest();

protected:
    void Init() override;
    void Uninit() override {}

private:
    // The single way out to the multi-sender, so a parameter meant for every event belongs here.
    // Raises when no profile is loaded.
    void CollectEnvironmentDataAndSend(const std::string& eventName, AnalyticsContent content = {});
    void SendPlacementEvent(const char* eventName, const std::string& placement);

    MultiSendAnalyticsManager* _multiSend;
    std::string _sessionId;
    GameContext* _gameContext;
};

} // namespace AppSystems
