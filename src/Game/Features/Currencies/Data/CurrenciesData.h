#pragma once
// The saved wallet (a section of the profile): the amount held of every currency.
#include <map>
#include <string>

#include "Json/Reflect.h"

namespace Game {

struct CurrencyData {
    CurrencyData() = default;
    explicit CurrencyData(double value) : Value(value) {}
    double Value = 0;
    DRAVOLT_FIELDS(CurrencyData, Value)
};

struct CurrenciesData {
    std::map<std::string, CurrencyData> Currencies;
    DRAVOLT_FIELDS(CurrenciesData, Currencies)
};

} // namespace Game
