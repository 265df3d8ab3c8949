// Loot boxes in a whole session: fixed drops by opening number, random drop groups
// over a seeded source, a box that holds itself, and a failed grant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Random/Random.h"

using namespace Game;
using namespace Game::Testing;
namespace G = Definitions::LootBoxes::DropGroups;

namespace {

// "kind id amount" per reward, in order.
std::string Describe(const LootBoxOpeningResult& result) {
    // The box id and colon come first, so an opening without rewards still reads as "Box:" and
    // cannot be mistaken for no opening.
    std::string text = result.LootBoxId() + ":";
    for (const auto& reward : result.Rewards()) {
        // The casts are tried in turn and a reward of none of these types adds no text. Amounts
        // are cut to four characters of their six-decimal form: 7 gives "7.00" and 15 gives
        // "15.0", which is why the expected strings differ in decimals.
        if (auto* c = dynamic_cast<const CurrencyRewardInfo*>(reward.get()))
            text += " " + c->CurrencyId() + " " + std::to_string(c->Amount()).substr(0, 4);
        else if (auto* m = dynamic_cast<const ManagerCardRewardInfo*>(reward.get()))
            text += " " + m->ManagerId() + " " + std::to_string(m->CardsCount());
        else if (auto* b = dynamic_cast<const BoosterRewardInfo*>(reward.get()))
            text += " " + b->BoosterId() + " " + std::to_string(b->Count());
        else if (auto* l = dynamic_cast<const LootBoxRewardInfo*>(reward.get()))
            text += " box " + l->LootBoxId();
    }
    return text;
}

// One session per test, with a seeded random source and a log of announced openings. Tests change
// the definitions through Box(), open boxes by id, then compare the log, the saved record and the
// wallet.
class LootBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the game loads, so that whatever draws from the shared source gives the
        // same rolls in each run. TearDown takes the source away again to keep it from reaching
        // other tests.
        platform::Random::SetShared(std::make_shared<platform::Random>(11));
        App.LoadGame();
        // Gives the profile a net worth for Soft drops to be a share of: with 300 spent, a roll of
        // 5 comes out as 15, that is 5 percent.
        App.Context->GameData->Statistics.SoftSpend = 300;
        // Results become text at the moment they are announced, so Opened also records the order
        // in which nested openings finish.
        LootBoxes().OnLootBoxOpened.Subscribe(
            [this](std::shared_ptr<const LootBoxOpeningResult> r) { Opened.push_back(Describe(*r)); });
    }
    void TearDown() override { platform::Random::SetShared(nullptr); }

    LootBoxesLogicManager& LootBoxes() { return App.Get<LootBoxesLogicManager>(); }
    // A mutable reference into this session's definitions: a change made here takes effect at the
    // next opening.
    Definitions::LootBoxes::LootBoxDef& Box() { return App.Defs->LootBoxes->LootBoxes["Box"]; }
    const LootBoxData& Saved(const char* id) { return App.Context->GameData->LootBoxes.LootBoxes.at(id); }

    GameFixture App{"lootboxes", RewardFeaturesDefinitions()};
    std::vector<std::string> Opened;
};

TEST_F(LootBoxesTest, TheFixedDropServesItsOpeningNumberAndTheGroupsRollFromThen) {
    LootBoxes().OpenLootBox("Box", "shop");
    // Moves the device clock between the openings, so the LastTimeOpened check below can tell the
    // second opening from the first.
    App.DeviceClockMs += 5000;
    LootBoxes().OpenLootBox("Box", "shop");
    // Rare cards: 3 managers asked, 2 exist; 5 cards dealt in whole passes give 3 each.
    // The booster group's chance is 0.
    ASSERT_EQ(Opened.size(), 2u);
    // Number 1 has a fixed drop, which replaces the groups. Number 2 has none, so the groups roll
    // for it.
    EXPECT_EQ(Opened[0], "Box: Hard 7.00");
    // Which manager is dealt first depends on the draw, so both orders pass and the test does not
    // hang on the seed.
    const bool eitherOrder = Opened[1] == "Box: Hard 5.00 Rare_Ship 3 Rare_Prod 3" ||
                             Opened[1] == "Box: Hard 5.00 Rare_Prod 3 Rare_Ship 3";
    EXPECT_TRUE(eitherOrder) << Opened[1];
    EXPECT_EQ(Saved("Box").OpenCount, 2);
    EXPECT_EQ(Saved("Box").LastTimeOpened, App.DeviceClockMs);
    EXPECT_EQ(App.Get<CurrencyLogicManager>().GetValue("Hard"), 7 + 5);
    EXPECT_EQ(App.Get<ManagersLogicManager>().GetManagerCards("Rare_Prod"), 3);
    // The placement given to OpenLootBox travels with the cards into the analytics event.
    EXPECT_EQ(App.Sent->Last("card_get", "placement"), "shop");
}

