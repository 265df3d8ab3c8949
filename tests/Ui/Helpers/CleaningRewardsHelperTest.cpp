// The icon and count a cleaning point's dialog shows for its stored reward.
#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Ui/Helpers/CleaningRewardsHelper.h"

namespace {

TEST(CleaningRewardsHelper, IconAndCountOfEachStoredKind) {
    auto defs = Game::Testing::RewardFeaturesDefinitions();
    // Both icons are set to different names so that the currency case proves which one is used:
    // Icon, not IconReward.
    defs->Currencies->Currencies["Hard"].Icon = "Icon_Hard";
    defs->Currencies->Currencies["Hard"].IconReward = "Icon_Hard_Reward";
    Game::CleaningData data;
    struct Case {
        std::shared_ptr<Game::IRewardData> reward;
        const char* icon;
        const char* count;
    };
    // The currency row shows that large counts are shortened, 12345 to "12.3 K", while small ones
    // are printed as they are. A manager card shows a portrait in place of an icon.
    for (const Case& c : {Case{std::make_shared<Game::BoosterRewardData>("Rush", 2), "Icon_Rush", "2"},
                          Case{std::make_shared<Game::CurrencyRewardData>("Hard", 12345), "Icon_Hard", "12.3 K"},
                          Case{std::make_shared<Game::LootBoxRewardData>("Box", 1), "Icon_Box", "1"},
                          Case{std::make_shared<Game::ManagerCardRewardData>("Epic_Two", 3), "Portrait_Epic_Two", "3"}}) {
        // Each case overwrites the reward of the same point, number 4, which is the one asked for
        // below.
        data.CleaningPoints[4].RewardData = c.reward;
        std::string icon, count;
        Ui::CleaningRewardsHelper::GetCleaningRewardIconAndCount(*defs, data, 4, icon, count);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(count, c.count);
    }
    std::string icon, count;
    // Point 9 was never stored; asking for it throws instead of leaving the two outputs empty.
    EXPECT_THROW(Ui::CleaningRewardsHelper::GetCleaningRewardIconAndCount(*defs, data, 9, icon, count),
                 platform::ArgumentException);
}

} // namespace
