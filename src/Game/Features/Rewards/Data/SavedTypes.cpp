/*
 * Registers with the JSON layer the concrete types that may stand behind three polymorphic bases:
 * activated boosters, rewards and VIP offers.
 */
#include "Game/Features/Rewards/Data/SavedTypes.h"

#include <mutex>

#include "Game/Features/Boosters/Data/BoostersData.h"
#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/VipOffers/Data/VipOffersData.h"
#include "Json/Json.h"

namespace Game {

void RegisterSavedTypes() {
    static std::once_flag once;
    // Later calls skip the block, and a call made while the first is still running waits for it to
    // finish.
    std::call_once(once, [] {
        using platform::json::RegisterType;
        RegisterType<TimeActivatedBoosterData, ActivatedBoosterDataBase>("Game");
        RegisterType<MiningPointStatsActivatedBoosterData, ActivatedBoosterDataBase>("Game");
        // These five match the list in RewardDataKinds.
        RegisterType<BoosterRewardData, IRewardData>("Game");
        RegisterType<CurrencyRewardData, IRewardData>("Game");
        RegisterType<LootBoxRewardData, IRewardData>("Game");
        RegisterType<ManagerCardRewardData, IRewardData>("Game");
        RegisterType<ProductionResourceRewardData, IRewardData>("Game");
        RegisterType<VipOfferSoftData, IVipOfferData>("Game");
    });
}

} // namespace Game