TEST_F(LootBoxesTest, DropGroupsByTheirRules) {
    // The casts rely on the currency group coming first and the card group second in the
    // definitions. In another order they give null, and the loop below would dereference it.
    auto currency = std::dynamic_pointer_cast<G::CurrencyLootBoxDropGroup>(Box().DropGroups[0]);
    auto cards = std::dynamic_pointer_cast<G::ManagerCardsLootBoxDropGroup>(Box().DropGroups[1]);
    // Without this the first case would be opening number 1 and get the fixed 7 Hard instead of a
    // roll.
    Box().PredefinedDrop.clear();
    struct Case {
        const char* name;
        std::vector<Definitions::LootBoxes::DropGroups::DropEntities::LootBoxCurrencyDropDef> currencies;
        Definitions::LootBoxes::DropGroups::DropEntities::LootBoxManagerCardsDropDef rare;
        const char* expected;
    };
    // A currency entry is an id, a weight and two bounds of the amount; a card entry has two
    // bounds for the cards and two for the managers. The bounds are equal throughout, which makes
    // the amounts independent of the roll. In the last case 7 cards over 2 managers take four
    // whole passes, so 4 each and 8 in total.
    const std::vector<Case> cases = {
        {"soft is a share of the net worth", {{"Soft", 1, 5, 5}}, {0, 0, 1, 1}, "Box: Soft 15.0"},
        {"no cards dealt: nothing for the kept managers", {{"Hard", 1, 2, 2}}, {0, 0, 2, 2}, "Box: Hard 2.00"},
        {"a weight of 0 is never picked", {{"Soft", 0, 1, 1}, {"ManagerUpgrade", 3, 4, 4}}, {0, 0, 0, 0},
         "Box: ManagerUpgrade 4.00"},
        {"7 over 2 managers: 4 each", {}, {7, 7, 2, 2}, nullptr},
    };
    for (const auto& c : cases) {
        // The pointers share the groups with the box definition, so these assignments change what
        // the next opening rolls.
        currency->CurrenciesForDrop = c.currencies;
        cards->ManagerCardsDropByTier[Definitions::Enums::Tier::Rare] = c.rare;
        Opened.clear();
        LootBoxes().OpenLootBox("Box", "test");
        ASSERT_EQ(Opened.size(), 1u) << c.name;
        // A null expectation stands for a result whose manager order is free; it is searched for
        // both parts instead of compared whole.
        if (c.expected) {
            EXPECT_EQ(Opened[0], c.expected) << c.name;
        } else {
            EXPECT_NE(Opened[0].find("Rare_Ship 4"), std::string::npos) << Opened[0];
            EXPECT_NE(Opened[0].find("Rare_Prod 4"), std::string::npos) << Opened[0];
        }
    }
}

TEST_F(LootBoxesTest, ABoxHoldingItselfOpensItsNextNumberAndEnds) {
    // Number 1 holds the box itself and number 2 does not. The outer opening therefore has to be
    // counted before the inner one starts: served number 1 again, the inner box would hold yet
    // another and the chain would not end.
    LootBoxes().OpenLootBox("Nested", "offer");
    // The inner opening (number 2) is announced first.
    EXPECT_EQ(Opened, (std::vector<std::string>{"Nested: Soft 3.00", "Nested: box Nested Hard 1.00"}));
    EXPECT_EQ(Saved("Nested").OpenCount, 2);
}

