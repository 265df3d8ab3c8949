/*
 * Keeps one processor per quest of the current rank and raises the rank once they are all
 * complete. PostInit brings the saved rank into the defined range, then InitializeQuests matches
 * the saved entries to the definitions and connects the processors. Each processor writes progress
 * straight into its saved entry and raises events, which lead here to analytics, saving and
 * OnQuestValueChanged. UpgradeRank goes through the same set-up for the next rank.
 */
#include "Game/Features/Ranks/RanksLogicManager.h"

#include <algorithm>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/Quests/QuestLogicProcessors.h"

namespace Game {

void RanksLogicManager::Init() { AppSystems::DependencyScope::Inject(*this); }

void RanksLogicManager::PostInit() {
    // A saved rank the definitions no longer reach (the rank list was shortened) would
    // stop every start of the game: the player keeps the highest rank there is.
    RanksData& data = Data();
    // Ranks count from 1, so four entries allow ranks 1 to 3.
    const int maxRank = static_cast<int>(Def().Ranks.size()) - 1;
    // The return also keeps std::clamp below from getting an upper bound under 1, which is
    // undefined behaviour.
    if (maxRank < 1) {
        _logger.Warning("No ranks are defined; there are no quests");
        return;
    }
    if (data.Rank > maxRank || data.Rank < 1) {
        const int kept = std::clamp(data.Rank, 1, maxRank);
        _logger.Warning("Saved rank {rank} is not defined; rank {kept} is kept", data.Rank, kept);
        data.Rank = kept;
    }
    InitializeQuests();
}

RanksData& RanksLogicManager::Data() const { return _gameContext->GameData->Ranks; }

const Definitions::Ranks::RanksHolderDef& RanksLogicManager::Def() const {
    static const Definitions::Ranks::RanksHolderDef none;
    const auto& ranks = _gameContext->Defs->Ranks;
    return ranks ? *ranks : none;
}

// Counts from zero across ranks: with 3 quests in rank 1 and 2 in rank 2, index 1 of rank 3 gives
// 1 + 3 + 2 = 6.
int RanksLogicManager::GetQuestNumber(int rank, int questIndex) const {
    int number = questIndex;
    for (int r = 1; r < rank; ++r) number += static_cast<int>(Def().GetRank(r).Quests.size());
    return number;
}

void RanksLogicManager::ClearProcessors() {
    // The subscriptions to the processors' events go before the processors do.
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    for (auto& processor : _questProcessors) processor->Uninit();
    _questProcessors.clear();
}

void RanksLogicManager::InitializeQuests() {
    RanksData& data = Data();
    const auto& rankDef = Def().GetRank(data.Rank);
    // Saved progress is kept only if it was made for this rank and has as many entries as the rank
    // has quests.
    const bool fresh = data.Rank != data.RankQuests || data.CurrentQuests.size() != rankDef.Quests.size();
    if (fresh) {
        data.CurrentQuests.clear();
        for (size_t i = 0; i < rankDef.Quests.size(); ++i) {
            const int number = GetQuestNumber(data.Rank, static_cast<int>(i));
            _analytics->TrackQuest(number, "available");
            _analytics->TrackQuest(number, "start");
            data.CurrentQuests.emplace_back();
        }
    }

    ClearProcessors();
    _questProcessors.reserve(data.CurrentQuests.size());
    // The entries are all in place by now: processors keep references to them, and growing the
    // list later could move them.
    for (size_t i = 0; i < data.CurrentQuests.size(); ++i) {
        auto processor = CreateQuestLogicProcessor(rankDef.Quests[i], data.CurrentQuests[i]);
        // Before listening: a quest already met at set-up completes without a report.
        if (fresh) {
            processor->InitializeDefaultProgress();
            // UpdateValue raises completion only while this flag is unset, so later changes stay
            // unreported too.
            if (processor->IsCompleted()) data.CurrentQuests[i].Completed = true;
        }
        _subscribeAggregator->ListenGameEvent(processor->OnQuestValueChanged(), this,
                                              &RanksLogicManager::HandleQuestValueChanged);
        _subscribeAggregator->ListenGameEvent(processor->OnQuestCompleted(), this,
                                              &RanksLogicManager::HandleQuestCompleted);
        _questProcessors.push_back(std::move(processor));
    }
    // Marks which rank the entries belong to; without it the next start would take them for stale
    // and reset the progress.
    data.RankQuests = data.Rank;
    _saveTriggerManager->SaveData();
}

void RanksLogicManager::HandleQuestCompleted(QuestData& questData) {
    const auto& quests = Data().CurrentQuests;
    // The processor passes its own entry by reference, so the address finds the index even when
    // two quests hold equal values.
    for (size_t i = 0; i < quests.size(); ++i)
        if (&quests[i] == &questData) _analytics->TrackQuest(GetQuestNumber(Data().Rank, static_cast<int>(i)), "complete");
    _saveTriggerManager->SaveData();
}

bool RanksLogicManager::IsMaxRank() const { return Data().Rank >= static_cast<int>(Def().Ranks.size()) - 1; }

bool RanksLogicManager::CanUpgradeRank() const {
    if (IsMaxRank()) return false;
    return std::all_of(_questProcessors.begin(), _questProcessors.end(),
                       [](const auto& processor) { return processor->IsCompleted(); });
}

void RanksLogicManager::UpgradeRank() {
    if (!CanUpgradeRank()) return;
    RanksData& data = Data();
    // The rank being left; the definitions outlive the grants.
    const auto& rewards = Def().GetRank(data.Rank).Rewards;
    // Must come before the rank rises: the number depends on the old rank, and InitializeQuests
    // replaces these entries.
    for (size_t i = 0; i < data.CurrentQuests.size(); ++i)
        _analytics->TrackQuest(GetQuestNumber(data.Rank, static_cast<int>(i)), "finish");
    // Rank now differs from RankQuests, which makes InitializeQuests build new entries.
    data.Rank += 1;
    _analytics->TrackLevelFinished();
    InitializeQuests();
    for (const auto& reward : rewards) _rewardsLogicManager->ApplyReward(reward, RankUpRewardsPlacement);
    OnRankChanged.Invoke();
    _saveTriggerManager->SaveData();
}

} // namespace Game
