#include <gtest/gtest.h>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"

using namespace AppSystems;
using Core::Client::GameEvent;

namespace {

// Counts calls only, so a handler registered twice shows up as two calls for one invoke.
struct Listener {
    int Calls = 0;
    void OnValue(int) { ++Calls; }
};

// Two aggregators listen to the same event, which shows that clearing one leaves the other's
// handler in place.
TEST(GameSubscribeAggregatorTest, ClearReachesOnlyTheOwnersHandlersAndDuplicatesTwice) {
    GameEvent<int> ev;
    GameEvent<> other;
    GameSubscribeAggregator mine, theirs;
    Listener me, you;
    int plain = 0;
    mine.ListenGameEvent(ev, &me, &Listener::OnValue);
    mine.ListenGameEvent(ev, &me, &Listener::OnValue); // recorded twice
    mine.ListenGameEvent(other, [&] { ++plain; });
    theirs.ListenGameEvent(ev, &you, &Listener::OnValue);
    ev.Invoke(1);
    other.Invoke();
    EXPECT_EQ(me.Calls, 2);
    EXPECT_EQ(plain, 1);

    // Must drop both records of the duplicate handler as well as the plain lambda. After it, only
    // the other aggregator's listener is left: it has heard both invokes, and the event counts one
    // subscriber.
    mine.ClearSubscriptions();
    ev.Invoke(2);
    other.Invoke();
    EXPECT_EQ(me.Calls, 2);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(you.Calls, 2);
    EXPECT_EQ(ev.SubscriberCount(), 1u);
    EXPECT_FALSE(other.HasSubscribers());
}

TEST(GameSubscribeAggregatorTest, RemoveSubscriptionUndoesEveryRecordOfThatHandler) {
    GameEvent<const std::string&, double> ev;
    GameSubscribeAggregator agg;
    std::string seen;
    // The returned handler is registered a second time below, giving two records of one handler.
    // One removal has to take out both, leaving the "!" lambda as the sole subscriber.
    auto d = agg.ListenGameEvent(ev, [&](const std::string& s, double) { seen += s; });
    agg.ListenGameEvent(ev, d);
    agg.ListenGameEvent(ev, [&](const std::string&, double) { seen += "!"; });
    agg.RemoveSubscription(ev, d);
    ev.Invoke("x", 1.0);
    EXPECT_EQ(seen, "!");
    EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(HardTutorialAggregatorTest, EachIdIsBoundOnceAndForceMovesIt) {
    HardTutorialAggregator agg;
    int viewA = 0, viewB = 0;
    int buttonA = 1, buttonB = 2;
    agg.Bind(&viewA, &buttonA, "a");
    agg.Bind(&viewB, &buttonB, "a"); // ignored
    EXPECT_EQ(agg.TryResolveId<int*>("a"), &buttonA);
    // Force takes the id away from the first view, so that view's own lookup then gives null.
    agg.Bind(&viewB, &buttonB, "a", true);
    EXPECT_EQ(agg.TryResolveId<int*>("a"), &buttonB);
    EXPECT_EQ(agg.GetBinding<int*>(&viewA, "a"), nullptr);
    EXPECT_EQ(agg.GetBinding<int*>(&viewB, "a"), &buttonB);
    EXPECT_EQ(agg.TryResolveId<int*>("nobody"), nullptr);
    // A wrong type for a bound id throws, whereas an unknown id just gives null.
    EXPECT_THROW(agg.TryResolveId<double*>("a"), platform::InvalidCastException);

    agg.Bind(&viewA, std::string("boxed"), "b");
    agg.Bind(&viewA, &buttonA, "c");
    EXPECT_EQ(agg.GetBinding<std::string>(&viewA, "b"), "boxed");
    agg.Unbind(&viewA, "b");
    EXPECT_FALSE(agg.HasBindingId("b"));
    EXPECT_TRUE(agg.HasBindingId("c"));
    // Without an id, everything the view still holds goes. "a" survives because force had moved it
    // to the other view.
    agg.Unbind(&viewA);
    EXPECT_FALSE(agg.HasBindingId("c"));
    EXPECT_TRUE(agg.HasBindingId("a"));
}

} // namespace
