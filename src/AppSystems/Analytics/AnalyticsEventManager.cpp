#include "AppSystems/Analytics/AnalyticsEventManager.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Base/Exceptions.h"

namespace AppSystems {

namespace {
const std::string MainPlacementType = "main";

std::string NewSessionId() {
    // 129 random bytes from the system's cryptographic source, kept as their hash.
    std::random_device device;
    std::array<unsigned char, 129> bytes{};
    for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
    return ComputeSha256Hex(bytes.data(), bytes.size());
}
} // namespace

AnalyticsEventManager::AnalyticsEventManager(MultiSendAnalyticsManager* multiSend, GameContext* gameContext)
    : _multiSend(multiSend), _sessionId(NewSessionId()), _gameContext(gameContext) {
    if (!_multiSend) throw platform::ArgumentNullException("multiSend");
    if (!_gameContext) throw platform::ArgumentNullException("gameContext");
}

void AnalyticsEventManager::Init() { _multiSend->InitAll(); }

void AnalyticsEventManager::CollectEnvironmentDataAndSend(const std::string& eventName, AnalyticsContent content) {
    // TimeData raises while no profile is loaded: every event needs one.
    const std::int64_t totalMs = _gameContext->TimeData().TotalTimeInGameMs;
    const int rank = _gameContext->GameData->Ranks.Rank;
    content.emplace_back("session_id", _sessionId);
    content.emplace_back("level_number", rank);
    content.emplace_back("level_name", rank);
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

void AnalyticsEventManager::TrackRewardedAdSuccess(int rewardedAdsWatchCount, const std::string& placement) {
    if (placement.empty()) throw platform::Exception("Placement MUST be not empty");
    SendPlacementEvent(AnalyticsConstants::RvFinish, placement);
    if (rewardedAdsWatchCount != 10 && rewardedAdsWatchCount != 20 && rewardedAdsWatchCount != 30) return;
    const std::string count = std::to_string(rewardedAdsWatchCount);
    if (_gameContext->TimeData().TotalTimeInGameMs < OneDayMs) CollectEnvironmentDataAndSend("rv_" + count + "d0");
    CollectEnvironmentDataAndSend("Rewarded_" + count);
}

void AnalyticsEventManager::TrackRewardedAdSuccessNoAds(const std::string& placement) {
    SendPlacementEvent(AnalyticsConstants::RvGet, placement);
}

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
    if (currencyId == "Soft") return;
    CollectEnvironmentDataAndSend(AnalyticsConstants::CurrencySpend, {{"currency_type", currencyId},
                                                                      {"currency_name", currencyId},
                                                                      {"placement", placement},
                                                                      {"value", amount},
                                                                      {"total", total},
                                                                      {"item", item},
                                                                      {"placement_type", MainPlacementType}});
}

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

void AnalyticsEventManager::SendTest() { CollectEnvironmentDataAndSend(AnalyticsConstants::Test); }

// ---- SHA-256 (FIPS 180-4) ----------------------------------------------------

std::string ComputeSha256Hex(const unsigned char* data, std::size_t size) {
    static constexpr std::uint32_t K[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    auto rotr = [](std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };

    std::vector<unsigned char> msg(data, data + size);
    const std::uint64_t bitLength = static_cast<std::uint64_t>(size) * 8;
    msg.push_back(0x80);
    while (msg.size() % 64 != 56) msg.push_back(0);
    for (int i = 7; i >= 0; --i) msg.push_back(static_cast<unsigned char>(bitLength >> (8 * i)));

    for (std::size_t chunk = 0; chunk < msg.size(); chunk += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = (std::uint32_t(msg[chunk + 4 * i]) << 24) | (std::uint32_t(msg[chunk + 4 * i + 1]) << 16) |
                   (std::uint32_t(msg[chunk + 4 * i + 2]) << 8) | std::uint32_t(msg[chunk + 4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            std::uint32_t ch = (e & f) ^ (~e & g);
            std::uint32_t t1 = hh + S1 + ch + K[i] + w[i];
            std::uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            std::uint32_t t2 = S0 + maj;
            hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
        }
        h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (std::uint32_t v : h)
        for (int i = 7; i >= 0; --i) out.push_back(Hex[(v >> (4 * i)) & 0xF]);
    return out;
}

} // namespace AppSystems
