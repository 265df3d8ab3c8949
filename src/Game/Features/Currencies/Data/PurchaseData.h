#pragma once
// How often an offer's rewards were received, and when last (kept by the offer).
#include <cstdint>

#include "Json/Reflect.h"

namespace Game {

struct PurchaseData {
    int PurchasesAmount = 0;
    std::int64_t LastTimePurchasedMs = 0; // Unix ms (UTC)
    DRAVOLT_FIELDS(PurchaseData, PurchasesAmount, LastTimePurchasedMs)
};

} // namespace Game
