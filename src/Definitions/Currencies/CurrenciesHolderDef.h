/*
 * Data records for currencies: a map from currency id to its start amount, cost, icons and reward
 * colour.
 */
#pragma once
#include <string>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"

namespace Definitions::Currencies {

struct CurrencyDef {
    double StartAmount = 0;
    double CostHard = 0;
    std::string Icon;
    // Empty: price buttons show Icon.
    std::string IconButton;
    std::string IconInlineSprite;
    std::string IconReward;
    Common::ColorDef ColorReward;
    DRAVOLT_FIELDS(CurrencyDef, StartAmount, CostHard, Icon, IconButton, IconInlineSprite, IconReward, ColorReward)
};

struct CurrenciesHolderDef {
    // Walking this map follows the document's key order, not the alphabet.
    DefMap<std::string, CurrencyDef> Currencies;
    DRAVOLT_FIELDS(CurrenciesHolderDef, Currencies)
};

} // namespace Definitions::Currencies
