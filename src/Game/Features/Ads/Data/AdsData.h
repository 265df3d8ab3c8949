#pragma once
// The saved rewarded-ad state (a section of the profile).
#include "Json/Reflect.h"

namespace Game {

struct AdsData {
    int RewardedAdsWatchCount = 0; // ads watched to their reward, ever
    bool NoAds = false;            // the player owns No Ads
    DRAVOLT_FIELDS(AdsData, RewardedAdsWatchCount, NoAds)
};

} // namespace Game
