/*
 * Builds the game's analytics events and passes them to the multi-sender. The Track methods put
 * together an event's own parameters, then CollectEnvironmentDataAndSend appends session, level
 * and time from the loaded profile and sends it. Several ad events go through SendPlacementEvent,
 * which adds the shared placement type. Two rules sit in the Track methods themselves: soft
 * currency is not reported, and rewarded ads send extra events at certain watch counts. A profile
 * must be loaded before an event is tracked.
 */
#include "AppSystems/Analytics/AnalyticsEventManager.h"

#include <cstdint>
#include <random>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Base/Exceptions.h"
#include "Helpers/CryptoHelper.h"

namespace AppSystems {

namespace {
// Sent as placement_type by several events and also as quest_type by TrackQuest, so changing it
// affects both parameters.
const std::string MainPlacementType = "main";

std::string NewSessionId() {
    // 129 random bytes from the system's cryptographic source, kept as their hash.
    std::random_device device;
    std::vector<std::uint8_t> bytes(129);
    // Only the low 8 bits of each draw are kept, so filling the buffer takes 129 draws.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(device() & 0xFF);
    return Helpers::CryptoHelper::ComputeSHA256(bytes);
}
} // namespace

// The session id is made once here, so every event from this manager carries the same one. Both
// pointers are borrowed and checked for null here, and later uses rely on that without checking
// again.
AnalyticsEventManager::AnalyticsEventManager(MultiSendAnalyticsManager* multiSend, GameContext* gameContext)
    : _multiSend(multiSend), _sessionId(NewSessionId()), _gameContext(gameContext) {
    if (!_multiSend) throw platform::ArgumentNullException("multiSend");
    if (!_gameContext) throw platform::ArgumentNullException("gameContext");
}

void AnalyticsEventManager::Init() { _multiSend->InitAll(); }

// Content is taken by value so the common parameters can be appended to this copy. They come last,
// which matters to a backend that keeps the last value of a repeated key, as
// AttributionAnalyticsManager does.
void AnalyticsEventManager::CollectEnvironmentDataAndSend(const std::string& eventName, AnalyticsContent content) {
    // TimeData raises while no profile is loaded: every event needs one.
    const std::int64_t totalMs = _gameContext->TimeData().TotalTimeInGameMs;
    // Must stay below the TimeData call, which raises first when there is no profile; GameData is
    // dereferenced here without a check.
    const int rank = _gameContext->GameData->Ranks.Rank;
    content.emplace_back("session_id", _sessionId);
    content.emplace_back("level_number", rank);
    content.emplace_back("level_name", rank);
    // Whole seconds of play: the division drops the remainder, so 61,999 ms is sent as 61.
    content.emplace_back("time", static_cast<int>(totalMs / 1000));
    _multiSend->Send(eventName, std::move(content));
}

void AnalyticsEventManager::SendPlacementEvent(const char* eventName, const std::string& placement) {
    CollectEnvironmentDataAndSend(eventName, {{"placement", placement}, {"placement_type", MainPlacementType}});
}

void AnalyticsEventManager::TrackTutorialProcess(int index, const std::string& stepName) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::TutorialProcess, {{"step", index}, {"step_name", stepName}});
}

void AnalyticsEventManager::TrackTutorialFinish() { CollectEnvironmentDataAndSend(AnalyticsConstants::TutorialFinish); }

void AnalyticsEventManager::TrackSoftTutorialProcess(const std::string& tutorialLine, int index,
                                                     const std::string& stepName) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::SoftTutorial,
                                  {{"tutorial_name", tutorialLine}, {"step", index}, {"step_name", stepName}});
}

void AnalyticsEventManager::TrackManagerCardGet(const std::string& characterName, int value, int total,
                                                const std::string& placement) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::CardGet, {{"character_name", characterName},
                                                                {"value", value},
                                                                {"total", total},
                                                                {"placement", placement},
                                                                {"placement_type", MainPlacementType}});
}

void AnalyticsEventManager::TrackCharacterUpgrade(const std::string& characterName, int characterlevel) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::CharacterUpgrade,
                                  {{"character_name", characterName}, {"character_level", characterlevel}});
}

void AnalyticsEventManager::TrackSessionStart(double hard, double soft) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::SessionStart, {{"hard_currency", hard}, {"soft_currency", soft}});
}

void AnalyticsEventManager::TrackRewardedAdButtonShowed(const std::string& placement) {
    SendPlacementEvent(AnalyticsConstants::RvShow, placement);
}

void AnalyticsEventManager::TrackRewardedAdClick(const std::string& placement) {
    SendPlacementEvent(AnalyticsConstants::RvClick, placement);
}

void AnalyticsEventManager::TrackRewardedAdStart(const std::string& placement) {
    SendPlacementEvent(AnalyticsConstants::RvStart, placement);
}

