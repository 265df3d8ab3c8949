#include "Ui/Helpers/RewardsHelper.h"

#include "AppSystems/Localization/LocalizationManager.h"
#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Helpers/Format.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

namespace R = Definitions::Rewards;
using Tools::ScientificNotation;

namespace {
[[noreturn]] void NotShown() { throw platform::NotImplementedException("rewardInfo"); }
} // namespace

std::string RewardsHelper::GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                                     const Game::IRewardInfo* reward) {
    if (auto* booster = dynamic_cast<const Game::BoosterRewardInfo*>(reward))
        return localization.GetLabel(LabelsHelper::GetBoosterNameKey(booster->BoosterId()));
    if (auto* currency = dynamic_cast<const Game::CurrencyRewardInfo*>(reward))
        return ScientificNotation::ShowPossession(currency->Amount());
    if (auto* box = dynamic_cast<const Game::LootBoxRewardInfo*>(reward)) {
        defs.GetLootBox(box->LootBoxId());
        return localization.GetLabel(LabelsHelper::GetLootBoxNameKey(box->LootBoxId()));
    }
    if (auto* cards = dynamic_cast<const Game::ManagerCardRewardInfo*>(reward)) return "+" + std::to_string(cards->CardsCount());
    if (auto* resource = dynamic_cast<const Game::ProductionResourceRewardInfo*>(reward))
        return ScientificNotation::ShowResourcePossession(resource->Amount());
    if (dynamic_cast<const Game::NoAdsRewardInfo*>(reward)) return "TODO";
    NotShown();
}

std::string RewardsHelper::GetDefaultRewardAmountLabel(const Defs&, const Localization&,
                                                           const Game::IRewardInfo* reward) {
    if (auto* booster = dynamic_cast<const Game::BoosterRewardInfo*>(reward)) return std::to_string(booster->Count());
    if (auto* currency = dynamic_cast<const Game::CurrencyRewardInfo*>(reward))
        return ScientificNotation::ShowPossession(currency->Amount());
    if (dynamic_cast<const Game::LootBoxRewardInfo*>(reward)) return "1";
    if (auto* cards = dynamic_cast<const Game::ManagerCardRewardInfo*>(reward)) return std::to_string(cards->CardsCount());
    if (auto* resource = dynamic_cast<const Game::ProductionResourceRewardInfo*>(reward))
        return ScientificNotation::ShowResourcePossession(resource->Amount());
    if (dynamic_cast<const Game::NoAdsRewardInfo*>(reward)) return "";
    NotShown();
}

std::string RewardsHelper::GetDefaultRewardIconResource(const Defs& defs, const Game::IRewardInfo* reward) {
    if (auto* booster = dynamic_cast<const Game::BoosterRewardInfo*>(reward)) return defs.GetBooster(booster->BoosterId()).Icon;
    if (auto* currency = dynamic_cast<const Game::CurrencyRewardInfo*>(reward))
        return defs.GetCurrency(currency->CurrencyId()).IconReward;
    if (auto* box = dynamic_cast<const Game::LootBoxRewardInfo*>(reward))
        return defs.LootBoxes->LootBoxViews.Get(defs.GetLootBox(box->LootBoxId()).LootBoxViewId).Icon;
    if (auto* cards = dynamic_cast<const Game::ManagerCardRewardInfo*>(reward)) return defs.GetManager(cards->ManagerId()).Icon;
    if (auto* resource = dynamic_cast<const Game::ProductionResourceRewardInfo*>(reward))
        return UiHelper::GetIconSpriteNameForResource(defs, resource->ResourceId());
    NotShown();
}

std::string RewardsHelper::GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                                     const R::IRewardDef* reward) {
    return GetDefaultRewardLabel(defs, localization, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}
std::string RewardsHelper::GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                                     const Game::IRewardData* reward) {
    return GetDefaultRewardLabel(defs, localization, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}
std::string RewardsHelper::GetDefaultRewardAmountLabel(const Defs& defs, const Localization& localization,
                                                           const R::IRewardDef* reward) {
    return GetDefaultRewardAmountLabel(defs, localization, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}
std::string RewardsHelper::GetDefaultRewardAmountLabel(const Defs& defs, const Localization& localization,
                                                           const Game::IRewardData* reward) {
    return GetDefaultRewardAmountLabel(defs, localization, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}
std::string RewardsHelper::GetDefaultRewardIconResource(const Defs& defs, const R::IRewardDef* reward) {
    return GetDefaultRewardIconResource(defs, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}
std::string RewardsHelper::GetDefaultRewardIconResource(const Defs& defs, const Game::IRewardData* reward) {
    return GetDefaultRewardIconResource(defs, Game::RewardsHelper::ConvertToRewardInfo(reward).get());
}

const R::IRewardDef* RewardsHelper::FirstOfferReward(const Defs& defs, const std::string& offerId) {
    const auto& rewards = defs.GetOffer(offerId).Rewards;
    if (rewards.empty())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return rewards.front().get();
}

std::string RewardsHelper::GetDefaultOfferRewardLabel(const Defs& defs, const Localization& localization,
                                                          const std::string& offerId) {
    return GetDefaultRewardLabel(defs, localization, FirstOfferReward(defs, offerId));
}
std::string RewardsHelper::GetDefaultOfferRewardIconResource(const Defs& defs, const std::string& offerId) {
    return GetDefaultRewardIconResource(defs, FirstOfferReward(defs, offerId));
}

std::string RewardsHelper::GetDoubleProductionRewardLabel(const R::IRewardDef* reward) {
    if (auto* currency = dynamic_cast<const R::CurrencyRewardDef*>(reward))
        return ScientificNotation::ShowPossession(currency->Reward.Amount);
    if (auto* cards = dynamic_cast<const R::ManagerCardRewardDef*>(reward)) return Helpers::Format("X{0}", cards->Count);
    if (dynamic_cast<const R::BoosterRewardDef*>(reward) || dynamic_cast<const R::CraftUnitsProductionBonusRewardDef*>(reward) ||
        dynamic_cast<const R::MiningPointsStatsBonusRewardDef*>(reward) || dynamic_cast<const R::NoAdsRewardDef*>(reward) ||
        dynamic_cast<const R::ProductionResourcesRewardDef*>(reward) ||
        dynamic_cast<const R::IncreasedOfflineIncomeRewardDef*>(reward) || dynamic_cast<const R::LootBoxRewardDef*>(reward) ||
        dynamic_cast<const R::SoftNetWorthPercentageRewardDef*>(reward))
        return "";
    throw platform::NotImplementedException(Helpers::Format(
        "Daily reward label is not implemented for {0}", reward ? platform::QualifiedTypeNameOf(*reward) : std::string("null")));
}

} // namespace Ui
