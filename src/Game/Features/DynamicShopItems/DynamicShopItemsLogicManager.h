#pragma once
// The rotating shop slots: once unlocked by a game-event trigger, every slot is filled
// with a random item (manager cards or production resources) and all are refreshed on
// a fixed grid of periods started by the first generation, however long the game was
// closed. Each slot sells once per refresh: for "Hard" at its reward's value, or for a
// rewarded ad shown here, which grants only from the ad's reward.
#include <cstdint>
#include <memory>
#include <set>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Shop/ShopDef.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DynamicShopItems/Data/DynamicShopItemsData.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Helpers/TimeHelper.h"
#include "Log/Log.h"

namespace Game {

class DynamicShopItemsLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* Placement = "dynamic_shop_item";

    void Init() override;
    void PostInit() override {}
    void Uninit() override;

    bool FeatureUnlocked() const { return _featureUnlocked; }
    DynamicShopItemsData& Data() const;
    const Definitions::Shop::DynamicShopItems::DynamicShopItemsDef& Def() const;

    // Slot indexes outside the definitions' or the saved slots raise ArgumentOutOfRangeException.
    bool CheckIsSlotItemPurchased(int slotIndex) const;
    const std::shared_ptr<IRewardData>& GetRewardInSlot(int slotIndex) const;
    double GetSlotItemPriceHard(int slotIndex) const;
    Helpers::DateTime GetNextRechargeDateTime() const;

    // Sells the slot's item: for "Hard" at once (false when not enough is held), or for
    // a rewarded ad of the placement "dynamic_shop_item" (true once the ad is shown; the
    // item is granted from its reward). False, with nothing charged or shown, for a slot
    // already sold, one whose ad is showing, or while the feature is locked.
    bool PurchaseItem(int slotIndex);

    Core::Client::GameEvent<> OnSlotsRefreshed;
    // The slot index.
    Core::Client::GameEvent<int> OnItemPurchased;

private:
    void UnlockFeature();
    void TryRefreshItems();
    void RegenerateSlots();
    std::shared_ptr<IRewardData> MakeReward(const Definitions::Shop::DynamicShopItems::DynamicShopItemDef& item) const;
    std::string PickCraftedResource(const char* craftUnitId) const;
    std::string PickRawResource() const;
    void CheckSlotIndex(int slotIndex) const;
    void Grant(int slotIndex, const std::shared_ptr<IRewardData>& reward);
    std::int64_t Now() const;
    Core::Client::Routine Refresh();

    bool _featureUnlocked = false;
    std::set<int> _adShowing;
    // Held by the slots' ad callbacks: gone with the level.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    platform::Logger _logger = platform::Log::ForContext("DynamicShopItemsLogicManager");

    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    MiningPointsLogicManager* _miningPointsLogicManager = nullptr;
    CraftLogicManager* _craftLogicManager = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    RewardsLogicManager* _rewardsLogicManager = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    std::shared_ptr<GameEventsAggregator> _gameEventsAggregator;
    DRAVOLT_INJECT(_gameContext, _saveTriggerManager, _miningPointsLogicManager, _craftLogicManager,
                   _processAggregator, _rewardsLogicManager, _currencyLogicManager, _gameEventsAggregator)
};

} // namespace Game
