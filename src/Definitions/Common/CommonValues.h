#pragma once
// Small value records that the records of several features share.
#include <cstdint>
#include <string>

#include "Json/Reflect.h"

namespace Definitions::Common {

// Eight hex digits RRGGBBAA, no "#"; empty text is opaque white.
struct ColorDef {
    std::string ColorHex;
    DRAVOLT_FIELDS(ColorDef, ColorHex)
};

struct PriceDef {
    std::string CurrencyId;
    double Amount = 0;
    DRAVOLT_FIELDS(PriceDef, CurrencyId, Amount)
};

struct ResourcePriceDef {
    std::string ResourceId;
    double Amount = 0;
    DRAVOLT_FIELDS(ResourcePriceDef, ResourceId, Amount)
};

struct Vector3Def {
    float X = 0;
    float Y = 0;
    float Z = 0;
    DRAVOLT_FIELDS(Vector3Def, X, Y, Z)
};

struct DayTime {
    int32_t Hours = 0;
    int32_t Minutes = 0;
    DRAVOLT_FIELDS(DayTime, Hours, Minutes)
};

} // namespace Definitions::Common
