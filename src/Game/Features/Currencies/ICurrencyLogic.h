#pragma once
// The view of the wallet that priced buttons use.
#include <string>

#include "Core/Client/Events/GameEvent.h"

namespace Game {

class ICurrencyLogic {
public:
    virtual ~ICurrencyLogic() = default;
    // Currency id, new amount.
    Core::Client::GameEvent<std::string, double> OnCurrencyChanged;
    virtual bool HaveEnough(const std::string& priceCurrencyId, double priceAmount) const = 0;
};

} // namespace Game
