/*
 * Runs crafting as units that own slots. On each update a unit passes the elapsed time to its
 * slots, which spend ingredients when a craft starts, gather progress at the unit's cached speed
 * and add the output when the recipe time is reached. Slots work directly on the unit's saved
 * entries and ask the unit for discounted ingredient amounts and output amounts. The unit also
 * sells slots, recipes and speed levels, saving after each purchase. Its constructor repairs the
 * saved data before building slots on it, and Uninit must drop the subscriptions that refresh the
 * cached values.
 */
#include "Game/Features/Craft/CraftLogic.h"

#include <algorithm>
#include <cmath>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameLevel/SavedLookup.h"

namespace Game {

using Definitions::Craft::CraftIngredientDef;
using Definitions::Craft::CraftRecipeDef;

// Null means that no recipe was asked for. An id that is given but not defined raises an
// exception, so callers holding a real id may use the result directly.
const CraftRecipeDef* CraftHelper::GetRecipeDef(const Definitions::DefinitionsHolder& defs,
                                                const std::optional<std::string>& resourceId) {
    if (!resourceId || resourceId->empty()) return nullptr;
    if (defs.Craft)
        if (const auto* recipe = defs.Craft->FindRecipe(*resourceId)) return recipe;
    throw platform::Exception("No recipe found for resource " + *resourceId);
}

// -- slot

CraftSlotLogic::CraftSlotLogic(CraftUnitLogic& craftUnitLogic, const std::string& craftUnitId, int index,
                               CraftUnitSlotData& data)
    : _index(index), _craftUnitLogic(craftUnitLogic), _data(data) {
    AppSystems::DependencyScope::Inject(*this);
    const auto& defs = *_gameContext->Defs;
    if (HasActiveRecipe() && !(defs.Craft && defs.Craft->FindRecipe(*_data.RecipeResourceId))) {
        // A recipe gone from the definitions would stop every start of the game.
        _logger.Warning("Slot {index} of {craftUnitId} held the undefined recipe {recipeId}; the slot is emptied", index,
                        craftUnitId, *_data.RecipeResourceId);
        _data.RecipeResourceId.reset();
        _data.IsInProgress = false;
        _data.ProgressSeconds = 0;
    }
    // Progress is kept twice: the running value used for adding up frames and a float copy in the
    // saved data. Both start equal here.
    _progressSeconds = _data.ProgressSeconds;
    _currentRecipe = CraftHelper::GetRecipeDef(defs, _data.RecipeResourceId);
    if (!_currentRecipe) _data.IsInProgress = false; // nothing to finish
}

// A null and an empty id both mean no recipe. Choosing the current recipe again succeeds and
// leaves its progress alone. A real change ends the craft under way: progress returns to zero and
// the ingredients already spent are not returned.
bool CraftSlotLogic::SetResourceRecipe(const std::optional<std::string>& resourceId) {
    const std::string next = resourceId.value_or(std::string());
    if (next == _data.RecipeResourceId.value_or(std::string())) return true;
    if (!next.empty() && !_craftUnitLogic.CheckIsRecipeUnlocked(next)) {
        _logger.Warning("Recipe {recipeId} is not unlocked in {craftUnitId}; the slot keeps its recipe", next,
                        _craftUnitLogic.CraftUnitId());
        return false;
    }
    // Looked up before the saved data is touched, so an exception for an undefined recipe leaves
    // the slot as it was.
    const CraftRecipeDef* recipe = CraftHelper::GetRecipeDef(*_gameContext->Defs, resourceId);
    if (next.empty()) _data.RecipeResourceId.reset();
    else _data.RecipeResourceId = next;
    _data.IsInProgress = false;
    SetProgress(0);
    _currentRecipe = recipe;
    // Raised only after the saved fields and the current recipe agree, so listeners read the new
    // state.
    OnSlotRecipeChanged.Invoke(next);
    _craftUnitLogic.OnSlotChanged();
    return true;
}

bool CraftSlotLogic::TryGetCurrentRecipeDef(const CraftRecipeDef*& recipeDef) const {
    recipeDef = _currentRecipe;
    return _currentRecipe != nullptr;
}

bool CraftSlotLogic::CanCraft(const CraftRecipeDef& recipe) const {
    for (const CraftIngredientDef& ingredient : recipe.Ingredients)
        if (!_productionResources->HaveEnough(ingredient.ResourceId, _craftUnitLogic.GetIngredientAmount(ingredient)))
            return false;
    return true;
}

bool CraftSlotLogic::CanCraftItem(const std::string& resourceId) const {
    return CanCraft(*CraftHelper::GetRecipeDef(*_gameContext->Defs, resourceId));
}

// The one place that writes both copies after construction. Writing only one would make the
// comparison in UpdateLogic take it for an outside change.
void CraftSlotLogic::SetProgress(double seconds) {
    _progressSeconds = seconds;
    _data.ProgressSeconds = static_cast<float>(seconds);
}

// Ingredients are paid at the start of a craft, and the check comes before the first Spend, so a
// shortage takes nothing. The argument is time already earned towards this craft, carried over
// from the one just finished.
bool CraftSlotLogic::TryStartCraft(double progressSeconds) {
    if (!_currentRecipe || !CanCraft(*_currentRecipe)) return false;
    for (const CraftIngredientDef& ingredient : _currentRecipe->Ingredients)
        _productionResources->Spend(ingredient.ResourceId, _craftUnitLogic.GetIngredientAmount(ingredient));
    _data.IsInProgress = true;
    SetProgress(progressSeconds);
    return true;
}

void CraftSlotLogic::UpdateLogic(float deltaTime) {
    if (!_data.IsUnlocked) return;
    if (!_data.IsInProgress) {
        // A waiting slot starts from nothing: no time passed on a craft.
        if (_currentRecipe && !TryStartCraft(0)) SetProgress(0);
        return;
    }
    // When the saved value was changed elsewhere, it wins over the running one. The comparison is
    // made in float because that is the precision saved; otherwise ordinary rounding would look
    // like a change.
    if (_data.ProgressSeconds != static_cast<float>(_progressSeconds)) _progressSeconds = _data.ProgressSeconds;
    // Progress counts recipe seconds, not real ones: at speed 2, half a second of play adds 1.
    double progress = _progressSeconds + static_cast<double>(_craftUnitLogic.GetCachedSpeedMultiplier() * deltaTime);
    // A recipe is present here because the constructor and SetResourceRecipe clear the in-progress
    // flag whenever they leave the slot without one.
    const double craftTime = _currentRecipe->CraftTimeSeconds;
    // One long frame can finish several crafts: with a 2 second recipe and progress 5, two crafts
    // are delivered and 1 second stays for the third, provided the ingredients last.
    for (int crafts = 0; crafts < MaxCraftsPerFrame && progress >= craftTime; ++crafts) {
        const double amount = _craftUnitLogic.GenerateOutputResourceAmount();
        _productionResources->Add(_currentRecipe->OutputResourceId, amount);
        OnResourceCrafted.Invoke(_currentRecipe->OutputResourceId, amount);
        // Cleared before the next start is tried, so that a slot short of ingredients is left
        // waiting and tries again on later updates.
        _data.IsInProgress = false;
        // The rest of the frame goes into the next craft when it can start at once.
        progress -= craftTime;
        // Each further craft pays for its own ingredients. When they run out, the leftover time is
        // dropped.
        if (!TryStartCraft(progress)) {
            SetProgress(0);
            return;
        }
    }
    // Beyond the bound whole crafts are dropped, as one frame's worth.
    if (progress >= craftTime) progress = std::fmod(progress, craftTime);
    SetProgress(progress);
}

float CraftSlotLogic::GetProgress01() const {
    return _currentRecipe ? _data.ProgressSeconds / _currentRecipe->CraftTimeSeconds : 0.0f;
}

// The remaining recipe seconds are divided by speed to get real time: 4 of 10 seconds done at
// speed 2 leaves 3000 milliseconds.
float CraftSlotLogic::GetTimeLeftMileSeconds() const {
    if (!_currentRecipe) return 0.0f;
    return (_currentRecipe->CraftTimeSeconds - _data.ProgressSeconds) / GetSpeedMultiplier() * 1000.0f;
}

float CraftSlotLogic::GetSpeedMultiplier() const { return _craftUnitLogic.GetCachedSpeedMultiplier(); }

// Counts crafts per second, taking one unit for each: a 10 second recipe at speed 2 gives 0.2. The
// output amount that the unit generates for a craft is not included.
float CraftSlotLogic::GetResourceOutputPerSecond() const {
    return _currentRecipe ? GetSpeedMultiplier() / _currentRecipe->CraftTimeSeconds : 0.0f;
}

// No value means that the slot has no recipe; an empty map means a recipe without ingredients.
std::optional<std::map<std::string, float>> CraftSlotLogic::GetResourcesDepletionPerSecond() const {
    if (!_currentRecipe) return std::nullopt;
    std::map<std::string, float> rates;
    for (const CraftIngredientDef& ingredient : _currentRecipe->Ingredients)
        rates[ingredient.ResourceId] = GetResourceDepletionPerSecond(ingredient);
    return rates;
}

// Needs a current recipe, which the caller checks. A 10 second recipe at speed 2 takes 5 real
// seconds, so an ingredient value of 4 gives 0.8 per second.
float CraftSlotLogic::GetResourceDepletionPerSecond(const CraftIngredientDef& ingredient) const {
    const float seconds = _currentRecipe->CraftTimeSeconds / GetSpeedMultiplier();
    return ingredient.Value / seconds;
}

// -- unit

CraftUnitLogic::CraftUnitLogic(const std::string& craftUnitId, std::function<void()> onMarkerTriggered)
    : _craftUnitId(craftUnitId), _onMarkerTriggered(std::move(onMarkerTriggered)) {
    AppSystems::DependencyScope::Inject(*this);
    _def = &_gameContext->Defs->GetCraftUnit(craftUnitId);
    _data = &GetSavedEntry(_gameContext->GameData->Craft.CraftUnits, craftUnitId);

    // A level outside the table would make GetSpeedMultiplier throw during the recalculation
    // below. The nearest defined level is kept instead: with 5 levels, a saved 10 becomes 4.
    const int levels = static_cast<int>(_def->SpeedUpgradeLevels.size());
    if (levels > 0 && (_data->SpeedMultiplierLevel < 0 || _data->SpeedMultiplierLevel >= levels)) {
        const int kept = std::clamp(_data->SpeedMultiplierLevel, 0, levels - 1);
        _logger.Warning("Speed level {level} of {craftUnitId} is not defined; level {kept} is kept",
                        _data->SpeedMultiplierLevel, craftUnitId, kept);
        _data->SpeedMultiplierLevel = kept;
    }
    DropVanishedRecipes();

    // The saved list is completed first, so the slots may hold their entries by address.
    auto& slots = _data->Slots;
    while (slots.size() < _def->SlotsUnlockPrices.size()) slots.emplace_back();
    // Logic is built only for the slots in the definition; additional saved slots keep their data
    // but are not updated.
    for (size_t i = 0; i < _def->SlotsUnlockPrices.size(); ++i)
        _slots.push_back(std::make_unique<CraftSlotLogic>(*this, craftUnitId, static_cast<int>(i), slots[i]));

    // The first slot and the first recipe go through the normal purchase, price included. If the
    // balance does not cover the price, they stay locked. The save, the event and the marker
    // callback can therefore already run inside the constructor.
    if (!_slots.empty() && !_slots[0]->IsUnlocked()) UnlockSlot(0);
    if (!_def->Recipes.empty() && !CheckIsRecipeUnlocked(_def->Recipes.front())) UnlockRecipe(_def->Recipes.front());

    // Each handler holds this unit's address, so the subscriptions must not outlive the unit.
    auto recompute = [this] { RecalculateCachedValues(); };
    _subscriptions->ListenGameEvent(_upgrades->OnUpgradeUnlocked, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_boosters->OnBoosterUsed, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_boosters->OnBoosterExpired, [recompute](std::string) { recompute(); });
    _subscriptions->ListenGameEvent(_permanentOffers->OnCraftUnitsProductionBonusPurchased, recompute);
    // Comes after the level repair above, and fills the caches before the first slot update reads
    // them.
    RecalculateCachedValues();
}

void CraftUnitLogic::Uninit() {
    if (_subscriptions) _subscriptions->ClearSubscriptions();
}

// Runs before the first recipe is checked, so a vanished id cannot count as unlocked. Without
// craft definitions, each saved id counts as vanished.
void CraftUnitLogic::DropVanishedRecipes() {
    auto& recipes = _data->UnlockedRecipes;
    const auto* craft = _gameContext->Defs->Craft.get();
    for (auto it = recipes.begin(); it != recipes.end();) {
        if (craft && craft->FindRecipe(*it)) {
            ++it;
            continue;
        }
        // Logged before the erase because the erase invalidates the iterator; the one it returns
        // already points at the next entry, so the loop does not advance here.
        _logger.Warning("Unlocked recipe {recipeId} of {craftUnitId} is not defined any more; it is dropped", *it,
                        _craftUnitId);
        it = recipes.erase(it);
    }
}

void CraftUnitLogic::UpdateSlotsLogic(float deltaTime) {
    // Slots run in index order, so when ingredients are scarce the lower slots get them first.
    for (auto& slot : _slots) slot->UpdateLogic(deltaTime);
}

// Searches the saved list, which may be longer than the definition's, so the result can be a slot
// without logic; -1 means that none is locked.
int CraftUnitLogic::GetNextLockedSlotIndex() const {
    const auto& slots = _data->Slots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].IsUnlocked) return static_cast<int>(i);
    return -1;
}

