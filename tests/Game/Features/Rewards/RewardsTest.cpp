// Granting and converting every kind of reward in a whole session, and the loot
// boxes those grants open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Random/Random.h"

using namespace Game;
using namespace Game::Testing;
namespace R = Definitions::Rewards;

namespace {

// Holds a reward through its interface, so the serializer has to write the concrete kind into the
// text to be able to rebuild it.
struct SavedReward {
    std::shared_ptr<IRewardData> Reward;
    DRAVOLT_FIELDS(SavedReward, Reward)
};

// Creates a definition of kind T, runs the given fillers on it in order, and returns it as the
// interface pointer that ApplyReward takes. With no filler the definition keeps its defaults.
template <class T, class... A>
std::shared_ptr<R::IRewardDef> Def(A... fill) {
    auto def = std::make_shared<T>();
    if constexpr (sizeof...(A) > 0) (fill(*def), ...);
    return def;
}

// Each test gets its own fixture object and so its own loaded session. The helpers look the
// managers up on every call and read live state, which lets a test measure before and after a
// grant.
class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        // The base for the net worth reward: 10 percent of 250 gives about 25 "Soft".
        App.Context->GameData->Statistics.SoftSpend = 250;
    }
    // The shared random source outlives a single test, so it is reset here; otherwise a seed set
    // by one test would carry over into the next.
    void TearDown() override { platform::Random::SetShared(nullptr); }

    double Wallet(const char* id) { return App.Get<CurrencyLogicManager>().GetValue(id); }
    double Stock(const char* id) { return App.Get<ProductionResourcesLogicManager>().GetValue(id); }
    int Boosters(const char* id) { return App.Get<BoostersLogicManager>().GetBoostersCount(id); }
    int Cards(const char* id) { return App.Get<ManagersLogicManager>().GetManagerCards(id); }
    RewardsLogicManager& Rewards() { return App.Get<RewardsLogicManager>(); }
    LootBoxData& Box(const char* id) { return App.Context->GameData->LootBoxes.LootBoxes[id]; }

    GameFixture App{"rewards", RewardFeaturesDefinitions()};
};

// All cases run in one session and compare the difference made by each grant, not the total,
// because "currency" and "loot box" both add to "Hard".
TEST_F(RewardsTest, EveryGrantableDefinitionReachesItsOwnerWithItsPlacement) {
    struct Case {
        const char* name;
        std::shared_ptr<R::IRewardDef> reward;
        std::function<double()> measure;
        double gain;
        const char* placement;  // of the currency event, when one is sent ("Soft" sends none)
    };
    // The net worth gain is written with 0.1f because float rounding makes it slightly more than
    // 25, which a comparison with exactly 25 would reject. The loot box case is the first opening
    // of "Box", so it yields the fixed 7 "Hard" and needs no seed. For the two multipliers a gain
    // of 1 means that the multiplier itself rises by 1.
    const std::vector<Case> cases = {
        {"currency", Def<R::CurrencyRewardDef>([](auto& d) { d.Reward = {"Hard", 12}; }), [&] { return Wallet("Hard"); }, 12, "rank_up_rewards"},
        {"net worth", Def<R::SoftNetWorthPercentageRewardDef>([](auto& d) { d.NetWorthPercentage = 10; }), [&] { return Wallet("Soft"); }, 250 * static_cast<double>(0.1f), nullptr},
        {"resource", Def<R::ProductionResourcesRewardDef>([](auto& d) { d.Reward = {"Iron", 4.5}; }), [&] { return Stock("Iron"); }, 4.5, nullptr},
        {"booster", Def<R::BoosterRewardDef>([](auto& d) { d.BoosterId = "Rush"; d.Count = 2; }), [&] { return Boosters("Rush"); }, 2, nullptr},
        {"cards", Def<R::ManagerCardRewardDef>([](auto& d) { d.ManagerId = "Epic_Two"; d.Count = 3; }), [&] { return Cards("Epic_Two"); }, 3, nullptr},
        {"loot box", Def<R::LootBoxRewardDef>([](auto& d) { d.LootBoxId = "Box"; }), [&] { return Wallet("Hard"); }, 7, "rank_up_rewards"},
        {"no ads", Def<R::NoAdsRewardDef>(), [&] { return App.Context->GameData->Ads.NoAds ? 1.0 : 0.0; }, 1, nullptr},
        {"stats bonus", Def<R::MiningPointsStatsBonusRewardDef>(), [&] { return App.Get<PermanentOffersLogicManager>().GetMiningPointsStatsMultiplier(); }, 1, nullptr},
        {"craft bonus", Def<R::CraftUnitsProductionBonusRewardDef>(), [&] { return App.Get<PermanentOffersLogicManager>().GetCraftUnitsProductionMultiplier(); }, 1, nullptr},
        {"offline bonus", Def<R::IncreasedOfflineIncomeRewardDef>(), [&] { return App.Get<PermanentOffersLogicManager>().IncreasedOfflineIncomePurchased() ? 1.0 : 0.0; }, 1, nullptr},
    };
    for (const auto& c : cases) {
        const double before = c.measure();
        Rewards().ApplyReward(c.reward, "rank_up_rewards");
        EXPECT_DOUBLE_EQ(c.measure() - before, c.gain) << c.name;
        // A null placement means the case makes no claim about events; an earlier case's event may
        // still be the last one sent.
        if (c.placement) {
            EXPECT_EQ(App.Sent->Last("currencyget", "placement"), c.placement) << c.name;
        }
    }
    EXPECT_EQ(Box("Box").OpenCount, 1);
}