// Sends rv_finish first, then up to two milestone events. With a count of 20 and less than a day
// played, the order is rv_finish, rv_20d0, Rewarded_20.
void AnalyticsEventManager::TrackRewardedAdSuccess(int rewardedAdsWatchCount, const std::string& placement) {
    if (placement.empty()) throw platform::Exception("Placement MUST be not empty");
    SendPlacementEvent(AnalyticsConstants::RvFinish, placement);
    // Only these exact counts are milestones, so the count has to be passed for each watched ad: a
    // jump from 9 to 11 would skip the events for 10.
    if (rewardedAdsWatchCount != 10 && rewardedAdsWatchCount != 20 && rewardedAdsWatchCount != 30) return;
    const std::string count = std::to_string(rewardedAdsWatchCount);
    // The limit is time played, not calendar time, and is strict: at 86,400,000 ms the d0 event is
    // no longer sent.
    if (_gameContext->TimeData().TotalTimeInGameMs < OneDayMs) CollectEnvironmentDataAndSend("rv_" + count + "d0");
    CollectEnvironmentDataAndSend("Rewarded_" + count);
}

// Reports a reward under its own event name, separate from rv_finish. It accepts an empty
// placement and sends no milestones.
void AnalyticsEventManager::TrackRewardedAdSuccessNoAds(const std::string& placement) {
    SendPlacementEvent(AnalyticsConstants::RvGet, placement);
}

// Builds its own list because it carries the failure details, and sends no placement_type. The
// reason stays an enum value until AnalyticsValueText writes its name, so AdsFailedAction::Load
// arrives as "Load".
void AnalyticsEventManager::TrackRewardedAdFail(const std::string& placement, AdsFailedAction reason, int errorCode,
                                                const std::string& network) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::RvError, {{"placement", placement},
                                                                {"ErrorType", reason},
                                                                {"ErrorCode", errorCode},
                                                                {"network", network}});
}

void AnalyticsEventManager::TrackLevelFinished() { CollectEnvironmentDataAndSend(AnalyticsConstants::Level); }

void AnalyticsEventManager::TrackLevelProgress(int levelSubProgress, const std::string& levelSubName) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::LevelStep,
                                  {{"level_sub", levelSubProgress}, {"level_sub_name", levelSubName}});
}

void AnalyticsEventManager::TrackCurrencyGet(const std::string& currencyId, double amount, double total,
                                             const std::string& placement) {
    // Soft currency is dropped here, with nothing sent or logged. The match is exact and
    // case-sensitive, so another spelling would go through.
    if (currencyId == "Soft") return;
    CollectEnvironmentDataAndSend(AnalyticsConstants::CurrencyGet, {{"currency_type", currencyId},
                                                                    {"currency_name", currencyId},
                                                                    {"placement", placement},
                                                                    {"value", amount},
                                                                    {"total", total},
                                                                    {"placement_type", MainPlacementType}});
}

void AnalyticsEventManager::TrackCurrencySpend(const std::string& currencyId, double amount, double total,
                                               const std::string& placement, const std::string& item) {
    // The same filter as in TrackCurrencyGet. The two have to change together, or a currency's
    // gains and spends are no longer reported alike.
    if (currencyId == "Soft") return;
    CollectEnvironmentDataAndSend(AnalyticsConstants::CurrencySpend, {{"currency_type", currencyId},
                                                                      {"currency_name", currencyId},
                                                                      {"placement", placement},
                                                                      {"value", amount},
                                                                      {"total", total},
                                                                      {"item", item},
                                                                      {"placement_type", MainPlacementType}});
}

// The quest number doubles as its name. The status is forwarded as given; QuestStatusConstants
// holds texts for it.
void AnalyticsEventManager::TrackQuest(int questNumber, const std::string& status) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::Quest, {{"status", status},
                                                              {"quest_number", questNumber},
                                                              {"quest_name", questNumber},
                                                              {"quest_type", MainPlacementType}});
}

void AnalyticsEventManager::TrackOfferEvent(const std::string& status, const std::string& offerId,
                                            const std::string& sku, const std::string& skuGroup) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::Offer, {{"status", status},
                                                              {"offer_id", offerId},
                                                              {"sku", sku},
                                                              {"sku_group", skuGroup},
                                                              {"placement_type", MainPlacementType}});
}

void AnalyticsEventManager::TrackTalentGet(const std::string& talentName) {
    CollectEnvironmentDataAndSend(AnalyticsConstants::TalentGet, {{"talent_name", talentName}});
}

// Even the test event takes the common path, so it too needs a loaded profile.
void AnalyticsEventManager::SendTest() { CollectEnvironmentDataAndSend(AnalyticsConstants::Test); }

} // namespace AppSystems
