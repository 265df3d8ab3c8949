#pragma once
// The testers' commands of the debug console (present only in test mode). Every command
// looks its collaborators up when it runs, so those that touch the game session work
// once a game is loaded and report it otherwise.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scene/GameObject.h"

namespace Core::Client {
class ProcessAggregator;
}

namespace Game {

class CheatConsoleCommands : public platform::Component {
public:
    static constexpr const char* Placement = "cheat";
    static constexpr int TestNotificationId = 1700;

    void Awake() override;
    void OnDestroy() override;

    // Suggestion lists.
    static std::vector<std::string> GetBoostersIds();
    static std::vector<std::string> GetCurrenciesIds();
    static std::vector<std::string> GetLootBoxesIds();
    static std::vector<std::string> GetManagerIds();
    static std::vector<std::string> GetMiningPoints();
    static std::vector<std::string> GetResourcesIds();
    static std::vector<std::string> GetTutorialLines();
    static std::vector<std::string> GetUpgradeIds();
    static std::vector<std::string> GetRanks();
    static std::vector<std::string> GetTimeScales();
    static std::vector<std::string> GetManagerCardsCount();
    static std::vector<std::string> GetCountSequence();

    // Counts as testers type them: digits with an optional exponent ("1000", "10e+31").
    static std::optional<double> ParseCount(const std::string& text);
    // The same, whole and within a 32-bit integer.
    static std::optional<int> ParseWholeCount(const std::string& text);

    // The commands, in their order.
    void ShowAd();
    void CanShowAd(bool can);
    void SetNoAds(bool has);
    void SendTestAnalytics();
    void ResetAllBoosters();
    void AddBooster(std::string boosterId);
    void PrintVersion();
    void RestartGame();
    void SetTimeScale(std::string timeScale);
    void ThrowException();
    void FPSCounter(bool enable);
    void DebugInspector();
    void ShowMediationDebugger();
    void AddCurrency(std::string currencyId, std::string value);
    void ClearCurrency(std::string currencyId);
    void OpenLootBox(std::string lootBoxId);
    void AddManagerCards(std::string managerId, std::string value);
    void UnlockManager(std::string managerId);
    void UnlockMiningPoint(std::string miningPointId);
    void UnlockAllMiningPoints();
    void ClearAllMiningPointsResources();
    void ScheduleLocalNotification(int delaySeconds);
    void SetRank(std::string value);
    void AddResource(std::string resourceId, std::string value);
    void AddAllResources(std::string value);
    void ClearAllResources();
    void ClearResource(std::string resourceId);
    void CreateSave(std::string saveId);
    void LoadSave(std::string saveId);
    void SkipTutorial();
    void RestoreTutorial(std::string tutorialLinesId);
    void UnlockUpgrade(std::string upgradeId);
    void UnlockAllUpgrades();

private:
    // The routine of SkipTutorial lives as long as its aggregator.
    std::shared_ptr<Core::Client::ProcessAggregator> _skipProcesses;
};

} // namespace Game
