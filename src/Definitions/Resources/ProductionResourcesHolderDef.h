/*
 * Lists the production resources by id, each with its look, its type and two separate prices.
 */
#pragma once
#include <string>

#include "Definitions/Common/DefMap.h"

namespace Definitions::Resources {

enum class ProductionResourceType { Raw = 0, Material = 1, Product = 2 };
// Repeats the enumerators by name, so a new resource type has to be added here as well as in the
// enum.
DRAVOLT_ENUM_NAMES(ProductionResourceType, Raw, Material, Product)

struct ProductionResourceDef {
    std::string Icon;
    std::string Template;
    ProductionResourceType ResourceType = ProductionResourceType::Raw;
    double PriceSoft = 0;
    double PriceHard = 0;
    DRAVOLT_FIELDS(ProductionResourceDef, Icon, Template, ResourceType, PriceSoft, PriceHard)
};

struct ProductionResourcesHolderDef {
    DefMap<std::string, ProductionResourceDef> Resources;
    DRAVOLT_FIELDS(ProductionResourcesHolderDef, Resources)
};

} // namespace Definitions::Resources
