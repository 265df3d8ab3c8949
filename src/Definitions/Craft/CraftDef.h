#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Definitions/Common/DefMap.h"

namespace Definitions::Craft {

struct CraftUnitsConstants {
    static constexpr const char* CraftUnitMaterials = "CraftUnitMaterials";
    static constexpr const char* CraftUnitProducts = "CraftUnitProducts";
};

// Entry i of a unit's levels: reaching it costs UnlockPrice "Hard".
struct CraftUnitLevel {
    double UnlockPrice = 0;
    float SpeedMultiplier = 0;
    DRAVOLT_FIELDS(CraftUnitLevel, UnlockPrice, SpeedMultiplier)
};

struct CraftUnitDef {
    std::vector<double> SlotsUnlockPrices;
    std::vector<CraftUnitLevel> SpeedUpgradeLevels;
    // Output resource ids in unlock order.
    std::vector<std::string> Recipes;
    DRAVOLT_FIELDS(CraftUnitDef, SlotsUnlockPrices, SpeedUpgradeLevels, Recipes)
};

struct CraftIngredientDef {
    std::string ResourceId;
    float Value = 0;
    DRAVOLT_FIELDS(CraftIngredientDef, ResourceId, Value)
};

// Identified by its output.
struct CraftRecipeDef {
    std::string OutputResourceId;
    double UnlockPrice = 0;
    float CraftTimeSeconds = 0;
    std::vector<CraftIngredientDef> Ingredients;
    DRAVOLT_FIELDS(CraftRecipeDef, OutputResourceId, UnlockPrice, CraftTimeSeconds, Ingredients)
};

struct CraftDef {
    DefMap<std::string, CraftUnitDef> CraftUnits;
    std::vector<CraftRecipeDef> Recipes;
    DRAVOLT_FIELDS(CraftDef, CraftUnits, Recipes)

    // The first recipe with that output (a document may repeat an output; the first wins).
    const CraftRecipeDef* FindRecipe(const std::string& outputResourceId) const {
        for (const auto& recipe : Recipes)
            if (recipe.OutputResourceId == outputResourceId) return &recipe;
        return nullptr;
    }
    const CraftRecipeDef& GetRecipe(const std::string& outputResourceId) const {
        if (const auto* recipe = FindRecipe(outputResourceId)) return *recipe;
        throw platform::KeyNotFoundException("The given key '" + outputResourceId +
                                             "' was not present in the dictionary.");
    }
};

} // namespace Definitions::Craft
