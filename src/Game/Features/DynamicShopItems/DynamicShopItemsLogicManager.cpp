/*
 * Fills shop slots with weighted random rewards, refreshes them when the saved time is reached,
 * and sells them for hard currency or a rewarded ad. After the unlock, the Refresh coroutine calls
 * TryRefreshItems on each step, which moves the next refresh time, rebuilds the slots through
 * MakeReward and saves. PurchaseItem takes either path and ends in Grant, which applies the
 * reward, marks the slot and saves. An ad can outlast a refresh, so purchases carry the reward
 * object itself and Grant compares it with what the slot holds by then.
 */
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"

#include <algorithm>
#include <utility>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/Craft/CraftDef.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Helpers/RandomLinq.h"

namespace Game {

using Definitions::Shop::DynamicShopItems::DynamicShopItemDef;
using Definitions::Shop::DynamicShopItems::DynamicShopItemType;

namespace {

// A uniform pick among the last three of the list (which is not empty).
std::string OneOfLastThree(const std::vector<std::string>& list) {
    // With five entries this starts at index 2 and keeps 2, 3 and 4; with two entries it starts at
    // 0 and keeps both. Testing the size first avoids wrapping the unsigned subtraction.
    const size_t from = list.size() > 3 ? list.size() - 3 : 0;
    std::vector<std::string> lastThree(list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
    return Helpers::RandomLinq::GetRandomElement(lastThree);
}

} // namespace

void DynamicShopItemsLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // Cleared before the trigger is handed over, so that this line cannot undo an unlock.
    _featureUnlocked = false;
    const auto& shop = _gameContext->Defs->Shop;
    if (!shop || !shop->DynamicShopItems.UnlockEvent) {
        _logger.Warning("No unlock trigger: the dynamic shop items stay locked");
        return;
    }
    _gameEventsAggregator->RunProcessor(*shop->DynamicShopItems.UnlockEvent, [this] { UnlockFeature(); });
}

void DynamicShopItemsLogicManager::Uninit() {
    if (_gameEventsAggregator) _gameEventsAggregator->Uninit();
    if (_processAggregator) _processAggregator->Uninit();
    // The ad callbacks capture this manager, so the token passed along with them is given up when
    // the level ends.
    _alive.reset();
}

DynamicShopItemsData& DynamicShopItemsLogicManager::Data() const { return _gameContext->GameData->ShopItemsData; }

const Definitions::Shop::DynamicShopItems::DynamicShopItemsDef& DynamicShopItemsLogicManager::Def() const {
    if (!_gameContext->Defs->Shop) throw platform::NullReferenceException("Shop");
    return _gameContext->Defs->Shop->DynamicShopItems;
}

std::int64_t DynamicShopItemsLogicManager::Now() const { return _gameContext->TimeManager->TimestampMs(); }

void DynamicShopItemsLogicManager::UnlockFeature() {
    _featureUnlocked = true;
    _processAggregator->RegisterCoroutine(Refresh(), Core::Client::CoroutineOrder::Default);
}

// Has no end of its own; it runs until the process aggregator is shut down in Uninit. Most steps
// cost one time comparison, since TryRefreshItems returns early until the refresh is due.
Core::Client::Routine DynamicShopItemsLogicManager::Refresh() {
    for (;;) {
        TryRefreshItems();
        co_yield nullptr;
    }
}

void DynamicShopItemsLogicManager::TryRefreshItems() {
    const std::int64_t now = Now();
    // A reference into the profile: assigning it below changes the saved value, and the save in
    // RegenerateSlots then stores the new time together with the new slots.
    std::int64_t& next = Data().NextGenerationTimestampMs;
    if (now < next) return;
    const float refreshSeconds = Def().RefreshTimeSeconds;
    const std::int64_t period = static_cast<std::int64_t>(refreshSeconds) * 1000;
    // The first generation starts the grid from now. The minimum of 1 ms keeps the next time ahead
    // of now even for a zero or negative period.
    if (next == 0 || period <= 0) {
        // A period under a second has no grid to keep (and nothing to divide by).
        next = now + std::max<std::int64_t>(1, static_cast<std::int64_t>(refreshSeconds * 1000.0f));
    } else {
        // Skips the missed periods in one go and keeps the grid. With a refresh of 3600 s and now
        // 9,000,000 ms past the due time, 2 whole periods were missed, so the time moves on by 3
        // periods, 10,800,000 ms, and lands 1,800,000 ms ahead of now.
        const std::int64_t periodsMissed = (now - next) / period;
        next += static_cast<std::int64_t>(refreshSeconds * static_cast<float>(periodsMissed + 1) * 1000.0f);
    }
    RegenerateSlots();
    OnSlotsRefreshed.Invoke();
}

// Slots are appended in definition order, so a slot's index is the same in the saved list and in
// the definitions; PurchaseItem relies on this to look up ForAds.
void DynamicShopItemsLogicManager::RegenerateSlots() {
    auto& slots = Data().Slots;
    slots.clear();
    for (const auto& slotDef : Def().Slots) {
        const DynamicShopItemDef item =
            Helpers::RandomLinq::GetRandomElementByWeight(slotDef.ShopItems, [](const DynamicShopItemDef& i) { return i.Weight; });
        slots.push_back(DynamicShopSlotData{MakeReward(item), false});
    }
    _saveTriggerManager->SaveData();
}

// Turns a drawn item into a concrete reward. The choice of manager or resource and the amount are
// fixed here, so later changes in income or recipes do not alter a slot until the next refresh.
std::shared_ptr<IRewardData> DynamicShopItemsLogicManager::MakeReward(const DynamicShopItemDef& item) const {
    using Definitions::Enums::Tier;
    const auto& defs = *_gameContext->Defs;
    auto manager = [&](Tier tier) {
        std::vector<std::string> ids;
        if (defs.Managers)
            for (const auto& [id, def] : defs.Managers->Managers)
                if (def.Tier == tier) ids.push_back(id);
        // Without a manager of the tier the slot stays empty and is not sold.
        if (ids.empty()) _logger.Error("No manager of tier {tier} for a dynamic shop slot", static_cast<int>(tier));
        return std::make_shared<ManagerCardRewardData>(ids.empty() ? std::string() : Helpers::RandomLinq::GetRandomElement(ids), 1);
    };
    switch (item.ItemType) {
    case DynamicShopItemType::ManagerRare: return manager(Tier::Rare);
    case DynamicShopItemType::ManagerEpic: return manager(Tier::Epic);
    case DynamicShopItemType::ManagerLegendary: return manager(Tier::Legendary);
    case DynamicShopItemType::ResourceMaterial:
        return std::make_shared<ProductionResourceRewardData>(
            PickCraftedResource(Definitions::Craft::CraftUnitsConstants::CraftUnitMaterials), item.Amount);
    case DynamicShopItemType::ResourceProduct:
        return std::make_shared<ProductionResourceRewardData>(
            PickCraftedResource(Definitions::Craft::CraftUnitsConstants::CraftUnitProducts), item.Amount);
    // With an income of 4 per second and an Amount of 30, the slot holds 4 * 30 * 60 = 7200 units.
    case DynamicShopItemType::ResourceRaw: {
        const std::string resource = PickRawResource();
        // Minutes of the current income of that resource, valued now.
        return std::make_shared<ProductionResourceRewardData>(
            resource, _miningPointsLogicManager->GetResourceIncomePerSecond(resource) * item.Amount * 60);
    }
    }
    // Reached only by an item type that has no case above; a new type needs its own case.
    throw platform::ArgumentOutOfRangeException("ItemType");
}

// Draws from the last three unlocked recipes of the craft unit. A player without saved unlocks
// gets the unit's first defined recipe, and a unit without recipes throws.
std::string DynamicShopItemsLogicManager::PickCraftedResource(const char* craftUnitId) const {
    const auto& craft = _gameContext->GameData->Craft.CraftUnits;
    const auto saved = craft.find(craftUnitId);
    if (saved != craft.end() && !saved->second.UnlockedRecipes.empty()) return OneOfLastThree(saved->second.UnlockedRecipes);
    const auto& recipes = _gameContext->Defs->GetCraftUnit(craftUnitId).Recipes;
    if (recipes.empty()) throw platform::InvalidOperationException(std::string("Craft unit ") + craftUnitId + " has no recipes");
    return recipes.front();
}

// Draws from the last three resources now being mined. When there are none, it falls back to the
// first resource of the first defined mining point, and throws if that does not exist either.
std::string DynamicShopItemsLogicManager::PickRawResource() const {
    const auto current = _miningPointsLogicManager->GetCurrentMiningResources();
    if (!current.empty()) return OneOfLastThree(current);
    const auto& points = _gameContext->Defs->MiningPoints;
    if (!points || points->MiningPoints.size() == 0 || points->MiningPoints.begin()->second.ProductionResources.empty())
        throw platform::InvalidOperationException("No mining point resource for a dynamic shop slot");
    return points->MiningPoints.begin()->second.ProductionResources.front().ResourceId;
}

// Both lists are checked because they can differ in length: the saved one is empty before the
// first generation and follows the definitions only from the next refresh.
void DynamicShopItemsLogicManager::CheckSlotIndex(int slotIndex) const {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= Def().Slots.size() ||
        static_cast<size_t>(slotIndex) >= Data().Slots.size())
        throw platform::ArgumentOutOfRangeException("index");
}

