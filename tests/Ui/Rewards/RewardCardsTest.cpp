// The reward cards in the whole client: which card each reward kind builds, its texts and
// glow, and that a kind without a card gives none instead of stopping the caller.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "Ui/Components/UiParticleEffect.h"
#include "Ui/Lobby/ScreenEffects.h"
#include "Ui/Rewards/RewardCards.h"
#include "Ui/Rewards/RewardCardsViewBuilder.h"

namespace {

using AppSystems::DependencyScope;

class RewardCardsTest : public TestSupport::HeadlessClientFixture {
protected:
    RewardCardsTest() : HeadlessClientFixture("dravolt_reward_cards_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        Start();
        // The load has to be over before a test body runs, since Builder, Parent and Card
        // dereference what the game scope gives them without a null check.
        RunUntilLoaded(Backend, 900);
        Player.Frames(5);
    }
    static AppSystems::ViewBuilderManager& Builder() { return *DependencyScope::Game()->Resolve<AppSystems::ViewBuilderManager>(); }
    static Ui::ScreenEffects* Parent() { return DependencyScope::Game()->Resolve<Game::GameScreensController>()->ScreenEffects(); }
    // The tests pass temporary rewards, which die at the end of the calling statement, so the card
    // must already hold whatever it shows when this returns. A built card stays under the screen
    // effects view until RemoveInnerView takes it out.
    static Ui::WidgetLootBoxRewardBase* Card(const Game::IRewardInfo& reward) {
        return Ui::CreateRewardCard(Builder(), Parent(), &Parent()->transform(),
                                    *DependencyScope::Game()->Resolve<AppSystems::GameContext>()->Defs, reward);
    }

    // Player is built from a reference to this member, so Backend has to stay declared first:
    // members are constructed in declaration order.
    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
};

TEST_F(RewardCardsTest, EachRewardKindBuildsItsCardWithItsTextsLookAndGlow) {
    struct Row {
        const char* name;
        // A factory and not a ready reward, because each row builds its card twice and uses a
        // fresh reward for each.
        std::function<std::shared_ptr<Game::IRewardInfo>()> reward;
        const char* templateKey;
        const char* amount;
        // Null skips the exact comparison; the sprite name must still be non-empty.
        const char* icon;
        const char* glow;
    };
    // The amount is a plus sign and the count, so 25 reads +25. A production resource's icon is
    // not its id as written: Resource_1 shows Resource_01. The glow is the rare one except for the
    // loot box, whose tier gives the legendary one.
    const Row rows[] = {
        {"booster", [] { return std::make_shared<Game::BoosterRewardInfo>("MiningSpeedUp", 2); }, "WidgetLootBoxRewardBooster", "+2",
         "IconBoostProduction", "UI_Lootbox_Card_Rare"},
        {"time-skip booster", [] { return std::make_shared<Game::BoosterRewardInfo>("TimeSkip_4", 1); },
         "WidgetLootBoxRewardTimeSkipBooster", "+1", nullptr, "UI_Lootbox_Card_Rare"},
        {"currency", [] { return std::make_shared<Game::CurrencyRewardInfo>("Hard", 25); }, "WidgetLootBoxRewardCurrency", "+25", nullptr,
         "UI_Lootbox_Card_Rare"},
        {"manager cards", [] { return std::make_shared<Game::ManagerCardRewardInfo>("Manager_01", 3); }, "WidgetLootBoxRewardManagerCards",
         "+3", "Manager_01", "UI_Lootbox_Card_Rare"},
        {"loot box by its tier", [] { return std::make_shared<Game::LootBoxRewardInfo>("LootBox_Legendary", 1); },
         "WidgetLootBoxRewardLootBox", "+1", nullptr, "UI_Lootbox_Card_Legendary"},
        {"production resource", [] { return std::make_shared<Game::ProductionResourceRewardInfo>("Resource_1", 12); },
         "WidgetLootBoxRewardProductionResource", "+12", "Resource_01", "UI_Lootbox_Card_Rare"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ui::WidgetLootBoxRewardBase* card = Card(*row.reward());
        ASSERT_NE(card, nullptr);
        // Searching for the key allows other text around it in the object's name. The two booster
        // rows still can't pass for each other, as neither key is contained in the other.
        EXPECT_NE(card->gameObject().name().find(row.templateKey), std::string::npos) << card->gameObject().name();
        ASSERT_NE(card->AmountLabel(), nullptr);
        EXPECT_EQ(card->AmountLabel()->text(), row.amount);
        EXPECT_FALSE(card->NameLabel()->text().empty());
        if (row.icon) {
            EXPECT_EQ(card->Icon()->spriteName(), row.icon);
        }
        EXPECT_FALSE(card->Icon()->spriteName().empty());
        // The glow waits hidden until the card lands.
        platform::GameObject* glow = card->Glow();
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->GetComponent<Ui::UiParticleEffect>()->Effect(), row.glow);
        EXPECT_FALSE(glow->activeSelf());
        card->PlayBackgroundEffect();
        EXPECT_TRUE(glow->activeSelf());
        // Closed, the card takes its glow with it, and the pooled card made again has one.
        Parent()->RemoveInnerView(card);
        Player.Frames();
        // The pointer is read after the card was removed, which works because a closed card goes
        // back to its pool and is not destroyed.
        EXPECT_EQ(card->Glow(), nullptr);
        Ui::WidgetLootBoxRewardBase* again = Card(*row.reward());
        ASSERT_NE(again->Glow(), nullptr);
        // A glow left over from the first use would make this count 2.
        EXPECT_EQ(again->Glow()->transform().parent()->childCount(), 1u);
        Parent()->RemoveInnerView(again);
        Player.Frames();
    }
}

TEST_F(RewardCardsTest, AManagersFirstCardsShowTheNewBadge) {
    auto& managers = *DependencyScope::Game()->Resolve<Game::ManagersLogicManager>();
    // The reward was granted before its card shows: the three are all the manager holds.
    managers.AddManagerCards("Manager_01", 3, "test");
    auto* card = dynamic_cast<Ui::WidgetLootBoxRewardManagerCards*>(Card(Game::ManagerCardRewardInfo("Manager_01", 3)));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->NewShown());
    Parent()->RemoveInnerView(card);
    // Two more are not its first.
    managers.AddManagerCards("Manager_01", 2, "test");
    // The manager now holds 5 cards and the reward brings 2; for the first card both numbers were
    // 3.
    card = dynamic_cast<Ui::WidgetLootBoxRewardManagerCards*>(Card(Game::ManagerCardRewardInfo("Manager_01", 2)));
    EXPECT_FALSE(card->NewShown());
    Parent()->RemoveInnerView(card);
}

TEST_F(RewardCardsTest, AKindWithoutACardGivesNone) {
    // Null is an ordinary result here, so code that builds cards from mixed rewards has to test
    // the pointer before using it.
    EXPECT_EQ(Card(Game::NoAdsRewardInfo()), nullptr);
}

} // namespace