// Grants the result kinds first and the saved record kinds after them. The seed is there because
// the second and third openings of "Box" roll its drop groups.
TEST_F(RewardsTest, ResultsAndSavedRecordsGrantTheSameAndLootBoxCountsOpenEachTime) {
    platform::Random::SetShared(std::make_shared<platform::Random>(7));
    Rewards().ApplyReward(std::make_shared<CurrencyRewardInfo>("Hard", 3), "shop");
    Rewards().ApplyReward(std::make_shared<ProductionResourceRewardInfo>("Gold", 2), "shop");
    Rewards().ApplyReward(std::make_shared<BoosterRewardInfo>("Peak", 4), "shop");
    Rewards().ApplyReward(std::make_shared<ManagerCardRewardInfo>("Rare_Ship", 5), "shop");
    // These totals are checked before any box is opened, since "Box" can add more "Hard" and more
    // rare manager cards.
    EXPECT_EQ(Wallet("Hard"), 3);
    EXPECT_EQ(Stock("Gold"), 2);
    EXPECT_EQ(Boosters("Peak"), 4);
    EXPECT_EQ(Cards("Rare_Ship"), 5);
    // A granted No Ads result is No Ads, as its definition is.
    Rewards().ApplyReward(std::make_shared<NoAdsRewardInfo>(), "shop");
    EXPECT_TRUE(App.Context->GameData->Ads.NoAds);

    // One record with a count of 3 opens the box three times: the first gives the fixed drop and
    // the other two roll. The opening count is checked here rather than the amounts.
    Rewards().ApplyReward(std::make_shared<LootBoxRewardData>("Box", 3), "shop");
    EXPECT_EQ(Box("Box").OpenCount, 3);
    // Neither this currency nor the epic manager is among the drops of "Box", so both totals come
    // from these grants alone.
    Rewards().ApplyReward(std::make_shared<CurrencyRewardData>("ManagerUpgrade", 9), "shop");
    Rewards().ApplyReward(std::make_shared<ManagerCardRewardData>("Epic_Two", 1), "shop");
    EXPECT_EQ(Wallet("ManagerUpgrade"), 9);
    EXPECT_EQ(Cards("Epic_Two"), 1);
}

TEST_F(RewardsTest, KindsThatCannotBeGrantedRaiseBeforeGrantingAnything) {
    const double soft = Wallet("Soft");
    // The casts pick the overload, as a bare nullptr would not say whether a definition or a
    // result is meant. A null reward raises the same exception as a kind that cannot be granted.
    EXPECT_THROW(Rewards().ApplyReward(static_cast<const R::IRewardDef*>(nullptr), "x"), platform::NotImplementedException);
    EXPECT_THROW(Rewards().ApplyReward(static_cast<const IRewardInfo*>(nullptr), "x"), platform::NotImplementedException);
    // An unknown id is a different failure from an unsupported kind: the kind is known, but the
    // lookup of "Gems" finds nothing. The booster and loot box cases below work the same way.
    EXPECT_THROW(Rewards().ApplyReward(Def<R::CurrencyRewardDef>([](auto& d) { d.Reward = {"Gems", 1}; }), "x"),
                 platform::KeyNotFoundException);
    EXPECT_THROW(Rewards().ApplyReward(Def<R::BoosterRewardDef>([](auto& d) { d.BoosterId = "Nope"; }), "x"),
                 platform::KeyNotFoundException);
    EXPECT_THROW(Rewards().ApplyReward(Def<R::LootBoxRewardDef>([](auto& d) { d.LootBoxId = "Nope"; }), "x"),
                 platform::KeyNotFoundException);
    EXPECT_EQ(Wallet("Soft"), soft);
}

