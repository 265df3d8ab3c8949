#pragma once
// The saved resource stock (a section of the profile).
#include <map>
#include <string>

#include "Json/Reflect.h"

namespace Game {

struct ProductionResourceData {
    ProductionResourceData() = default;
    explicit ProductionResourceData(double value) : Value(value) {}
    double Value = 0;
    DRAVOLT_FIELDS(ProductionResourceData, Value)
};

struct ProductionResourcesData {
    // The share (0 to 1) last chosen on the stock screen's sell slider.
    float LastUsedSellResourcesPercentage = 1;
    std::map<std::string, ProductionResourceData> Resources;
    DRAVOLT_FIELDS(ProductionResourcesData, LastUsedSellResourcesPercentage, Resources)
};

} // namespace Game
