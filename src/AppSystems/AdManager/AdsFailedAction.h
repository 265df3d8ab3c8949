#pragma once
// Why a rewarded ad brought no reward; shared by the ad managers and analytics.
#include "Json/Reflect.h"

namespace AppSystems {

enum class AdsFailedAction { NotInited = 0, Load = 1, Display = 2, Canceled = 3 };

// The enumerator's name ("Load"); the number for a value outside the enumeration.
std::string AdsFailedActionName(AdsFailedAction action);

} // namespace AppSystems
