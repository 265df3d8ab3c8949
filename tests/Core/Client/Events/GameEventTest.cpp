/*
 * Checks the subscription list behind the game events: how handlers are matched for removal, in
 * which order they run and what happens when the list changes during a call. Handlers run in
 * subscription order over a snapshot taken when the event is raised, so changes made by a handler
 * show from the next raise on. Exceptions are not caught by the event and reach whoever raised it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Client/Events/GameEvent.h"

namespace Core::Client {
namespace {

struct Listener {
    void OnValue(int v) { Seen.push_back(v); }
    // The negated value lets one list tell which of the two functions was called.
    void OnOther(int v) { Seen.push_back(-v); }
    std::vector<int> Seen;
};

TEST(GameEventTest, MemberHandlersAreIdentifiedByObjectAndFunction) {
    GameEvent<int> ev;
    ev.Invoke(1); // nobody listens: nothing happens
    Listener a, b;
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Subscribe(&b, &Listener::OnValue);
    ev.Subscribe(&a, &Listener::OnOther);
    ev.Invoke(2);
    ev.Unsubscribe(&a, &Listener::OnValue); // one of the two
    ev.Unsubscribe(&b, &Listener::OnOther); // never subscribed: no change
    ev.Invoke(3);
    // The first raise reaches a three times, giving 2, 2 and -2. With one of the duplicates
    // removed, the second gives 3 and -3.
    EXPECT_EQ(a.Seen, (std::vector<int>{2, 2, -2, 3, -3}));
    EXPECT_EQ(b.Seen, (std::vector<int>{2, 3}));
    ev.Unsubscribe(&a, &Listener::OnValue);
    ev.Unsubscribe(&b, &Listener::OnValue);
    ev.Unsubscribe(&a, &Listener::OnOther);
    EXPECT_FALSE(ev.HasSubscribers()); // the last one gone leaves no list
}

TEST(GameEventTest, UnsubscribeRemovesTheLastOccurrence) {
    GameEvent<> ev;
    std::string order;
    auto x = ev.Subscribe([&] { order += "x"; });
    ev.Subscribe([&] { order += "y"; });
    // The list is now x, y, x. Removing the last x leaves "xy"; removing the first would leave
    // "yx".
    ev.Subscribe(x);
    ev.Unsubscribe(x);
    ev.Invoke();
    EXPECT_EQ(order, "xy");
}

TEST(GameEventTest, ChangesDuringInvokeCountFromTheNextInvoke) {
    GameEvent<int> ev;
    std::vector<std::string> calls;
    // Declared before the handler exists, because the lambda captures it by reference and needs
    // its identity to remove itself.
    Delegate<int> self;
    self = ev.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        ev.Unsubscribe(self);
        ev.Subscribe([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    ev.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "second1", "second2", "added2"}));
}

TEST(GameEventTest, ClearAndRemovalOfEveryoneDuringInvokeStillCallsTheSnapshot) {
    GameEvent<> ev;
    int calls = 0;
    ev.Subscribe([&] {
        ++calls;
        // The list is emptied while the first handler runs, but the second is still called from
        // the snapshot, giving 2; the next raise finds nobody.
        ev.Clear();
    });
    ev.Subscribe([&] { ++calls; });
    ev.Invoke();
    EXPECT_EQ(calls, 2);
    ev.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(GameEventTest, AThrowingHandlerStopsTheRestAndReachesTheCaller) {
    GameEvent<const std::string&, double> ev;
    std::vector<int> called;
    ev.Subscribe([&](const std::string&, double) { called.push_back(1); });
    ev.Subscribe([&](const std::string& s, double) {
        called.push_back(2);
        throw std::runtime_error(s);
    });
    ev.Subscribe([&](const std::string&, double) { called.push_back(3); });
    EXPECT_THROW(ev.Invoke("bad", 1.0), std::runtime_error);
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
}

TEST(GameEventTest, EmptyHandlersAreNotAddedAndMatchNothing) {
    GameEvent<int> ev;
    ev.Subscribe(Delegate<int>());
    EXPECT_FALSE(ev.HasSubscribers());
    EXPECT_NO_THROW(ev.Invoke(1));
    // An empty delegate's identity is not equal even to another empty one, so unsubscribing with
    // an empty handler cannot remove anything by accident.
    EXPECT_FALSE(Delegate<int>().GetIdentity() == Delegate<int>().GetIdentity());
    Listener a;
    EXPECT_TRUE(Delegate<int>::Member(&a, &Listener::OnValue).GetIdentity() ==
                Delegate<int>::Member(&a, &Listener::OnValue).GetIdentity());
}

TEST(GameEventTest, SevenArguments) {
    GameEvent<int, int, int, int, int, int, int> ev;
    int sum = 0;
    ev.Subscribe([&](int a, int b, int c, int d, int e, int f, int g) { sum = a + b + c + d + e + f + g; });
    ev.Invoke(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(sum, 28);
}

} // namespace
} // namespace Core::Client