// Needs no session, since the helper's conversions work on the reward object alone.
TEST(RewardsHelper, ConversionsKeepTheFieldsAndRefuseKindsWithoutThatForm) {
    auto box = std::make_shared<R::LootBoxRewardDef>();
    box->LootBoxId = "Box";
    auto info = std::dynamic_pointer_cast<LootBoxRewardInfo>(RewardsHelper::ConvertToRewardInfo(box.get()));
    ASSERT_TRUE(info);
    // The definition was given no count, and the result stands for one box; the saved record below
    // carries its own count of 2 across.
    EXPECT_EQ(info->Count(), 1);
    LootBoxRewardData saved("Box", 2);
    EXPECT_EQ(std::dynamic_pointer_cast<LootBoxRewardInfo>(RewardsHelper::ConvertToRewardInfo(&saved))->Count(), 2);

    auto cards = std::make_shared<R::ManagerCardRewardDef>();
    cards->ManagerId = "M";
    cards->Count = 4;
    auto record = std::dynamic_pointer_cast<ManagerCardRewardData>(RewardsHelper::ConvertToRewardData(cards.get()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ManagerId, "M");
    EXPECT_EQ(record->CardsCount, 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<NoAdsRewardInfo>(
        RewardsHelper::ConvertToRewardInfo(std::make_shared<R::NoAdsRewardDef>().get())));

    // The entries are cast to the interface pointer so that the braces form a list of one type.
    // These three kinds have neither a result form nor a saved form.
    for (std::shared_ptr<R::IRewardDef> noForm :
         {std::shared_ptr<R::IRewardDef>(std::make_shared<R::CleaningBotsRewardDef>()),
          std::shared_ptr<R::IRewardDef>(std::make_shared<R::SoftNetWorthPercentageRewardDef>()),
          std::shared_ptr<R::IRewardDef>(std::make_shared<R::MiningPointsStatsBonusRewardDef>())}) {
        EXPECT_THROW(RewardsHelper::ConvertToRewardInfo(noForm.get()), platform::NotImplementedException);
        EXPECT_THROW(RewardsHelper::ConvertToRewardData(noForm.get()), platform::NotImplementedException);
    }
    // No Ads is the mixed case: it converts to a result, as shown above, but not to a saved
    // record.
    EXPECT_THROW(RewardsHelper::ConvertToRewardData(std::make_shared<R::NoAdsRewardDef>().get()),
                 platform::NotImplementedException);
}

// Sends objects through the serializer and back without a session, once inside the whole game data
// and once in a single interface field.
TEST(RewardsSaved, SavedRecordsAndRunningBoostersSurviveTheProfileWithTheirKinds) {
    AppSystems::GameData data;
    auto onPoint = std::make_shared<MiningPointStatsActivatedBoosterData>();
    onPoint->MiningPointId = "Mine_A";
    onPoint->TimeLeftSeconds = 12.5f;
    // "Zeta" goes in before "Alpha" so that insertion order and alphabetical order differ; with
    // the names swapped, the order check below would prove nothing.
    data.Boosters.ActivatedBoosters.insert_or_assign("Zeta", onPoint);
    data.Boosters.ActivatedBoosters.insert_or_assign("Alpha", std::make_shared<TimeActivatedBoosterData>());
    Core::Client::SharedSerializer serializer;
    auto back = serializer.DeserializeString<AppSystems::GameData>(serializer.SerializeString(data));
    ASSERT_EQ(back->Boosters.ActivatedBoosters.size(), 2u);
    // Activation order is kept, not key order.
    EXPECT_EQ(back->Boosters.ActivatedBoosters.begin()->first, "Zeta");
    // The cast succeeds only if the text kept the concrete kind. The value 12.5 is exact in
    // binary, so plain equality is enough for the time left.
    auto* read = dynamic_cast<MiningPointStatsActivatedBoosterData*>(back->Boosters.ActivatedBoosters.begin()->second.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MiningPointId, "Mine_A");
    EXPECT_EQ(read->TimeLeftSeconds, 12.5f);

    SavedReward slot;
    slot.Reward = std::make_shared<ProductionResourceRewardData>("Iron", 2.5);
    const std::string text = serializer.SerializeString(slot);
    // Pins the type name written into the text. Saved profiles depend on it to find the right
    // kind, so renaming the class must not change this string.
    EXPECT_NE(text.find("Game.ProductionResourceRewardData, Game"), std::string::npos) << text;
    auto slotBack = serializer.DeserializeString<SavedReward>(text);
    auto* resource = dynamic_cast<ProductionResourceRewardData*>(slotBack->Reward.get());
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->ResourceId, "Iron");
    EXPECT_EQ(resource->Amount, 2.5);
}

} // namespace
