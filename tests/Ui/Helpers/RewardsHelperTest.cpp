// What a reward card shows for every kind, and what a reward is worth in "Hard",
// over the shipped design data and texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Ui/Helpers/RewardsHelper.h"
#include "Ui/ShippedContent.h"

using namespace Game;
using Texts = Ui::RewardsHelper;

namespace {

// Runs one reward of each listed kind through the label, amount and icon lookups. The expected
// strings come from the shipped definitions and English texts, so a change to that data can break
// this test with no change in the helper.
TEST(RewardsHelperTexts, EveryResultKindHasItsLabelAmountAndIcon) {
    UiTests::ShippedLocalization localization;
    const auto& defs = *UiTests::ShippedDefs();
    const auto& loc = localization.Manager;
    struct Case {
        std::shared_ptr<IRewardInfo> reward;
        const char* label;
        const char* amount;
        // Null leaves the icon out of the loop's check; the two kinds that use it are checked by
        // index after the loop.
        const char* icon;
    };
    // Amounts are cut down, not rounded: 37.8 of a resource shows as "37", and 12345 shows as
    // "12.3 K". The order matters, because cases[2] and cases[5] are picked out below.
    const std::vector<Case> cases = {
        {std::make_shared<BoosterRewardInfo>("MiningPointStats", 2), "Station Boost", "2", "IconBoostPeak"},
        {std::make_shared<CurrencyRewardInfo>("Hard", 12345), "12.3 K", "12.3 K", "Icon_Bank_Hard_2"},
        {std::make_shared<LootBoxRewardInfo>("LootBox_Basic", 1), "Basic box", "1", nullptr},
        {std::make_shared<ManagerCardRewardInfo>("Manager_13", 3), "+3", "3", "Manager_13"},
        {std::make_shared<ProductionResourceRewardInfo>("Resource_3", 37.8), "37", "37", "Resource_03"},
        {std::make_shared<NoAdsRewardInfo>(), "TODO", "", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts::GetDefaultRewardLabel(defs, loc, c.reward.get()), c.label);
        EXPECT_EQ(Texts::GetDefaultRewardAmountLabel(defs, loc, c.reward.get()), c.amount) << c.label;
        if (c.icon) {
            EXPECT_EQ(Texts::GetDefaultRewardIconResource(defs, c.reward.get()), c.icon) << c.label;
        }
    }
    // The loot box must have some icon, but its name is left open; a no-ads reward has no icon at
    // all and raises.
    EXPECT_FALSE(Texts::GetDefaultRewardIconResource(defs, cases[2].reward.get()).empty());
    EXPECT_THROW(Texts::GetDefaultRewardIconResource(defs, cases[5].reward.get()), platform::NotImplementedException);

    // Definitions and saved records are shown as the result they convert to.
    auto cards = std::make_shared<Definitions::Rewards::ManagerCardRewardDef>();
    cards->ManagerId = "Manager_08";
    cards->Count = 3;
    EXPECT_EQ(Texts::GetDefaultRewardLabel(defs, loc, cards.get()), "+3");
    EXPECT_EQ(Texts::GetDefaultOfferRewardLabel(defs, loc, "Starter_Pack"), "+3");
    EXPECT_EQ(Texts::GetDefaultOfferRewardIconResource(defs, "Starter_Pack"), "Manager_08");
    LootBoxRewardData saved("LootBox_Basic", 2);
    EXPECT_EQ(Texts::GetDefaultRewardLabel(defs, loc, &saved), "Basic box");
    // The cast gives the bare null a reward's pointer type. A null reward ends in the same
    // exception type as a kind without an icon, while an unknown booster id below raises
    // KeyNotFoundException.
    EXPECT_THROW(Texts::GetDefaultRewardLabel(defs, loc, static_cast<const IRewardInfo*>(nullptr)),
                 platform::NotImplementedException);
    EXPECT_THROW(Texts::GetDefaultRewardIconResource(defs, std::make_shared<BoosterRewardInfo>("Nope", 1).get()),
                 platform::KeyNotFoundException);
}

TEST(RewardsHelperTexts, TheLabelUnderADoubleProductionPoint) {
    namespace R = Definitions::Rewards;
    auto currency = std::make_shared<R::CurrencyRewardDef>();
    currency->Reward = {"Hard", 1500};
    auto cards = std::make_shared<R::ManagerCardRewardDef>();
    cards->Count = 4;
    EXPECT_EQ(Texts::GetDoubleProductionRewardLabel(currency.get()), "1.5 K");
    EXPECT_EQ(Texts::GetDoubleProductionRewardLabel(cards.get()), "X4");
    // A loot box definition gets its answer without an exception, unlike the cleaning bots below.
    EXPECT_EQ(Texts::GetDoubleProductionRewardLabel(std::make_shared<R::LootBoxRewardDef>().get()), "");
    // A try block stands here instead of EXPECT_THROW because the message is compared too; FAIL is
    // reached only if the call returns normally.
    try {
        Texts::GetDoubleProductionRewardLabel(std::make_shared<R::CleaningBotsRewardDef>().get());
        FAIL() << "no label for cleaning bots";
    } catch (const platform::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Daily reward label is not implemented for Definitions.Rewards.CleaningBotsRewardDef");
    }
}

TEST(RewardsHelperPrices, TheValueInHardOfEveryKindThatHasOne) {
    const auto& defs = *UiTests::ShippedDefs();
    struct Case {
        std::shared_ptr<IRewardInfo> reward;
        double hard;
    };
    // The price is the count times the price of one: 2 boosters at 10 give 20, 30 upgrade cards at
    // 0.5 give 15, 3 legendary cards at 40 give 120, and 1000 units of the resource give 1.483.
    const std::vector<Case> cases = {
        {std::make_shared<BoosterRewardInfo>("MiningPointStats", 2), 20},        // price 10 "Hard" each
        {std::make_shared<CurrencyRewardInfo>("ManagerUpgrade", 30), 15},          // 0.5 each
        {std::make_shared<ManagerCardRewardInfo>("Manager_13", 3), 120},           // legendary: 40 a card
        {std::make_shared<ProductionResourceRewardInfo>("Resource_3", 1000), 1000 * 0.001483},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Game::RewardsHelper::GetRewardPriceHard(defs, c.reward.get()), c.hard);
    // A saved record is priced like the result it stands for, here one legendary card at 40.
    ManagerCardRewardData saved("Manager_13", 1);
    EXPECT_EQ(Game::RewardsHelper::GetRewardPriceHard(defs, &saved), 40);
    // A loot box has no price in "Hard" and raises instead of counting as zero. The temporary
    // reward lives until the end of the full expression, so the raw pointer holds during the call.
    EXPECT_THROW(Game::RewardsHelper::GetRewardPriceHard(defs, std::make_shared<LootBoxRewardInfo>("LootBox_Basic", 1).get()),
                 platform::NotImplementedException);
}

} // namespace
