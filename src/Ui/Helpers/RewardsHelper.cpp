/*
 * Supplies the label, amount text and icon of a reward in three input forms: a decided result, a
 * definition and a saved record. The overloads taking a result hold the branching by kind; the
 * other two forms are converted to a temporary result and forwarded, so the three forms share the
 * same rules. Offer functions pick the offer's first reward and then take the definition route.
 * The double-production label stands apart: it branches on the definition directly, without
 * conversion.
 */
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
// Common exit for a null reward and for a kind without a picture. Being noreturn, it can guard the
// dereference that follows each null check.
[[noreturn]] void NotShown() { throw platform::NotImplementedException("rewardInfo"); }
} // namespace

// The label is a name for boosters and loot boxes but a quantity for currencies, resources and
// cards. Five cards read "+5" here and plain "5" in the amount label.
std::string RewardsHelper::GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                                     const Game::IRewardInfo* reward) {
    if (!reward) NotShown();
    return Helpers::Visit(
        reward->Kind(),
        [&](const Game::BoosterRewardInfo& booster) {
            return localization.GetLabel(LabelsHelper::GetBoosterNameKey(booster.BoosterId()));
        },
        [](const Game::CurrencyRewardInfo& currency) { return ScientificNotation::ShowPossession(currency.Amount()); },
        [&](const Game::LootBoxRewardInfo& box) {
            // The returned record is not used. The lookup is there for its failure: an id unknown
            // to the definitions raises here instead of being turned into a label key with no text
            // behind it.
            defs.GetLootBox(box.LootBoxId());
            return localization.GetLabel(LabelsHelper::GetLootBoxNameKey(box.LootBoxId()));
        },
        [](const Game::ManagerCardRewardInfo& cards) { return "+" + std::to_string(cards.CardsCount()); },
        [](const Game::ProductionResourceRewardInfo& resource) {
            return ScientificNotation::ShowResourcePossession(resource.Amount());
        },
        [](const Game::NoAdsRewardInfo&) { return std::string("TODO"); });
}

// The definitions and localisation are unnamed because no branch needs them; they keep the
// signature parallel to GetDefaultRewardLabel. A loot box result always counts as "1", and No Ads
// has an empty amount.
std::string RewardsHelper::GetDefaultRewardAmountLabel(const Defs&, const Localization&,
                                                           const Game::IRewardInfo* reward) {
    if (!reward) NotShown();
    return Helpers::Visit(
        reward->Kind(), [](const Game::BoosterRewardInfo& booster) { return std::to_string(booster.Count()); },
        [](const Game::CurrencyRewardInfo& currency) { return ScientificNotation::ShowPossession(currency.Amount()); },
        [](const Game::LootBoxRewardInfo&) { return std::string("1"); },
        [](const Game::ManagerCardRewardInfo& cards) { return std::to_string(cards.CardsCount()); },
        [](const Game::ProductionResourceRewardInfo& resource) {
            return ScientificNotation::ShowResourcePossession(resource.Amount());
        },
        [](const Game::NoAdsRewardInfo&) { return std::string(); });
}

// Currencies use IconReward, a separate field from the Icon that the cleaning reward helper shows.
// The lambdas return their strings by value, so the result does not depend on the lifetime of the
// reward.
std::string RewardsHelper::GetDefaultRewardIconResource(const Defs& defs, const Game::IRewardInfo* reward) {
    if (!reward) NotShown();
    return Helpers::Visit(
        reward->Kind(), [&](const Game::BoosterRewardInfo& booster) { return defs.GetBooster(booster.BoosterId()).Icon; },
        [&](const Game::CurrencyRewardInfo& currency) { return defs.GetCurrency(currency.CurrencyId()).IconReward; },
        [&](const Game::LootBoxRewardInfo& box) {
            // A box names its view by id, and the sprite belongs to the view, so an unknown box id
            // and an unknown view id are separate ways for this to fail.
            return defs.LootBoxes->LootBoxViews.Get(defs.GetLootBox(box.LootBoxId()).LootBoxViewId).Icon;
        },
        [&](const Game::ManagerCardRewardInfo& cards) { return defs.GetManager(cards.ManagerId()).Icon; },
        [&](const Game::ProductionResourceRewardInfo& resource) {
            return UiHelper::GetIconSpriteNameForResource(defs, resource.ResourceId());
        },
        // No Ads has no icon of its own.
        [](const Game::NoAdsRewardInfo&) -> std::string { NotShown(); });
}

std::string RewardsHelper::GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                                     const R::IRewardDef* reward) {
    // The converted result is a temporary that lives until the end of this full expression, long
    // enough for the nested call; storing the raw pointer for later use would leave it dangling.
    // The Game:: qualifier is required, since RewardsHelper alone would mean this class. The same
    // pattern serves the five forwarding overloads below.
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

// Returns a pointer that the offer record keeps owning, so the caller must not delete it or hold
// it longer than the definitions.
const R::IRewardDef* RewardsHelper::FirstOfferReward(const Defs& defs, const std::string& offerId) {
    const auto& rewards = defs.GetOffer(offerId).Rewards;
    // Calling front() on an empty container is undefined, so an offer without rewards is turned
    // into an exception first.
    if (rewards.empty())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return rewards.front().get();
}

// An offer with several rewards is represented by the first one alone, so the order of rewards in
// the definition decides the label and, below, the icon.
std::string RewardsHelper::GetDefaultOfferRewardLabel(const Defs& defs, const Localization& localization,
                                                          const std::string& offerId) {
    return GetDefaultRewardLabel(defs, localization, FirstOfferReward(defs, offerId));
}
std::string RewardsHelper::GetDefaultOfferRewardIconResource(const Defs& defs, const std::string& offerId) {
    return GetDefaultRewardIconResource(defs, FirstOfferReward(defs, offerId));
}

// Three cards give "X3", while a currency shows its shortened amount. The kinds listed together
// return an empty string, which differs from the null and cleaning-bots cases: those throw.
std::string RewardsHelper::GetDoubleProductionRewardLabel(const R::IRewardDef* reward) {
    if (!reward) throw platform::NotImplementedException("Daily reward label is not implemented for null");
    return Helpers::Visit(
        reward->Kind(), [](const R::CurrencyRewardDef& currency) { return ScientificNotation::ShowPossession(currency.Reward.Amount); },
        [](const R::ManagerCardRewardDef& cards) { return Helpers::Format("X{0}", cards.Count); },
        [](const Helpers::OneOf<R::BoosterRewardDef, R::CraftUnitsProductionBonusRewardDef, R::MiningPointsStatsBonusRewardDef,
                                R::NoAdsRewardDef, R::ProductionResourcesRewardDef, R::IncreasedOfflineIncomeRewardDef,
                                R::LootBoxRewardDef, R::SoftNetWorthPercentageRewardDef> auto&) { return std::string(); },
        [](const R::CleaningBotsRewardDef& bots) -> std::string {
            // The body only throws, so the lambda spells out its std::string return type;
            // otherwise it would be deduced as void and not match the other branches.
            throw platform::NotImplementedException(
                Helpers::Format("Daily reward label is not implemented for {0}", platform::QualifiedTypeNameOf(bots)));
        });
}

} // namespace Ui