double CraftUnitLogic::GetSlotUnlockPrice(int slotIndex) const {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _def->SlotsUnlockPrices.size())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return _def->SlotsUnlockPrices[static_cast<size_t>(slotIndex)];
}

bool CraftUnitLogic::IsEnoughResources(int slotIndex) const {
    return _currencyLogicManager->HaveEnough(Currencies::Soft, GetSlotUnlockPrice(slotIndex));
}

bool CraftUnitLogic::UnlockSlot(int slotIndex) {
    // Only slots with logic: saved slots beyond the definition's count stay as they are.
    if (slotIndex != GetNextLockedSlotIndex() || static_cast<size_t>(slotIndex) >= _slots.size()) return false;
    const double price = GetSlotUnlockPrice(slotIndex);
    if (!_currencyLogicManager->HaveEnough(Currencies::Soft, price)) return false;
    _currencyLogicManager->Spend(Currencies::Soft, price, UnlockSlotPlacement, UnlockSlotPlacement);
    _data->Slots[static_cast<size_t>(slotIndex)].IsUnlocked = true;
    // Saved after both the payment and the unlock, so the two are stored together; listeners are
    // told afterwards.
    _saveTriggerManager->SaveData();
    OnSlotUnlocked.Invoke(slotIndex);
    // Called without a check, so the unit must be built with a callable marker callback.
    _onMarkerTriggered();
    return true;
}

