#pragma once
// Craft units turn resources of the stock into materials and products. Each unit has a
// row of slots bought in order for "Soft"; an unlocked slot holds one recipe and crafts
// it over and over while the stock holds its ingredients: the ingredients are taken at
// the start of a craft, which lasts the recipe's time over the unit's speed, and the
// output (two with an upgrade's chance) goes to the stock. Recipes unlock in the
// unit's order for "Soft"; the speed level rises for "Hard".
// Slots hold their saved entries by address: the saved slot list is complete once the
// unit is built and never changes length afterwards.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Craft/CraftDef.h"
#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Craft/Data/CraftData.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/PermanentOffers/IPermanentOffersMultipliers.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Log/Log.h"

namespace Definitions {
class DefinitionsHolder;
}

namespace Game {

class CraftUnitLogic;

struct CraftHelper {
    // None for a null or empty id; otherwise the first recipe with that output, or an
    // Exception "No recipe found for resource <id>".
    static const Definitions::Craft::CraftRecipeDef* GetRecipeDef(const Definitions::DefinitionsHolder& defs,
                                                                  const std::optional<std::string>& resourceId);
};

// One ingredient amount after the discount.
struct CraftIngredient {
    std::string ResourceId;
    double Value = 0;
};

class CraftSlotLogic {
public:
    CraftSlotLogic(CraftUnitLogic& craftUnitLogic, const std::string& craftUnitId, int index, CraftUnitSlotData& data);
    CraftSlotLogic(const CraftSlotLogic&) = delete;
    CraftSlotLogic& operator=(const CraftSlotLogic&) = delete;

    bool IsUnlocked() const { return _data.IsUnlocked; }
    bool HasActiveRecipe() const { return _data.RecipeResourceId && !_data.RecipeResourceId->empty(); }
    bool IsInProgress() const { return _data.IsInProgress; }
    int SlotIndex() const { return _index; }
    const Definitions::Craft::CraftRecipeDef* CurrentRecipe() const { return _currentRecipe; }
    const CraftUnitSlotData& Data() const { return _data; }

    // Nothing for the current recipe. Otherwise drops a running craft (its ingredients
    // stay spent) and takes the new one; a recipe the unit has not unlocked is refused
    // with a warning (false). An empty id removes the recipe. Does not save.
    bool SetResourceRecipe(const std::optional<std::string>& resourceId);
    bool TryGetCurrentRecipeDef(const Definitions::Craft::CraftRecipeDef*& recipeDef) const;
    // Every discounted ingredient of that recipe is covered by the stock.
    bool CanCraftItem(const std::string& resourceId) const;

    // One frame (scaled seconds).
    void UpdateLogic(float deltaTime);

    float GetProgress01() const;
    float GetTimeLeftMileSeconds() const;
    float GetSpeedMultiplier() const;
    // For the offline simulation: one output per craft, the double-output chance left out.
    float GetResourceOutputPerSecond() const;
    // None without a recipe; from the undiscounted ingredient values.
    std::optional<std::map<std::string, float>> GetResourcesDepletionPerSecond() const;
    // One ingredient of the current recipe (there must be one), as above.
    float GetResourceDepletionPerSecond(const Definitions::Craft::CraftIngredientDef& ingredient) const;

    // The new recipe id ("" when removed).
    Core::Client::GameEvent<std::string> OnSlotRecipeChanged;
    // Output resource id, amount.
    Core::Client::GameEvent<std::string, double> OnResourceCrafted;

    // Crafts one frame may finish (a frame after the machine slept can cover hours).
    static constexpr int MaxCraftsPerFrame = 4096;

private:
    bool CanCraft(const Definitions::Craft::CraftRecipeDef& recipe) const;
    // Takes the ingredients and starts a craft with `progressSeconds` already done.
    bool TryStartCraft(double progressSeconds);
    void SetProgress(double seconds);

    platform::Logger _logger = platform::Log::ForContext("CraftSlotLogic");
    // The progress in double precision (summed in single precision over many frames it
    // drifts from the rate the offline income pays); the saved value follows it.
    double _progressSeconds = 0;
    int _index;
    CraftUnitLogic& _craftUnitLogic;
    CraftUnitSlotData& _data;
    const Definitions::Craft::CraftRecipeDef* _currentRecipe = nullptr;

