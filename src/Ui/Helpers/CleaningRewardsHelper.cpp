/*
 * Turns the reward saved with one cleaning point into an icon name and a count text, both handed
 * back through output parameters. The reward's kind picks the branch: the icon comes from the
 * definition record its id points to, the text from the saved amount. No state is kept between
 * calls.
 */
#include "Ui/Helpers/CleaningRewardsHelper.h"

#include "Base/Exceptions.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

void CleaningRewardsHelper::GetCleaningRewardIconAndCount(const Definitions::DefinitionsHolder& defs,
                                                          const Game::CleaningData& data, int pointIndex,
                                                          std::string& icon, std::string& count) {
    using Tools::ScientificNotation;
    auto it = data.CleaningPoints.find(pointIndex);
    // An index missing from the map and a point stored without a reward both become null here, so
    // one check covers both and throws before icon or count is touched.
    const Game::IRewardData* reward = it == data.CleaningPoints.end() ? nullptr : it->second.RewardData.get();
    if (!reward) throw platform::ArgumentException("Unknown cleaning point reward type null");
    Helpers::Visit(
        reward->Kind(),
        [&](const Game::BoosterRewardData& booster) {
            icon = defs.GetBooster(booster.BoosterId).Icon;
            count = std::to_string(booster.Count);
        },
        [&](const Game::CurrencyRewardData& currency) {
            icon = defs.GetCurrency(currency.CurrencyId).Icon;
            count = ScientificNotation::ShowPossession(currency.Amount);
        },
        [&](const Game::LootBoxRewardData& box) {
            // The sprite name is two lookups away: box id to box record, then that record's view
            // id to the view.
            icon = defs.LootBoxes->LootBoxViews.Get(defs.GetLootBox(box.LootBoxId).LootBoxViewId).Icon;
            count = std::to_string(box.Count);
        },
        [&](const Game::ManagerCardRewardData& cards) {
            icon = defs.GetManager(cards.ManagerId).Icon;
            count = std::to_string(cards.CardsCount);
        },
        [&](const Game::ProductionResourceRewardData& resource) {
            icon = UiHelper::GetIconSpriteNameForResource(defs, resource.ResourceId);
            count = ScientificNotation::ShowResourcePossession(resource.Amount);
        });
}

} // namespace Ui