TEST_F(LootBoxesTest, AFailedGrantKeepsWhatWasGrantedButNeitherCountsNorAnnounces) {
    // "Gems" is not a defined currency, so granting this reward throws.
    auto unknown = std::make_shared<Definitions::Rewards::CurrencyRewardDef>();
    unknown->Reward = {"Gems", 1};
    auto hard = std::make_shared<Definitions::Rewards::CurrencyRewardDef>();
    hard->Reward = {"Hard", 2};
    // The order matters: Hard is granted first, so the failure comes when part of the drop is
    // already in the wallet.
    Box().PredefinedDrop[1].Rewards = {hard, unknown};
    EXPECT_THROW(LootBoxes().OpenLootBox("Box", "shop"), platform::KeyNotFoundException);
    // The count stays at 0, so the box is still due its first opening number.
    EXPECT_EQ(Saved("Box").OpenCount, 0);
    EXPECT_TRUE(Opened.empty());
    // There is no rollback: the 2 Hard granted before the exception stay.
    EXPECT_EQ(App.Get<CurrencyLogicManager>().GetValue("Hard"), 2);
    EXPECT_THROW(LootBoxes().OpenLootBox("Nope", "shop"), platform::KeyNotFoundException);
}

TEST_F(LootBoxesTest, OpeningsWaitGrantedAndAreShownOneAfterAnotherWhenAsked) {
    // Stands in for the real dialog: it notes what it was asked to show and stays open until the
    // test calls Closed.
    struct Dialog : ILootBoxOpeningDialog {
        void ShowLootBoxOpening(std::shared_ptr<ILootBoxOpeningConfig> config, std::function<void()> onComplete) override {
            Shown.push_back(config->LootBoxes().at(0).LootBoxViewDef->Icon + " x" +
                            std::to_string(config->LootBoxes().at(0).GeneratedRewards.size()));
            Close = std::move(onComplete);
        }
        // As a dialog closing: its callback leaves with it.
        void Closed() {
            // Calling the callback may show the next opening at once, which assigns Close again.
            // Moving it to a local first keeps the running function from being overwritten and the
            // new callback from being lost.
            auto close = std::move(Close);
            close();
        }
        std::vector<std::string> Shown;
        std::function<void()> Close;
    };
    auto& queue = App.Get<LootBoxesViewController>();
    int done = 0;
    queue.OpenDelayed([&] { ++done; });  // nothing queued: at once
    EXPECT_EQ(done, 1);

    LootBoxes().OpenLootBox("Box", "offer");
    LootBoxes().OpenLootBox("Nested", "offer");  // two openings: the inner one and itself
    EXPECT_EQ(queue.QueuedCount(), 3u);
    queue.OpenDelayed(nullptr);  // no dialog bound yet: they keep waiting
    EXPECT_EQ(queue.QueuedCount(), 3u);

    // Bound only now, after the queue has already been asked once, so the queue has to look for
    // the dialog at the time of the request.
    auto dialog = std::make_shared<Dialog>();
    AppSystems::DependencyScope::AddGameChildScope(
        [&](AppSystems::ContainerBuilder& b) { b.RegisterInstance<ILootBoxOpeningDialog>(dialog); });
    queue.OpenDelayed([&] { ++done; });
    // Only the first opening is shown; the next waits for this one to close. "x1" is the single
    // reward of the fixed drop.
    EXPECT_EQ(dialog->Shown, (std::vector<std::string>{"Icon_Box x1"}));
    dialog->Closed();
    dialog->Closed();
    // Two closings have brought up the second and third openings. The third is still on screen, so
    // the callback has not run yet.
    EXPECT_EQ(dialog->Shown.size(), 3u);
    EXPECT_EQ(done, 1);
    dialog->Closed();  // the last one closes: the callback runs
    EXPECT_EQ(done, 2);
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

} // namespace
