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
    _lootBoxes = AppSystems::DependencyScope::Resolve<LootBoxesLogicManager>().get();
}

double RewardsLogicManager::GetSoftNetWorthAmount(int percentage) const {
    const float factor = static_cast<float>(percentage) / 100.0f;
    return _statistics->Data().SoftSpend * static_cast<double>(factor);
}

void RewardsLogicManager::ApplyReward(const R::IRewardDef* reward, const std::string& placement) {
    if (dynamic_cast<const R::NoAdsRewardDef*>(reward)) {
        _gameContext->GameData->Ads.NoAds = true;
    } else if (dynamic_cast<const R::IncreasedOfflineIncomeRewardDef*>(reward)) {
        _permanentOffers->SetIncreasedOfflineIncomePurchased();
    } else if (dynamic_cast<const R::MiningPointsStatsBonusRewardDef*>(reward)) {
        _permanentOffers->SetMiningPointsStatsBonusPurchased();
    } else if (dynamic_cast<const R::CraftUnitsProductionBonusRewardDef*>(reward)) {
        _permanentOffers->SetCraftUnitsProductionBonusPurchased();
    } else if (auto* soft = dynamic_cast<const R::SoftNetWorthPercentageRewardDef*>(reward)) {
        _currencyLogicManager->Add(Currencies::Soft, GetSoftNetWorthAmount(soft->NetWorthPercentage),
                                   SoftNetWorthPlacement);
    } else if (auto* currency = dynamic_cast<const R::CurrencyRewardDef*>(reward)) {
        _currencyLogicManager->Add(currency->Reward.CurrencyId, currency->Reward.Amount, placement);
    } else if (auto* resource = dynamic_cast<const R::ProductionResourcesRewardDef*>(reward)) {
        _productionResources->Add(resource->Reward.ResourceId, resource->Reward.Amount);
    } else if (auto* booster = dynamic_cast<const R::BoosterRewardDef*>(reward)) {
        _boosters->AddBooster(booster->BoosterId, booster->Count);
    } else if (auto* bots = dynamic_cast<const R::CleaningBotsRewardDef*>(reward)) {
        // A level manager: looked up at each grant.
        auto cleaning = AppSystems::DependencyScope::Resolve<CleaningLogicManager>();
        for (int i = 0; i < bots->Count; ++i) cleaning->AddNewCleaningBot();
    } else if (auto* cards = dynamic_cast<const R::ManagerCardRewardDef*>(reward)) {
        _managers->AddManagerCards(cards->ManagerId, cards->Count, placement);
    } else if (auto* box = dynamic_cast<const R::LootBoxRewardDef*>(reward)) {
        _lootBoxes->OpenLootBox(box->LootBoxId, placement);
    } else {
        throw platform::NotImplementedException("reward");
    }
}

void RewardsLogicManager::ApplyReward(const IRewardInfo* rewardInfo, const std::string& placement) {
    if (auto* currency = dynamic_cast<const CurrencyRewardInfo*>(rewardInfo)) {
        _currencyLogicManager->Add(currency->CurrencyId(), currency->Amount(), placement);
    } else if (auto* box = dynamic_cast<const LootBoxRewardInfo*>(rewardInfo)) {
        for (int i = 0; i < box->Count(); ++i) _lootBoxes->OpenLootBox(box->LootBoxId(), placement);
    } else if (auto* resource = dynamic_cast<const ProductionResourceRewardInfo*>(rewardInfo)) {
        _productionResources->Add(resource->ResourceId(), resource->Amount());
    } else if (auto* booster = dynamic_cast<const BoosterRewardInfo*>(rewardInfo)) {
        _boosters->AddBooster(booster->BoosterId(), booster->Count());
    } else if (auto* cards = dynamic_cast<const ManagerCardRewardInfo*>(rewardInfo)) {
        _managers->AddManagerCards(cards->ManagerId(), cards->CardsCount(), placement);
    } else if (dynamic_cast<const NoAdsRewardInfo*>(rewardInfo)) {
        // A definition's No Ads converts to this result; it grants the same.
        _gameContext->GameData->Ads.NoAds = true;
    } else {
        throw platform::NotImplementedException("rewardInfo");
    }
}

void RewardsLogicManager::ApplyReward(const IRewardData* rewardData, const std::string& placement) {
    ApplyReward(RewardsHelper::ConvertToRewardInfo(rewardData).get(), placement);
}

} // namespace Game