bool CraftUnitLogic::CheckIsRecipeUnlocked(const std::string& recipeId) const {
    const auto& unlocked = _data->UnlockedRecipes;
    return std::find(unlocked.begin(), unlocked.end(), recipeId) != unlocked.end();
}

// Recipes open in definition order: with A, B and C listed and only A unlocked, B qualifies and C
// does not. A recipe that is already unlocked can qualify too, which is why UnlockRecipe tests for
// that separately.
bool CraftUnitLogic::CheckRecipeCanBeUnlocked(const std::string& recipeId) const {
    const auto& recipes = _def->Recipes;
    auto it = std::find(recipes.begin(), recipes.end(), recipeId);
    if (it == recipes.end()) return false;
    return it == recipes.begin() || CheckIsRecipeUnlocked(*(it - 1));
}

double CraftUnitLogic::GetRecipeUnlockPrice(const std::string& recipeId) const {
    return _gameContext->Defs->GetRecipe(recipeId).UnlockPrice;
}

bool CraftUnitLogic::UnlockRecipe(const std::string& recipeId) {
    // Once: a second unlock would charge again.
    if (CheckIsRecipeUnlocked(recipeId) || !CheckRecipeCanBeUnlocked(recipeId)) return false;
    const double price = GetRecipeUnlockPrice(recipeId);
    if (!_currencyLogicManager->HaveEnough(Currencies::Soft, price)) return false;
    _currencyLogicManager->Spend(Currencies::Soft, price, UnlockRecipePlacement, UnlockRecipePlacement);
    _data->UnlockedRecipes.push_back(recipeId);
    _saveTriggerManager->SaveData();
    OnRecipeUnlocked.Invoke(recipeId);
    return true;
}