    AppSystems::GameContext* _gameContext = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    DRAVOLT_INJECT(_gameContext, _productionResources)
};

class CraftUnitLogic {
public:
    static constexpr const char* UnlockSlotPlacement = "unlock_craft_slot";
    static constexpr const char* UnlockRecipePlacement = "unlock_craft_recipe";
    static constexpr const char* UpgradeLevelPlacement = "upgrade_craft_level";

    // Builds the slots, unlocks slot 0 and the first recipe when "Soft" covers them,
    // and listens to every owner of a speed factor.
    CraftUnitLogic(const std::string& craftUnitId, std::function<void()> onMarkerTriggered);
    CraftUnitLogic(const CraftUnitLogic&) = delete;
    CraftUnitLogic& operator=(const CraftUnitLogic&) = delete;

    void Uninit();
    void UpdateSlotsLogic(float deltaTime);

    const std::string& CraftUnitId() const { return _craftUnitId; }
    CraftUnitData& Data() const { return *_data; }
    const Definitions::Craft::CraftUnitDef& Def() const { return *_def; }
    const std::vector<std::unique_ptr<CraftSlotLogic>>& Slots() const { return _slots; }

    // Only the next locked slot, when "Soft" covers its price; true when unlocked.
    bool UnlockSlot(int slotIndex);
    // -1 when every slot is unlocked.
    int GetNextLockedSlotIndex() const;
    double GetSlotUnlockPrice(int slotIndex) const;
    bool IsEnoughResources(int slotIndex) const;

    // Only a locked recipe that can be unlocked, when "Soft" covers its price.
    bool UnlockRecipe(const std::string& recipeId);
    bool CheckIsRecipeUnlocked(const std::string& recipeId) const;
    // The first recipe of the unit, or one whose predecessor is unlocked; false for a
    // recipe the unit does not list.
    bool CheckRecipeCanBeUnlocked(const std::string& recipeId) const;
    double GetRecipeUnlockPrice(const std::string& recipeId) const;
    const std::vector<std::string>& GetUnlockedRecipes() const { return _data->UnlockedRecipes; }

    std::vector<CraftIngredient> GetCraftIngredients(const Definitions::Craft::CraftRecipeDef& craftRecipeDef) const;
    // max(value x discount, 1), in single precision.
    double GetIngredientAmount(const Definitions::Craft::CraftIngredientDef& ingredient) const;
    float GetResourcesDiscountMultiplier() const;
    double GenerateOutputResourceAmount() const;

    float GetSpeedMultiplier(int level) const;
    float GetCachedSpeedMultiplier() const { return _cachedSpeedMultiplier; }
    void RecalculateCachedValues();
    int GetSpeedMultiplierLevel() const { return _data->SpeedMultiplierLevel; }
    bool CheckIsSpeedMultiplierMaxLevel() const;
    double GetSpeedMultiplierUpgradePrice() const;
    float GetSpeedMultiplierIncrease() const;
    // Nothing at the maximum level or when "Hard" does not cover the price.
    bool UpgradeSpeedMultiplierLevel();

    Core::Client::GameEvent<int> OnSlotUnlocked;
    Core::Client::GameEvent<std::string> OnRecipeUnlocked;
    Core::Client::GameEvent<> OnSpeedLevelUpgraded;

private:
    friend class CraftSlotLogic;
    void OnSlotChanged() { _onMarkerTriggered(); }
    void DropVanishedRecipes();

    platform::Logger _logger = platform::Log::ForContext("CraftUnitLogic");
    std::string _craftUnitId;
    std::function<void()> _onMarkerTriggered;
    const Definitions::Craft::CraftUnitDef* _def = nullptr;
    CraftUnitData* _data = nullptr;
    float _cachedSpeedMultiplier = 1;
    float _cachedDiscount = 1;
    std::vector<std::unique_ptr<CraftSlotLogic>> _slots;

    AppSystems::GameContext* _gameContext = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    UpgradesLogicManager* _upgrades = nullptr;
    IBoostersMultipliers* _boosters = nullptr;
    IPermanentOffersMultipliers* _permanentOffers = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    DRAVOLT_INJECT(_gameContext, _currencyLogicManager, _saveTriggerManager, _upgrades, _boosters, _permanentOffers,
                   _subscriptions)
};

} // namespace Game
