#pragma once
#include <vector>

#include "Definitions/Common/CommonValues.h"

namespace Definitions::PassiveIncome {

// Level i; its price is what going on to level i + 1 costs.
struct PassiveIncomeUpgradeDef {
    double PropertyValue = 0;
    std::vector<Common::ResourcePriceDef> UnlockPriceRecourses;
    DRAVOLT_FIELDS(PassiveIncomeUpgradeDef, PropertyValue, UnlockPriceRecourses)
};

struct PassiveIncomeDef {
    float GoldAmountOnUnlockPercentage = 0;
    // PropertyValue: "Soft" per minute.
    std::vector<PassiveIncomeUpgradeDef> IncomeUpgrades;
    // PropertyValue: the most "Soft" stored.
    std::vector<PassiveIncomeUpgradeDef> CapacityUpgrades;
    DRAVOLT_FIELDS(PassiveIncomeDef, GoldAmountOnUnlockPercentage, IncomeUpgrades, CapacityUpgrades)
};

} // namespace Definitions::PassiveIncome
