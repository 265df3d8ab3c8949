#include "Game/Features/Rewards/RewardsHelper.h"

#include "Base/Exceptions.h"

namespace Game {

namespace R = Definitions::Rewards;

std::shared_ptr<IRewardInfo> RewardsHelper::ConvertToRewardInfo(const R::IRewardDef* reward) {
    if (auto* box = dynamic_cast<const R::LootBoxRewardDef*>(reward))
        return std::make_shared<LootBoxRewardInfo>(box->LootBoxId, 1);
    if (auto* currency = dynamic_cast<const R::CurrencyRewardDef*>(reward))
        return std::make_shared<CurrencyRewardInfo>(currency->Reward.CurrencyId, currency->Reward.Amount);
    if (auto* resource = dynamic_cast<const R::ProductionResourcesRewardDef*>(reward))
        return std::make_shared<ProductionResourceRewardInfo>(resource->Reward.ResourceId, resource->Reward.Amount);
    if (auto* booster = dynamic_cast<const R::BoosterRewardDef*>(reward))
        return std::make_shared<BoosterRewardInfo>(booster->BoosterId, booster->Count);
    if (auto* cards = dynamic_cast<const R::ManagerCardRewardDef*>(reward))
        return std::make_shared<ManagerCardRewardInfo>(cards->ManagerId, cards->Count);
    if (dynamic_cast<const R::NoAdsRewardDef*>(reward)) return std::make_shared<NoAdsRewardInfo>();
    throw platform::NotImplementedException("reward");
}

std::shared_ptr<IRewardInfo> RewardsHelper::ConvertToRewardInfo(const IRewardData* rewardData) {
    if (auto* box = dynamic_cast<const LootBoxRewardData*>(rewardData))
        return std::make_shared<LootBoxRewardInfo>(box->LootBoxId, box->Count);
    if (auto* currency = dynamic_cast<const CurrencyRewardData*>(rewardData))
        return std::make_shared<CurrencyRewardInfo>(currency->CurrencyId, currency->Amount);
    if (auto* resource = dynamic_cast<const ProductionResourceRewardData*>(rewardData))
        return std::make_shared<ProductionResourceRewardInfo>(resource->ResourceId, resource->Amount);
    if (auto* booster = dynamic_cast<const BoosterRewardData*>(rewardData))
        return std::make_shared<BoosterRewardInfo>(booster->BoosterId, booster->Count);
    if (auto* cards = dynamic_cast<const ManagerCardRewardData*>(rewardData))
        return std::make_shared<ManagerCardRewardInfo>(cards->ManagerId, cards->CardsCount);
    throw platform::NotImplementedException("reward");
}

std::shared_ptr<IRewardData> RewardsHelper::ConvertToRewardData(const R::IRewardDef* reward) {
    if (auto* box = dynamic_cast<const R::LootBoxRewardDef*>(reward))
        return std::make_shared<LootBoxRewardData>(box->LootBoxId, 1);
    if (auto* currency = dynamic_cast<const R::CurrencyRewardDef*>(reward))
        return std::make_shared<CurrencyRewardData>(currency->Reward.CurrencyId, currency->Reward.Amount);
    if (auto* resource = dynamic_cast<const R::ProductionResourcesRewardDef*>(reward))
        return std::make_shared<ProductionResourceRewardData>(resource->Reward.ResourceId, resource->Reward.Amount);
    if (auto* booster = dynamic_cast<const R::BoosterRewardDef*>(reward))
        return std::make_shared<BoosterRewardData>(booster->BoosterId, booster->Count);
    if (auto* cards = dynamic_cast<const R::ManagerCardRewardDef*>(reward))
        return std::make_shared<ManagerCardRewardData>(cards->ManagerId, cards->Count);
    throw platform::NotImplementedException("reward");
}

double RewardsHelper::GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardInfo* reward) {
    if (auto* booster = dynamic_cast<const BoosterRewardInfo*>(reward))
        return defs.GetBooster(booster->BoosterId()).Price.Amount * booster->Count();
    if (auto* currency = dynamic_cast<const CurrencyRewardInfo*>(reward))
        return defs.GetCurrency(currency->CurrencyId()).CostHard * currency->Amount();
    if (auto* cards = dynamic_cast<const ManagerCardRewardInfo*>(reward)) {
        const auto tier = defs.GetManager(cards->ManagerId()).Tier;
        if (!defs.Managers) throw platform::NullReferenceException("Managers");
        return static_cast<double>(defs.Managers->OneCardPriceHard.Get(tier) * cards->CardsCount());
    }
    if (auto* resource = dynamic_cast<const ProductionResourceRewardInfo*>(reward))
        return defs.GetResource(resource->ResourceId()).PriceHard * resource->Amount();
    throw platform::NotImplementedException("rewardInfo");
}

double RewardsHelper::GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardData* reward) {
    return GetRewardPriceHard(defs, ConvertToRewardInfo(reward).get());
}

} // namespace Game
