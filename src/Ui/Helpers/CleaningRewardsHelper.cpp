#include "Ui/Helpers/CleaningRewardsHelper.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

void CleaningRewardsHelper::GetCleaningRewardIconAndCount(const Definitions::DefinitionsHolder& defs,
                                                          const Game::CleaningData& data, int pointIndex,
                                                          std::string& icon, std::string& count) {
    using Tools::ScientificNotation;
    auto it = data.CleaningPoints.find(pointIndex);
    const Game::IRewardData* reward = it == data.CleaningPoints.end() ? nullptr : it->second.RewardData.get();
    if (auto* booster = dynamic_cast<const Game::BoosterRewardData*>(reward)) {
        icon = defs.GetBooster(booster->BoosterId).Icon;
        count = std::to_string(booster->Count);
    } else if (auto* currency = dynamic_cast<const Game::CurrencyRewardData*>(reward)) {
        icon = defs.GetCurrency(currency->CurrencyId).Icon;
        count = ScientificNotation::ShowPossession(currency->Amount);
    } else if (auto* box = dynamic_cast<const Game::LootBoxRewardData*>(reward)) {
        icon = defs.LootBoxes->LootBoxViews.Get(defs.GetLootBox(box->LootBoxId).LootBoxViewId).Icon;
        count = std::to_string(box->Count);
    } else if (auto* cards = dynamic_cast<const Game::ManagerCardRewardData*>(reward)) {
        icon = defs.GetManager(cards->ManagerId).Icon;
        count = std::to_string(cards->CardsCount);
    } else if (auto* resource = dynamic_cast<const Game::ProductionResourceRewardData*>(reward)) {
        icon = UiHelper::GetIconSpriteNameForResource(defs, resource->ResourceId);
        count = ScientificNotation::ShowResourcePossession(resource->Amount);
    } else {
        throw platform::ArgumentException("Unknown cleaning point reward type " +
                                          (reward ? platform::QualifiedTypeNameOf(*reward) : std::string("null")));
    }
}

} // namespace Ui
