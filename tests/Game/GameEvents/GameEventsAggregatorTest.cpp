// Rank triggers: fired once when the rank is reached (at once when it already is,
// also for a rank reached before the load), dropped after firing, silent after Uninit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/ProgressionTestScope.h"

using namespace Game;
using namespace Game::Testing;
using Definitions::GameEvents::RankReachedGameEventTriggerDef;

namespace {

// Holds one running game at a time: Start builds it from a saved rank, SetRank moves it on, and a
// test that needs several games tears down and restarts between them.
class GameEventsTest : public ::testing::Test {
protected:
    // Called from App's initialiser, before Scope and Events exist, so it is static and uses no
    // member.
    static std::shared_ptr<Definitions::DefinitionsHolder> Defs() {
        auto defs = ProgressionDefinitions();
        defs->Ranks->Ranks.resize(8);  // ranks 1 to 7, none with quests
        return defs;
    }
    // Raises the rank as the debug console does: set it, then the change event.
    void SetRank(int rank) {
        // The new rank has to be stored before the event is raised, since callbacks read the rank
        // while the event runs.
        App.Context->GameData->Ranks.Rank = rank;
        Scope->Ranks->OnRankChanged.Invoke();
    }
    void Start(int savedRank) {
        // Set before the scope is built, so that the progression starts with this rank as it would
        // from a loaded save.
        App.Context->GameData->Ranks.Rank = savedRank;
        Scope = std::make_unique<ProgressionScope>(App);
        Events = AppSystems::DependencyScope::Resolve<GameEventsAggregator>();
    }

    // Members go in reverse order: the aggregator reference first, then the scope, and last App,
    // which the scope was built on.
    GameFixture App{"gameevents", Defs()};
    std::unique_ptr<ProgressionScope> Scope;
    std::shared_ptr<GameEventsAggregator> Events;
};

TEST_F(GameEventsTest, ARankTriggerFiresOnceWhenTheRankIsReached) {
    struct Case {
        const char* Name;
        int SavedRank;
        int TriggerRank;
        std::vector<int> Changes;  // the ranks set one after the other
        std::vector<int> FiredAt;  // the rank at each firing
    };
    // In "jumped over" the trigger waits for rank 2 and the rank goes from 1 to 4: it fires once,
    // seeing 4, and the later change to 5 adds nothing. In the first case it fires inside
    // RunProcessor, before any change, so it sees the saved 5.
    const Case cases[] = {
        {"reached before the load", 5, 3, {6}, {5}},
        {"reached exactly", 1, 3, {2, 3, 4, 5}, {3}},
        {"jumped over", 1, 2, {4, 5}, {4}},
        {"never reached", 1, 7, {2, 3}, {}},
    };
    for (const Case& c : cases) {
        Start(c.SavedRank);
        std::vector<int> fired;
        RankReachedGameEventTriggerDef trigger(c.TriggerRank);
        Events->RunProcessor(trigger, [&] { fired.push_back(Scope->Ranks->GetRank()); });
        for (int rank : c.Changes) SetRank(rank);
        EXPECT_EQ(fired, c.FiredAt) << c.Name;
        // A trigger that fired is no longer registered; the one for rank 7 is still waiting, hence
        // 1.
        EXPECT_EQ(Events->RegisteredCount(), c.FiredAt.empty() ? 1u : 0u) << c.Name;
        // Taken down from the inside out: triggers, then scope, then App, so the next case starts
        // without leftovers.
        Events->Uninit();
        Scope.reset();
        App.Restart();
    }
}

TEST_F(GameEventsTest, TriggersOfOneOwnerFireApartAndUninitSilencesTheRest) {
    Start(1);
    std::vector<std::string> fired;
    RankReachedGameEventTriggerDef two(2), four(4), six(6);
    Events->RunProcessor(two, [&] { fired.push_back("two"); });
    Events->RunProcessor(four, [&] { fired.push_back("four"); });
    Events->RunProcessor(six, [&] { fired.push_back("six"); });
    // A second Resolve, with the same trigger definition used again: both callbacks run at rank 2,
    // in the order they were added.
    auto other = AppSystems::DependencyScope::Resolve<GameEventsAggregator>();
    other->RunProcessor(two, [&] { fired.push_back("other two"); });
    SetRank(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"two", "other two"}));
    EXPECT_EQ(Events->RegisteredCount(), 2u);
    // Fires "four" and leaves "six" as the one still waiting, which Uninit drops before rank 6
    // comes.
    SetRank(4);
    Events->Uninit();
    SetRank(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"two", "other two", "four"}));
    EXPECT_EQ(Events->RegisteredCount(), 0u);
}

TEST_F(GameEventsTest, ACallbackMayDropEveryTriggerOfItsOwnerWhileTheRankChangeIsRaised) {
    Start(1);
    int fired = 0;
    RankReachedGameEventTriggerDef two(2), three(3);
    // The rank jumps from 1 to 3, so all three triggers are due in the same event. The first one
    // added runs first and drops the others, which must then stay silent although the event is
    // still being raised; a count above 1 means a dropped callback ran.
    Events->RunProcessor(two, [&] {
        ++fired;
        Events->Uninit();
    });
    Events->RunProcessor(two, [&] { ++fired; });
    Events->RunProcessor(three, [&] { ++fired; });
    SetRank(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Events->RegisteredCount(), 0u);
}

TEST_F(GameEventsTest, AnUnknownTriggerKindIsRefused) {
    Start(1);
    // Fits the parameter type of RunProcessor but is no kind that it knows.
    struct OtherTrigger : Definitions::GameEvents::IGameEventTriggerDef {};
    OtherTrigger other;
    try {
        Events->RunProcessor(other, [] {});
        FAIL() << "accepted";
    } catch (const platform::ArgumentException& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Unknown trigger type ", 0), 0u) << e.what();
    }
    // A refused trigger must leave no entry behind.
    EXPECT_EQ(Events->RegisteredCount(), 0u);
}

} // namespace
