/*
 * Checks how ids, enum values and quest data become label keys and short display texts. The key
 * test compares plain strings; the stat, description and progress tests go on to finished texts,
 * using the shipped localization and definitions where names must be looked up. Small factories
 * build quest triggers, and FixedQuest wraps one with a value to reach the overloads that take a
 * whole quest. The last test gathers the keys over the shipped data and asks the text table for
 * each of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Game/Features/Ranks/Quests/IQuestLogicProcessor.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/ShippedContent.h"

using Definitions::Enums::MiningPointStat;
using Definitions::Enums::Tier;
using Ui::LabelsHelper;
namespace Triggers = Definitions::Ranks::QuestTriggers;

namespace {

// A quest of the current rank as the rank logic hands it out.
class FixedQuest final : public Game::IQuestLogicProcessor {
public:
    // The trigger must not be null, as the accessors dereference it without a check. The value
    // stays as given here, since nothing in the class changes it.
    FixedQuest(std::shared_ptr<Triggers::QuestTriggerBaseDef> trigger, double value) : _trigger(std::move(trigger)) {
        _data.Value = value;
    }
    const Triggers::QuestTriggerBaseDef& QuestTriggerBaseDef() const override { return *_trigger; }
    const Game::QuestData& QuestData() const override { return _data; }
    Core::Client::GameEvent<>& OnQuestValueChanged() override { return _changed; }
    Core::Client::GameEvent<Game::QuestData&>& OnQuestCompleted() override { return _completed; }
    bool IsCompleted() const override { return _data.Value >= _trigger->TargetValue; }
    // The target must not be zero; 12345 of 100000 gives about 0.123.
    float GetProgress01() const override { return static_cast<float>(_data.Value / _trigger->TargetValue); }
    void InitializeDefaultProgress() override {}
    void Uninit() override {}

private:
    std::shared_ptr<Triggers::QuestTriggerBaseDef> _trigger;
    Game::QuestData _data;
    // This class raises neither event; they exist because the accessors have to return references
    // to something that lives as long as the quest.
    Core::Client::GameEvent<> _changed;
    Core::Client::GameEvent<Game::QuestData&> _completed;
};

// Makes a trigger of the given kind with only its target filled in; ids are left to the caller.
template <class T>
std::shared_ptr<T> Trigger(double target) {
    auto t = std::make_shared<T>();
    t->TargetValue = target;
    return t;
}

// The default target of 1 suits the description cases, whose texts show no number; the progress
// cases pass their own.
std::shared_ptr<Triggers::CurrencyQuestTriggerDef> Currency(const char* id, Triggers::QuestTriggerCurrencyType type,
                                                            double target = 1) {
    auto t = Trigger<Triggers::CurrencyQuestTriggerDef>(target);
    t->CurrencyId = id;
    t->Type = type;
    return t;
}

// The id is not checked here, which lets a test build a trigger for a resource that does not
// exist.
std::shared_ptr<Triggers::ProductionResourceQuestTriggerDef> Resource(
    const char* id, Triggers::QuestTriggerProductionResourceType type, double target = 1) {
    auto t = Trigger<Triggers::ProductionResourceQuestTriggerDef>(target);
    t->ResourceId = id;
    t->Type = type;
    return t;
}

} // namespace

TEST(LabelsHelper, KeysFromIdsAndMemberNames) {
    // The id is appended as it stands and nothing is looked up, so made-up ids such as "U" work.
    // Enum values contribute the name of their member.
    const std::pair<std::string, const char*> cases[] = {
        {LabelsHelper::GetCurrencyNameKey("Soft"), "Currency_Soft"},
        {LabelsHelper::GetProductionResourceNameKey("Resource_1"), "ProductionResource_Resource_1"},
        {LabelsHelper::GetMiningPointStatNameKey(MiningPointStat::ProductionSpeed), "MiningPoint_StatName_ProductionSpeed"},
        {LabelsHelper::GetMiningPointStatNameKey(MiningPointStat::ShipSpeed), "MiningPoint_StatName_ShipSpeed"},
        {LabelsHelper::GetMiningPointNameKey("Mine_01"), "MiningPoint_Name_Mine_01"},
        {LabelsHelper::GetUpgradeNameKey("U"), "Upgrade_Name_U"},
        {LabelsHelper::GetUpgradeDescriptionKey("U"), "Upgrade_Description_U"},
        {LabelsHelper::GetTierNameKey(Tier::Legendary), "Tier_Legendary"},
        {LabelsHelper::GetTierNameKey(Tier::Epic), "Tier_Epic"},
        {LabelsHelper::GetTierNameKey(static_cast<Tier>(0)), "Tier_0"},  // a value without a name: its number
        {LabelsHelper::GetManagerNameKey("M"), "ManagerName_M"},
        {LabelsHelper::GetBoosterNameKey("B"), "Booster_Name_B"},
        {LabelsHelper::GetBoosterDescriptionKey("B"), "Booster_Description_B"},
        {LabelsHelper::GetLootBoxNameKey("L"), "LootBox_Name_L"},
        {LabelsHelper::GetShopBlockNameKey("S"), "ShopBlock_Name_S"},
        {LabelsHelper::GetQuestCurrencyNameKey("Earn"), "Quest_Currency_Earn"},
        {LabelsHelper::GetQuestResourceNameKey("Own"), "Quest_Resource_Own"},
        {LabelsHelper::GetQuestResourceGetOrOwnNameKey("Product", "Earn"), "Quest_Resource_Product_Earn"},
        {LabelsHelper::GetQuestBoosterNameKey("B"), "Quest_UseBooster_B"},
    };
    // The left side is a std::string, so the texts are compared and not the pointers.
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(LabelsHelper, MiningPointStatValues) {
    UiTests::ShippedLocalization texts;
    // A reference into texts, which therefore has to live until the last check.
    const auto& loc = texts.Manager;
    // Production speed is shortened to three significant digits: 12345 is 12.345 thousand and
    // shows as 12.3 K, while 1150 shows as 1.15 K. The "/s" is added around the number.
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ProductionSpeed, 12345), "12.3 K/s");
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ProductionSpeed, 1150), "1.15 K/s");
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ShipSpeed, 2.46), "2.5");
    // Below one the leading zero is dropped.
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ShipSpeed, 0.5), ".5");
    // Ship speed keeps one decimal, and an exact half rounds up: 0.25 gives .3, where rounding to
    // the even digit would give .2.
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ShipSpeed, 0.25), ".3");
    // Capacity is a whole number after an "x", again with halves rounded up, so 12.5 becomes 13
    // and not 12.
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ShipCapacity, 12.5), "x13");
    EXPECT_EQ(LabelsHelper::FormatMiningPointStat(loc, MiningPointStat::ShipCapacity, 7), "x7");
    // The cast makes a stat that has no format; it throws instead of falling back to a plain
    // number.
    EXPECT_THROW(LabelsHelper::FormatMiningPointStat(loc, static_cast<MiningPointStat>(3), 1),
                 platform::ArgumentOutOfRangeException);
}

TEST(LabelsHelper, QuestDescriptionsByTriggerKind) {
    UiTests::ShippedLocalization texts;
    AppSystems::GameContext context;
    // Needed because a trigger holds only ids: a resource's kind, which is part of the key for Own
    // and Earn, comes from the definitions.
    context.Defs = UiTests::ShippedDefs();
    using C = Triggers::QuestTriggerCurrencyType;
    using R = Triggers::QuestTriggerProductionResourceType;
    auto point = Trigger<Triggers::UnlockMiningPointQuestTriggerDef>(1);
    point->MiningPointId = "Mine_01";
    auto upgrade = Trigger<Triggers::UnlockUpgradeQuestTriggerDef>(1);
    upgrade->UpgradeId = "UnlockMiningPoints_01";
    auto booster = Trigger<Triggers::UseBoosterQuestTriggerDef>(1);
    booster->BoosterId = "MiningSpeedUp";
    // Own and Earn of a resource choose their sentence by its kind, so Product_1 is made while
    // Resource_1 is kept in stock. The name put into the sentence is itself a translated label,
    // such as "Stone" for Resource_1.
    const std::pair<std::shared_ptr<Triggers::QuestTriggerBaseDef>, const char*> cases[] = {
        {Currency("Soft", C::Earn), "Earn Coins"},
        {Currency("Soft", C::Own), "Save up Coins"},
        {Resource("Product_1", R::Earn), "Make Bricks"},            // Quest_Resource_Product_Earn
        {Resource("Resource_1", R::Own), "Have Stone in stock"},    // Quest_Resource_Raw_Own
        {Resource("Resource_1", R::Spend), "Use up Stone"},         // Quest_Resource_Spend for any kind
        {point, "Build Stone Quarry"},
        {upgrade, "Research New Stations 01"},
        {Trigger<Triggers::AccumulateNetWorthQuestTriggerDef>(1), "Invest in your base"},
        {booster, "Use Mining Rush"},
    };
    for (const auto& [trigger, want] : cases)
        EXPECT_EQ(LabelsHelper::GetQuestDescription(context, texts.Manager, trigger.get()), want);
    // A null trigger matches no kind of quest and throws, so callers must not pass one for an
    // empty slot.
    EXPECT_THROW(LabelsHelper::GetQuestDescription(context, texts.Manager, nullptr), platform::NotImplementedException);
    // An unknown resource id fails at the lookup in the definitions, with a different exception
    // from that of an unhandled trigger.
    EXPECT_THROW(LabelsHelper::GetQuestDescription(context, texts.Manager, Resource("Nope", R::Own).get()),
                 platform::KeyNotFoundException);
}

TEST(LabelsHelper, QuestProgress) {
    using C = Triggers::QuestTriggerCurrencyType;
    using R = Triggers::QuestTriggerProductionResourceType;
    // Counts and resource amounts are cut, not rounded: 2.9 of 3 shows as 2/3 and 999.9 as 999, so
    // a quest never looks further along than it is. From a thousand up both sides are shortened,
    // as in 12345 of 100000 giving 12.3 K/100 K.
    const std::tuple<std::shared_ptr<Triggers::QuestTriggerBaseDef>, double, const char*> cases[] = {
        {Trigger<Triggers::UnlockUpgradeQuestTriggerDef>(3), 1.0, "1/3"},
        {Trigger<Triggers::UnlockMiningPointQuestTriggerDef>(3), 2.9, "2/3"},
        {Trigger<Triggers::UseBoosterQuestTriggerDef>(5), 0, "0/5"},
        {Currency("Soft", C::Earn, 100000), 12345, "12.3 K/100 K"},
        {Trigger<Triggers::AccumulateNetWorthQuestTriggerDef>(2500000), 1150, "1.15 K/2.5 M"},
        {Resource("Resource_1", R::Own, 120), 37.8, "37/120"},
        {Resource("Resource_1", R::Earn, 12345), 999.9, "999/12.3 K"},
    };
    for (const auto& [trigger, value, want] : cases)
        EXPECT_EQ(LabelsHelper::GetQuestProgressString(trigger.get(), value), want);
    // Progress treats a null trigger as the description does.
    EXPECT_THROW(LabelsHelper::GetQuestProgressString(nullptr, 1), platform::NotImplementedException);

    // Through the rank's quest: its trigger and its saved value.
    UiTests::ShippedLocalization texts;
    AppSystems::GameContext context;
    context.Defs = UiTests::ShippedDefs();
    // The same target and value as the currency row above, so the quest overload must give the
    // same text as the trigger and value passed separately.
    const FixedQuest quest(Currency("Soft", C::Own, 100000), 12345);
    EXPECT_EQ(LabelsHelper::GetQuestProgressString(texts.Manager, quest), "12.3 K/100 K");
    // The description depends on the trigger alone; the saved value of 12345 does not appear in
    // it.
    EXPECT_EQ(LabelsHelper::GetQuestDescription(context, texts.Manager, quest), "Save up Coins");
    EXPECT_THROW(LabelsHelper::GetQuestProgressString(nullptr, 1), platform::NotImplementedException);
}

// Every key built here over the shipped design data has a text in the shipped table.
TEST(LabelsHelper, ShippedTableHoldsEveryBuiltKey) {
    UiTests::ShippedLocalization texts;
    const auto defs = UiTests::ShippedDefs();
    // Fixed keys with no id in them are listed by hand, so a new one is covered only once it is
    // added here.
    std::vector<std::string> keys = {"PerSecondFormat",      "Quest_UnlockMiningPoint", "Quest_UnlockUpgrade",
                                     "Quest_AccumulateNetWorth", "Quest_Resource_Spend", "Timer_Seconds",
                                     "Timer_Minutes",        "Timer_MinutesSeconds",    "Timer_HoursMinutes",
                                     "Timer_DaysHours"};
    // The stats, tiers and quest kinds are also written out, so a new enum member has to be added
    // to these loops to be checked.
    for (auto stat : {MiningPointStat::ProductionSpeed, MiningPointStat::ShipSpeed, MiningPointStat::ShipCapacity})
        keys.push_back(LabelsHelper::GetMiningPointStatNameKey(stat));
    for (auto tier : {Tier::Rare, Tier::Epic, Tier::Legendary}) keys.push_back(LabelsHelper::GetTierNameKey(tier));
    for (const char* kind : {"Own", "Earn", "Spend"}) keys.push_back(LabelsHelper::GetQuestCurrencyNameKey(kind));
    // Spend is absent because it uses one key for all kinds of resource, and that key is in the
    // fixed list above.
    for (const char* type : {"Raw", "Material", "Product"})
        for (const char* kind : {"Own", "Earn"}) keys.push_back(LabelsHelper::GetQuestResourceGetOrOwnNameKey(type, kind));
    // From here on the keys come from the definitions, so new design data is checked without a
    // change to the test.
    for (const auto& [id, def] : defs->Currencies->Currencies) keys.push_back(LabelsHelper::GetCurrencyNameKey(id));
    for (const auto& [id, def] : defs->Resources->Resources) keys.push_back(LabelsHelper::GetProductionResourceNameKey(id));
    for (const auto& [id, def] : defs->MiningPoints->MiningPoints) keys.push_back(LabelsHelper::GetMiningPointNameKey(id));
    for (const auto& [id, def] : defs->Upgrades->Upgrades) {
        keys.push_back(LabelsHelper::GetUpgradeNameKey(id));
        keys.push_back(LabelsHelper::GetUpgradeDescriptionKey(id));
    }
    for (const auto& [id, def] : defs->Managers->Managers) keys.push_back(LabelsHelper::GetManagerNameKey(id));
    for (const auto& [id, def] : defs->Boosters->Boosters) {
        keys.push_back(LabelsHelper::GetBoosterNameKey(id));
        keys.push_back(LabelsHelper::GetBoosterDescriptionKey(id));
        // A booster needs a third text, for the quest that asks the player to use it.
        keys.push_back(LabelsHelper::GetQuestBoosterNameKey(id));
    }
    for (const auto& [id, def] : defs->LootBoxes->LootBoxes) keys.push_back(LabelsHelper::GetLootBoxNameKey(id));
    // The shop blocks are a plain sequence without keys, so the id is read from the block itself.
    for (const auto& block : defs->Shop->ShopBlocks) keys.push_back(LabelsHelper::GetShopBlockNameKey(block->ShopBlockId));
    // The hand-written lists give 10 + 3 + 3 + 3 + 6 = 25 keys, so passing 60 proves that the
    // definitions were loaded; with empty ones the loop below would check very little and still
    // succeed.
    ASSERT_GT(keys.size(), 60u);
    // Expected and not asserted, so one run names all the missing keys.
    for (const std::string& key : keys) EXPECT_TRUE(texts.Manager.HasLabel(key)) << key;
}
