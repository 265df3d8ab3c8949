/*
 * Converts rewards between their three forms and prices them in hard currency. A definition can
 * become an info object or a saved reward, and a saved reward can become an info object, which is
 * the form the pricing works on. Each method visits the concrete kind with one handler per type or
 * group of types. A null reward, or a kind without a result, raises NotImplementedException.
 */
#include "Game/Features/Rewards/RewardsHelper.h"

#include "Base/Exceptions.h"

namespace Game {

namespace R = Definitions::Rewards;

namespace {

// The record kinds that are granted where they are defined and never kept or valued.
template <class T>
concept UngivenKind = Helpers::OneOf<T, R::CleaningBotsRewardDef, R::SoftNetWorthPercentageRewardDef,
                                     R::IncreasedOfflineIncomeRewardDef, R::MiningPointsStatsBonusRewardDef,
                                     R::CraftUnitsProductionBonusRewardDef>;

} // namespace

// Copies the id and amount into a new object, so the result does not depend on the definition
// afterwards. The kinds grouped in UngivenKind throw.
std::shared_ptr<IRewardInfo> RewardsHelper::ConvertToRewardInfo(const R::IRewardDef* reward) {
    if (!reward) throw platform::NotImplementedException("reward");
    using Info = std::shared_ptr<IRewardInfo>;
    // A loot-box definition always yields one box; the other counts come from the definition.
    return Helpers::Visit(
        reward->Kind(), [](const R::LootBoxRewardDef& box) -> Info { return std::make_shared<LootBoxRewardInfo>(box.LootBoxId, 1); },
        [](const R::CurrencyRewardDef& currency) -> Info {
            return std::make_shared<CurrencyRewardInfo>(currency.Reward.CurrencyId, currency.Reward.Amount);
        },
        [](const R::ProductionResourcesRewardDef& resource) -> Info {
            return std::make_shared<ProductionResourceRewardInfo>(resource.Reward.ResourceId, resource.Reward.Amount);
        },
        [](const R::BoosterRewardDef& booster) -> Info {
            return std::make_shared<BoosterRewardInfo>(booster.BoosterId, booster.Count);
        },
        [](const R::ManagerCardRewardDef& cards) -> Info {
            return std::make_shared<ManagerCardRewardInfo>(cards.ManagerId, cards.Count);
        },
        [](const R::NoAdsRewardDef&) -> Info { return std::make_shared<NoAdsRewardInfo>(); },
        [](const UngivenKind auto&) -> Info { throw platform::NotImplementedException("reward"); });
}

// Restores the saved count for loot boxes as well, so a stored 3 stays 3 where a definition would
// give 1. No handler throws here, since all five saved kinds have an info class.
std::shared_ptr<IRewardInfo> RewardsHelper::ConvertToRewardInfo(const IRewardData* rewardData) {
    if (!rewardData) throw platform::NotImplementedException("reward");
    using Info = std::shared_ptr<IRewardInfo>;
    return Helpers::Visit(
        rewardData->Kind(),
        [](const LootBoxRewardData& box) -> Info { return std::make_shared<LootBoxRewardInfo>(box.LootBoxId, box.Count); },
        [](const CurrencyRewardData& currency) -> Info {
            return std::make_shared<CurrencyRewardInfo>(currency.CurrencyId, currency.Amount);
        },
        [](const ProductionResourceRewardData& resource) -> Info {
            return std::make_shared<ProductionResourceRewardInfo>(resource.ResourceId, resource.Amount);
        },
        [](const BoosterRewardData& booster) -> Info {
            return std::make_shared<BoosterRewardInfo>(booster.BoosterId, booster.Count);
        },
        [](const ManagerCardRewardData& cards) -> Info {
            return std::make_shared<ManagerCardRewardInfo>(cards.ManagerId, cards.CardsCount);
        });
}

// Accepts one kind fewer than the conversion to IRewardInfo: a no-ads definition throws here, so
// callers must not try to store one.
std::shared_ptr<IRewardData> RewardsHelper::ConvertToRewardData(const R::IRewardDef* reward) {
    if (!reward) throw platform::NotImplementedException("reward");
    using Data = std::shared_ptr<IRewardData>;
    // Stores the count of 1 explicitly, which the conversion back to IRewardInfo then reads.
    return Helpers::Visit(
        reward->Kind(), [](const R::LootBoxRewardDef& box) -> Data { return std::make_shared<LootBoxRewardData>(box.LootBoxId, 1); },
        [](const R::CurrencyRewardDef& currency) -> Data {
            return std::make_shared<CurrencyRewardData>(currency.Reward.CurrencyId, currency.Reward.Amount);
        },
        [](const R::ProductionResourcesRewardDef& resource) -> Data {
            return std::make_shared<ProductionResourceRewardData>(resource.Reward.ResourceId, resource.Reward.Amount);
        },
        [](const R::BoosterRewardDef& booster) -> Data {
            return std::make_shared<BoosterRewardData>(booster.BoosterId, booster.Count);
        },
        [](const R::ManagerCardRewardDef& cards) -> Data {
            return std::make_shared<ManagerCardRewardData>(cards.ManagerId, cards.Count);
        },
        // A saved reward has no form for these.
        [](const Helpers::OneOf<R::NoAdsRewardDef> auto&) -> Data { throw platform::NotImplementedException("reward"); },
        [](const UngivenKind auto&) -> Data { throw platform::NotImplementedException("reward"); });
}

// The price is the unit price times the quantity: a booster priced at 20 with a count of 3 gives
// 60. Nothing is rounded here, so fractional amounts can give fractional prices.
double RewardsHelper::GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardInfo* reward) {
    if (!reward) throw platform::NotImplementedException("rewardInfo");
    return Helpers::Visit(
        reward->Kind(),
        [&](const BoosterRewardInfo& booster) { return defs.GetBooster(booster.BoosterId()).Price.Amount * booster.Count(); },
        [&](const CurrencyRewardInfo& currency) { return defs.GetCurrency(currency.CurrencyId()).CostHard * currency.Amount(); },
        [&](const ManagerCardRewardInfo& cards) {
            // Cards have no price of their own; the manager's tier selects the price of one card.
            const auto tier = defs.GetManager(cards.ManagerId()).Tier;
            // Checked before the dereference below, so missing manager definitions raise an
            // exception instead of undefined behaviour.
            if (!defs.Managers) throw platform::NullReferenceException("Managers");
            // At 5 per card, 4 cards give 20; the cast matches the double returned by the method.
            return static_cast<double>(defs.Managers->OneCardPriceHard.Get(tier) * cards.CardsCount());
        },
        [&](const ProductionResourceRewardInfo& resource) {
            return defs.GetResource(resource.ResourceId()).PriceHard * resource.Amount();
        },
        // Neither is sold for hard currency.
        [](const Helpers::OneOf<LootBoxRewardInfo, NoAdsRewardInfo> auto&) -> double {
            // The handler states its double return type because a body that only throws would be
            // deduced as void.
            throw platform::NotImplementedException("rewardInfo");
        });
}

// The temporary info object lives until the full expression ends, so the raw pointer stays valid
// during the call. A saved loot box converts without error but then throws in the pricing, and
// null already throws in the conversion.
double RewardsHelper::GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardData* reward) {
    return GetRewardPriceHard(defs, ConvertToRewardInfo(reward).get());
}

} // namespace Game