bool DynamicShopItemsLogicManager::CheckIsSlotItemPurchased(int slotIndex) const {
    CheckSlotIndex(slotIndex);
    return Data().Slots[static_cast<size_t>(slotIndex)].Purchased;
}

// The reference points into the saved slot list, which RegenerateSlots clears, so copy the pointer
// if it must outlive a refresh.
const std::shared_ptr<IRewardData>& DynamicShopItemsLogicManager::GetRewardInSlot(int slotIndex) const {
    CheckSlotIndex(slotIndex);
    return Data().Slots[static_cast<size_t>(slotIndex)].Reward;
}

double DynamicShopItemsLogicManager::GetSlotItemPriceHard(int slotIndex) const {
    return RewardsHelper::GetRewardPriceHard(*_gameContext->Defs, GetRewardInSlot(slotIndex).get());
}

Helpers::DateTime DynamicShopItemsLogicManager::GetNextRechargeDateTime() const {
    // Before the first generation the stored value is 0, which stands for the Unix epoch and not
    // for a real refresh time.
    return Helpers::DateTimeExtensions::FromUnixMilliseconds(Data().NextGenerationTimestampMs);
}

bool DynamicShopItemsLogicManager::PurchaseItem(int slotIndex) {
    CheckSlotIndex(slotIndex);
    const auto& slot = Data().Slots[static_cast<size_t>(slotIndex)];
    // A slot whose ad is still playing stays blocked even if a refresh puts a new item in it
    // meanwhile.
    if (!_featureUnlocked || slot.Purchased || _adShowing.count(slotIndex)) return false;
    // A slot can hold a card reward with an empty manager id, made when no manager of the tier was
    // defined. This is caught before pricing, so nothing is charged and no ad is shown for it.
    const auto* cards = slot.Reward ? Helpers::As<ManagerCardRewardData>(std::as_const(*slot.Reward).Kind()) : nullptr;
    if (!slot.Reward || (cards && cards->ManagerId.empty())) {
        _logger.Warning("Dynamic shop slot {slotIndex} holds nothing to sell", slotIndex);
        return false;
    }
    if (!Def().Slots[static_cast<size_t>(slotIndex)].ForAds) {
        const double price = GetSlotItemPriceHard(slotIndex);
        if (!_currencyLogicManager->HaveEnough(Currencies::Hard, price)) return false;
        _currencyLogicManager->Spend(Currencies::Hard, price, Placement, Placement);
        Grant(slotIndex, slot.Reward);
        return true;
    }
    // The reward shown is the one granted, even if the slots refresh while the ad plays.
    std::shared_ptr<IRewardData> reward = slot.Reward;
    // Marked before the ad is requested, so a callback that runs inside Show finds the mark and
    // can remove it. Marking afterwards could leave the slot blocked.
    _adShowing.insert(slotIndex);
    const bool shown = RewardedAd::Show(
        Placement, _alive,
        [this, slotIndex, reward] {
            _adShowing.erase(slotIndex);
            Grant(slotIndex, reward);
        },
        [this, slotIndex] { _adShowing.erase(slotIndex); });
    // No ad was shown, so the slot is released for another try.
    if (!shown) _adShowing.erase(slotIndex);
    return shown;
}

void DynamicShopItemsLogicManager::Grant(int slotIndex, const std::shared_ptr<IRewardData>& reward) {
    _rewardsLogicManager->ApplyReward(reward, Placement);
    auto& slots = Data().Slots;
    const auto index = static_cast<size_t>(slotIndex);
    // Compares pointers, not contents. If the slots were refreshed during the ad, the player still
    // gets the old reward, while the new item stays for sale and no purchase event is raised. The
    // caller's pointer keeps the old reward alive, so a new one cannot share its address.
    const bool sameSlot = index < slots.size() && slots[index].Reward == reward;
    if (sameSlot) slots[index].Purchased = true;
    _saveTriggerManager->SaveData();
    if (sameSlot) OnItemPurchased.Invoke(slotIndex);
}

} // namespace Game