// The discount never brings an ingredient below one unit: 5 at 0.8 costs 4, but 1 at 0.8 still
// costs 1. CanCraft and TryStartCraft both use this amount, so what is checked is what is spent.
double CraftUnitLogic::GetIngredientAmount(const CraftIngredientDef& ingredient) const {
    return static_cast<double>(std::max(ingredient.Value * _cachedDiscount, 1.0f));
}

std::vector<CraftIngredient> CraftUnitLogic::GetCraftIngredients(const CraftRecipeDef& craftRecipeDef) const {
    std::vector<CraftIngredient> ingredients;
    ingredients.reserve(craftRecipeDef.Ingredients.size());
    for (const CraftIngredientDef& ingredient : craftRecipeDef.Ingredients)
        ingredients.push_back({ingredient.ResourceId, GetIngredientAmount(ingredient)});
    return ingredients;
}

float CraftUnitLogic::GetResourcesDiscountMultiplier() const {
    return _upgrades->GetResourcesDiscountMultiplier(_craftUnitId);
}

double CraftUnitLogic::GenerateOutputResourceAmount() const {
    return _upgrades->GenerateOutputResourceAmountForCraftUnit(_craftUnitId);
}

// The factors multiply: a level worth 1.5 with an upgrade factor of 2, no booster effect (1) and
// an offer factor of 2 gives 6. The level is a parameter so that levels not yet bought can be
// compared too.
float CraftUnitLogic::GetSpeedMultiplier(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= _def->SpeedUpgradeLevels.size())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    float multiplier = _def->SpeedUpgradeLevels[static_cast<size_t>(level)].SpeedMultiplier;
    multiplier *= _upgrades->GetCraftUnitSpeedMultiplier(_craftUnitId);
    multiplier *= _boosters->GetCraftSpeedMultiplier();
    multiplier *= _permanentOffers->GetCraftUnitsProductionMultiplier();
    return multiplier;
}

