/*
 * Gives out a reward by visiting its concrete kind and passing its contents to the manager that
 * owns them. Definitions and decided results have their own mapping from kind to grant, while a
 * saved record is converted and then follows the result's mapping. The permanent bonuses and the
 * net-worth share are handled only as definitions. Init has to run before a grant, because it
 * fills the manager pointers used here.
 */
#include "Game/Features/Rewards/RewardsLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/Features/Rewards/RewardsHelper.h"

namespace Game {

namespace R = Definitions::Rewards;

void RewardsLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // Only a raw pointer is kept, so the loot box manager's lifetime rests with the scope.
    _lootBoxes = AppSystems::DependencyScope::Resolve<LootBoxesLogicManager>().get();
}

// With a SoftSpend of 2000, 25 percent gives 0.25 x 2000 = 500; a player who has spent nothing
// gets 0.
double RewardsLogicManager::GetSoftNetWorthAmount(int percentage) const {
    const float factor = static_cast<float>(percentage) / 100.0f;
    return _statistics->Data().SoftSpend * static_cast<double>(factor);
}

void RewardsLogicManager::ApplyReward(const R::IRewardDef* reward, const std::string& placement) {
    if (!reward) throw platform::NotImplementedException("reward");
    Helpers::Visit(
        reward->Kind(), [&](const R::NoAdsRewardDef&) { _gameContext->GameData->Ads.NoAds = true; },
        [&](const R::IncreasedOfflineIncomeRewardDef&) { _permanentOffers->SetIncreasedOfflineIncomePurchased(); },
        [&](const R::MiningPointsStatsBonusRewardDef&) { _permanentOffers->SetMiningPointsStatsBonusPurchased(); },
        [&](const R::CraftUnitsProductionBonusRewardDef&) { _permanentOffers->SetCraftUnitsProductionBonusPurchased(); },
        [&](const R::SoftNetWorthPercentageRewardDef& soft) {
            // Worked out at the moment of the grant, so the same definition pays more as SoftSpend
            // grows.
            _currencyLogicManager->Add(Currencies::Soft, GetSoftNetWorthAmount(soft.NetWorthPercentage), SoftNetWorthPlacement);
        },
        [&](const R::CurrencyRewardDef& currency) {
            _currencyLogicManager->Add(currency.Reward.CurrencyId, currency.Reward.Amount, placement);
        },
        [&](const R::ProductionResourcesRewardDef& resource) {
            _productionResources->Add(resource.Reward.ResourceId, resource.Reward.Amount);
        },
        [&](const R::BoosterRewardDef& booster) { _boosters->AddBooster(booster.BoosterId, booster.Count); },
        [&](const R::CleaningBotsRewardDef& bots) {
            // A level manager: looked up at each grant.
            auto cleaning = AppSystems::DependencyScope::Resolve<CleaningLogicManager>();
            // Bots are added one at a time; a count of zero or less adds none.
            for (int i = 0; i < bots.Count; ++i) cleaning->AddNewCleaningBot();
        },
        [&](const R::ManagerCardRewardDef& cards) { _managers->AddManagerCards(cards.ManagerId, cards.Count, placement); },
        [&](const R::LootBoxRewardDef& box) { _lootBoxes->OpenLootBox(box.LootBoxId, placement); });
}

void RewardsLogicManager::ApplyReward(const IRewardInfo* rewardInfo, const std::string& placement) {
    if (!rewardInfo) throw platform::NotImplementedException("rewardInfo");
    Helpers::Visit(
        rewardInfo->Kind(),
        [&](const CurrencyRewardInfo& currency) {
            _currencyLogicManager->Add(currency.CurrencyId(), currency.Amount(), placement);
        },
        [&](const LootBoxRewardInfo& box) {
            // A result can hold several boxes and opens each one separately, so a count of 3 makes
            // three openings, while a definition opens exactly one. The boxes grant through this
            // manager, so this call can be re-entered.
            for (int i = 0; i < box.Count(); ++i) _lootBoxes->OpenLootBox(box.LootBoxId(), placement);
        },
        [&](const ProductionResourceRewardInfo& resource) {
            _productionResources->Add(resource.ResourceId(), resource.Amount());
        },
        [&](const BoosterRewardInfo& booster) { _boosters->AddBooster(booster.BoosterId(), booster.Count()); },
        [&](const ManagerCardRewardInfo& cards) {
            _managers->AddManagerCards(cards.ManagerId(), cards.CardsCount(), placement);
        },
        // A definition's No Ads converts to this result; it grants the same.
        [&](const NoAdsRewardInfo&) { _gameContext->GameData->Ads.NoAds = true; });
}

void RewardsLogicManager::ApplyReward(const IRewardData* rewardData, const std::string& placement) {
    // The converted result is a temporary that lives until the end of this statement, which keeps
    // the raw pointer valid for the whole grant.
    ApplyReward(RewardsHelper::ConvertToRewardInfo(rewardData).get(), placement);
}

} // namespace Game
