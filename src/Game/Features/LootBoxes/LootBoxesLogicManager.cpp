/*
 * Opens loot boxes: it decides the complete list of rewards, counts the opening in the profile,
 * grants the rewards and then announces the result. The contents come from a fixed drop defined
 * for that opening number or, failing that, from the box's drop groups, which RollDropGroup turns
 * into boosters, currency or manager cards. Rolling is finished before anything is counted or
 * granted, so an error in a group's definition leaves the player's rewards and the opening count
 * as they were.
 */
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"

#include <algorithm>
#include <utility>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Helpers/CollectionExtensions.h"
#include "Helpers/RandomLinq.h"
#include "Log/Log.h"

namespace Game {

namespace Groups = Definitions::LootBoxes::DropGroups;

namespace {

// Both ends included.
int Uniform(platform::IRandom& random, int min, int max) { return random.Range(min, max + 1); }

// Returns a pointer into `entries`, so the list must outlive the result. A total weight of 0 gives
// null, which callers have to handle.
template <class Entry>
const Entry* PickByWeight(const std::vector<Entry>& entries, platform::IRandom& random) {
    std::vector<Helpers::RandomLinq::WeightElement> weights;
    auto weight = [](const Entry& e) { return e.Weight; };
    if (Helpers::RandomLinq::TotalWeight(entries, weight, weights) == 0) return nullptr;
    std::vector<const Entry*> pointers;
    for (const Entry& e : entries) pointers.push_back(&e);
    return Helpers::RandomLinq::GetRandomElementByWeight(pointers, [](const Entry* e) { return e->Weight; }, random);
}

} // namespace

void LootBoxesLogicManager::Init() { AppSystems::DependencyScope::Inject(*this); }

double LootBoxesLogicManager::SoftSpend() const { return _gameContext->GameData->Statistics.SoftSpend; }

void LootBoxesLogicManager::OpenLootBox(const std::string& lootBoxId, const std::string& placement) {
    const auto& def = _gameContext->Defs->GetLootBox(lootBoxId);
    platform::IRandom& random = platform::Random::Shared();

    Rewards rewards;
    // Creates a zeroed entry at the first opening. The reference stays valid while other boxes are
    // added, because std::map does not move its nodes.
    LootBoxData& data = _gameContext->GameData->LootBoxes.LootBoxes[lootBoxId];
    // Fixed drops are keyed by opening number starting at 1: an OpenCount of 0 looks up drop 1.
    // When one is found, the drop groups are not rolled at all.
    if (const auto* fixed = def.PredefinedDrop.TryGet(data.OpenCount + 1)) {
        for (const auto& reward : fixed->Rewards) rewards.push_back(RewardsHelper::ConvertToRewardInfo(reward.get()));
    } else {
        // Groups are rolled independently, so one box can yield several or none. The roll is 0 to
        // 99, so a chance of 25 passes for 0 to 24. A null group passes too and makes
        // RollDropGroup throw.
        for (const auto& group : def.DropGroups)
            if (random.Range(0, 100) < (group ? group->ChancePercentage : 100)) RollDropGroup(group.get(), rewards, random);
    }

    // Counted before granting: a fixed drop that opens this box again reaches the next opening number.
    const LootBoxData before = data;
    data.LastTimeOpened = _gameContext->TimeManager->TimestampMs();
    data.OpenCount += 1;
    // If a grant fails, the time and count go back to their earlier values, the error is passed on
    // and OnLootBoxOpened is not raised.
    try {
        for (const auto& reward : rewards) _rewardsLogicManager->ApplyReward(reward.get(), placement);
    } catch (...) {
        // The map node stays put while inner openings add entries of other boxes.
        _gameContext->GameData->LootBoxes.LootBoxes[lootBoxId] = before;
        throw;
    }
    OnLootBoxOpened.Invoke(std::make_shared<const LootBoxOpeningResult>(lootBoxId, std::move(rewards)));
}

void LootBoxesLogicManager::RollDropGroup(const DropGroup* group, Rewards& rewards, platform::IRandom& random) const {
    if (auto* boosters = dynamic_cast<const Groups::BoostersLootBoxDropGroup*>(group)) {
        const auto* entry = PickByWeight(boosters->BoostersForDrop, random);
        if (!entry) {
            platform::Log::ForContext("LootBoxesLogicManager").Warning("A booster drop group has no entry of positive weight");
            return;
        }
        rewards.push_back(std::make_shared<BoosterRewardInfo>(entry->BoosterId, Uniform(random, entry->MinAmount, entry->MaxAmount)));
    } else if (auto* currencies = dynamic_cast<const Groups::CurrencyLootBoxDropGroup*>(group)) {
        const auto* entry = PickByWeight(currencies->CurrenciesForDrop, random);
        if (!entry) {
            platform::Log::ForContext("LootBoxesLogicManager").Warning("A currency drop group has no entry of positive weight");
            return;
        }
        // For soft currency the rolled number is a percentage: a SoftSpend of 5000 and a roll of 3
        // give 150. For other currencies it is the amount itself.
        const int r = Uniform(random, entry->MinAmount, entry->MaxAmount);
        // "Soft" drops are a share of the net worth.
        const double amount = entry->CurrencyId == Currencies::Soft ? SoftSpend() * r / 100.0 : r;
        rewards.push_back(std::make_shared<CurrencyRewardInfo>(entry->CurrencyId, amount));
    } else if (auto* cards = dynamic_cast<const Groups::ManagerCardsLootBoxDropGroup*>(group)) {
        // Manager id and card count, gathered over all tiers; zero counts are filtered out at the
        // end.
        std::vector<std::pair<std::string, int>> table;
        for (const auto& [tier, counts] : cards->ManagerCardsDropByTier) {
            std::vector<std::string> candidates;
            if (!_gameContext->Defs->Managers) break;
            for (const auto& [id, manager] : _gameContext->Defs->Managers->Managers)
                if (manager.Tier == tier) candidates.push_back(id);
            const int m = Uniform(random, counts.ManagersCountMin, counts.ManagersCountMax);
            int n = Uniform(random, counts.CardsCountMin, counts.CardsCountMax);
            // Negative counts are raised to 0 before the cast, which would otherwise make them
            // huge, and a tier cannot give more managers than it has.
            const size_t k = std::min(static_cast<size_t>(std::max(m, 0)), candidates.size());
            // Also needed for the loop below: with no managers to hand cards to, n would not
            // shrink and the loop would not end.
            if (k == 0) continue;
            // Taking the first k after a shuffle gives k different managers.
            Helpers::IListExtensions::Shuffle(candidates, random);
            // Marks where this tier's rows begin, so its cards are not dealt to managers of
            // earlier tiers. For n = 10 and k = 4, n goes 10, 6, 2, -2: three passes, 3 cards for
            // each manager.
            const size_t first = table.size();
            for (size_t i = 0; i < k; ++i) table.emplace_back(candidates[i], 0);
            // Whole passes: every kept manager ends with ceil(n / k) cards.
            while (n > 0)
                for (size_t i = first; i < table.size(); ++i, --n) table[i].second += 1;
        }
        for (const auto& [managerId, count] : table)
            if (count > 0) rewards.push_back(std::make_shared<ManagerCardRewardInfo>(managerId, count));
    } else {
        // A null group ends up here as well, since dynamic_cast of a null pointer gives null in
        // every branch.
        throw platform::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'dropGroup')");
    }
}

} // namespace Game
