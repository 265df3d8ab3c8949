/*
 * Rolls what a cleaning point pays and scales a reward that is already stored. A roll first draws
 * a group by weight and then builds a reward from that group, drawing again by weight where the
 * group lists several candidates. Resource rewards are sized from the current mining income or
 * craft speed, so the roll reads live game state but writes none. Multiplying changes the point's
 * own record and leaves saving to the caller.
 */
#include "Game/Features/CleaningRewards/CleaningRewardsLogic.h"

#include <cmath>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/Craft/CraftDef.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Helpers/RandomLinq.h"

namespace Game {

namespace C = Definitions::Cleaning;
using Definitions::Resources::ProductionResourceType;

CleaningRewardsLogic::CleaningRewardsLogic() { AppSystems::DependencyScope::Inject(*this); }

// Draws groups without putting them back: a group that yields nothing is removed and the draw is
// repeated among the rest with their own weights. With weights 3 and 1, an empty first group
// leaves the second as the only candidate. Each pass returns or shortens the list, so the loop
// ends.
std::shared_ptr<IRewardData> CleaningRewardsLogic::GetRandomCleaningReward(platform::IRandom& random) const {
    const auto& defs = _gameContext->Defs->CleaningPoints;
    if (!defs) return nullptr;
    std::vector<const Group*> groups;
    // Null entries are left out because the weight function below reads through the pointer.
    for (const auto& group : defs->Rewards)
        if (group) groups.push_back(group.get());
    while (!groups.empty()) {
        const Group* group = Helpers::RandomLinq::GetRandomElementByWeight(
            groups, [](const Group* g) { return g->Weight; }, random);
        if (!group) return nullptr;
        if (auto reward = RewardOfGroup(*group, random)) return reward;
        std::erase(groups, group);
    }
    return nullptr;
}

std::shared_ptr<IRewardData> CleaningRewardsLogic::RewardOfGroup(const Group& group, platform::IRandom& random) const {
    using Reward = std::shared_ptr<IRewardData>;
    // One branch per kind of group. Only the booster and resource branches can give null, when
    // their inner draw picks nothing; the caller then tries another group.
    return Helpers::Visit(
        group.Kind(),
        [&](const C::BoosterCleaningRewardGroupDef& boosters) -> Reward {
            std::vector<const C::BoosterCleaningRewardDef*> list;
            for (const auto& r : boosters.Reward) list.push_back(&r);
            const auto* pick = Helpers::RandomLinq::GetRandomElementByWeight(
                list, [](const C::BoosterCleaningRewardDef* r) { return r->Weight; }, random);
            return pick ? std::make_shared<BoosterRewardData>(pick->Booster, 1) : nullptr;
        },
        [&](const C::HardCurrencyCleaningRewardGroupDef& hard) -> Reward {
            // The amount is drawn once, here, and stored in the record, so the player is later
            // paid exactly what was rolled.
            return std::make_shared<CurrencyRewardData>(
                Currencies::Hard, static_cast<double>(random.Range(hard.Reward.AmountMin, hard.Reward.AmountMax)));
        },
        [&](const C::ManagerCurrencyCleaningRewardGroupDef& cards) -> Reward {
            return std::make_shared<CurrencyRewardData>(
                Currencies::ManagerUpgrade, static_cast<double>(random.Range(cards.Reward.AmountMin, cards.Reward.AmountMax)));
        },
        [&](const C::LootBoxCleaningRewardGroupDef& box) -> Reward {
            return std::make_shared<LootBoxRewardData>(box.Reward.LootBoxId, 1);
        },
        [&](const C::ResourceCleaningRewardGroupDef& resources) -> Reward {
            // Only what is worth more than one unit now and is already held.
            std::vector<const C::ResourceCleaningRewardDef*> list;
            for (const auto& r : resources.Reward) list.push_back(&r);
            const auto* pick = Helpers::RandomLinq::GetRandomElementByWeight(
                list,
                [this](const C::ResourceCleaningRewardDef* r) {
                    // An unsuitable resource gets weight 0 instead of being filtered out, so the
                    // weighted draw passes over it. Both conditions are needed: a good income does
                    // not help a resource the player holds none of.
                    return GetAmountByTime(r->ResourceId, r->Time) > 1 && _productionResources->GetValue(r->ResourceId) > 0
                               ? r->Weight
                               : 0;
                },
                random);
            // The amount comes from the same calculation as the test above, so the stored reward
            // is worth more than one unit.
            return pick ? std::make_shared<ProductionResourceRewardData>(pick->ResourceId,
                                                                        GetAmountByTime(pick->ResourceId, pick->Time))
                        : nullptr;
        },
        [&](const C::SoftBoosterCleaningRewardGroupDef& soft) -> Reward {
            return std::make_shared<CurrencyRewardData>(Currencies::Soft,
                                                        _rewards->GetSoftNetWorthAmount(soft.Reward.NetWorthPercentage));
        });
}

// Minutes become seconds, then units. A raw resource mined at 2 per second for 5 minutes gives
// 600; a material with a 10 second recipe at speed 2 gives 2 / 10 * 300 = 60. The result may be
// fractional and is not rounded here.
double CleaningRewardsLogic::GetAmountByTime(const std::string& resourceId, double minutes) const {
    const auto& resource = _gameContext->Defs->Resources->Resources.Get(resourceId);
    const char* unitId = nullptr;
    switch (resource.ResourceType) {
    case ProductionResourceType::Raw: return _miningPoints->GetResourceIncomePerSecond(resourceId) * minutes * 60;
    case ProductionResourceType::Material: unitId = Definitions::Craft::CraftUnitsConstants::CraftUnitMaterials; break;
    case ProductionResourceType::Product: unitId = Definitions::Craft::CraftUnitsConstants::CraftUnitProducts; break;
    default:
        throw platform::ArgumentOutOfRangeException("unknown resource type " +
                                                    std::to_string(static_cast<int>(resource.ResourceType)) +
                                                    " for resource id " + resourceId);
    }
    // Raises an exception when a material or product has no recipe in the definitions; null comes
    // back only for an empty id.
    const auto* recipe = CraftHelper::GetRecipeDef(*_gameContext->Defs, resourceId);
    const CraftUnitLogic* unit = _craft->GetCraftUnit(unitId);
    // A unit the design data lacks, or a recipe without time, makes nothing.
    if (!recipe || !unit || !(recipe->CraftTimeSeconds > 0)) return 0;
    return static_cast<double>(unit->GetCachedSpeedMultiplier() / recipe->CraftTimeSeconds) * minutes * 60;
}

// Changes the stored record in place and keeps no note of having done so: 3 boosters times 2
// become 6, and a second call makes them 12. The caller must therefore make sure it runs once per
// watched ad.
void CleaningRewardsLogic::MultiplyCleaningReward(int multiplier, CleaningPointData& point) const {
    IRewardData* reward = point.RewardData.get();
    // Checked before the visit, which reads the kind through this pointer.
    if (!reward) throw platform::ArgumentOutOfRangeException("no rewards of type null");
    Helpers::Visit(
        reward->Kind(), [&](BoosterRewardData& booster) { booster.Count *= multiplier; },
        [&](LootBoxRewardData& box) { box.Count *= multiplier; },
        [&](ManagerCardRewardData& cards) { cards.CardsCount *= multiplier; },
        [&](CurrencyRewardData& currency) { currency.Amount *= multiplier; },
        [&](ProductionResourceRewardData& resource) { resource.Amount *= multiplier; });
}

} // namespace Game