void CraftUnitLogic::RecalculateCachedValues() {
    // The discount changes only with an unlocked upgrade, which also lands here; the
    // per-frame pass reads the cached value.
    _cachedDiscount = GetResourcesDiscountMultiplier();
    // Without speed levels the speed is exactly 1, and upgrades, boosters and offers do not change
    // it.
    _cachedSpeedMultiplier = _def->SpeedUpgradeLevels.empty() ? 1.0f : GetSpeedMultiplier(_data->SpeedMultiplierLevel);
}

bool CraftUnitLogic::CheckIsSpeedMultiplierMaxLevel() const {
    // The size is cast before subtracting: an empty table gives -1, so level 0 counts as the
    // maximum. In unsigned arithmetic the subtraction would wrap to a huge number.
    return _data->SpeedMultiplierLevel >= static_cast<int>(_def->SpeedUpgradeLevels.size()) - 1;
}

double CraftUnitLogic::GetSpeedMultiplierUpgradePrice() const {
    if (CheckIsSpeedMultiplierMaxLevel()) return 0;
    // Each entry holds the price of reaching it, so the price comes from the level after the
    // current one.
    return _def->SpeedUpgradeLevels[static_cast<size_t>(_data->SpeedMultiplierLevel + 1)].UnlockPrice;
}

// The gain includes the bonuses in force now: going from 1.0 to 1.5 under a total bonus of 2 shows
// as 1.0.
float CraftUnitLogic::GetSpeedMultiplierIncrease() const {
    if (CheckIsSpeedMultiplierMaxLevel()) return 0;
    const int level = _data->SpeedMultiplierLevel;
    return GetSpeedMultiplier(level + 1) - GetSpeedMultiplier(level);
}

bool CraftUnitLogic::UpgradeSpeedMultiplierLevel() {
    // Must come before the price check, since the price at the maximum level is 0 and would not
    // hold the upgrade back.
    if (CheckIsSpeedMultiplierMaxLevel()) return false;
    const double price = GetSpeedMultiplierUpgradePrice();
    if (!_currencyLogicManager->HaveEnough(Currencies::Hard, price)) return false;
    _currencyLogicManager->Spend(Currencies::Hard, price, UpgradeLevelPlacement, UpgradeLevelPlacement);
    _data->SpeedMultiplierLevel += 1;
    _saveTriggerManager->SaveData();
    // Recomputed before the event so that its listeners already see the new speed.
    RecalculateCachedValues();
    OnSpeedLevelUpgraded.Invoke();
    return true;
}

} // namespace Game
