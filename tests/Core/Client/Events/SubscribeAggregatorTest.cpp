/*
 * Checks an aggregator that records, for each event source, how to undo a subscription, so that
 * one call can release everything a listener attached. The listen helpers subscribe to a control
 * and record the undo action; removal looks records up by source and handler, while clearing runs
 * them all. Fake controls stand in for the real widgets, and one case uses the platform's own
 * event, which exposes its lifetime. Plain addresses serve as sources where only the bookkeeping
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Client/Events/SubscribeAggregator.h"
#include "Gui/UiEvent.h"

namespace Core::Client {
namespace {

struct FakeToggle {
    GameEvent<bool>& onValueChanged() { return Changed; }
    bool isOn() const { return On; }
    void Set(bool on) {
        // The state is stored before the event is raised, so a handler that reads isOn sees the
        // new value.
        On = on;
        Changed.Invoke(on);
    }
    GameEvent<bool> Changed;
    bool On = true;
};

struct FakeButton {
    GameEvent<>& onClick() { return Clicked; }
    GameEvent<> Clicked;
};

struct FakeInput {
    GameEvent<std::string>& onValueChanged() { return Changed; }
    std::string text() const { return Text; }
    GameEvent<std::string> Changed;
    std::string Text = "abc";
};

TEST(SubscribeAggregatorTest, ListenInvokesAtOnceAndClearReleasesTheListener) {
    SubscribeAggregator subscriptions;
    FakeToggle toggle;
    FakeButton button;
    FakeInput input;
    std::vector<std::string> seen;
    auto handler = [&](bool on) { seen.push_back(on ? "on" : "off"); };
    // The last argument asks for an immediate call with the control's current value: "on" here and
    // "abc" for the text field below. The click listener has no value to replay.
    subscriptions.ListenToggle(toggle, handler, true);
    subscriptions.ListenClick(button, [&] { seen.push_back("click"); });
    subscriptions.ListenTextInputField(input, [&](std::string t) { seen.push_back(t); }, true);
    toggle.Set(false);
    button.Clicked.Invoke();
    // The caller's handler is not what was recorded: this finds nothing.
    subscriptions.RemoveSubscription(&toggle, Delegate<bool>(handler));
    toggle.Set(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "abc", "off", "click", "on"}));
    subscriptions.ClearSubscriptions();
    toggle.Set(false);
    button.Clicked.Invoke();
    input.Changed.Invoke("x");
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(toggle.Changed.HasSubscribers() || button.Clicked.HasSubscribers() || input.Changed.HasSubscribers());
}

// A control with the platform's event, which tells its lifetime.
struct UiButton {
    platform::ui::UiEvent<>& onClick() { return Clicked; }
    platform::ui::UiEvent<> Clicked;
};

TEST(SubscribeAggregatorTest, AControlDestroyedBeforeTheClearIsLeftAlone) {
    SubscribeAggregator subscriptions;
    auto gone = std::make_unique<UiButton>();
    UiButton kept;
    int clicks = 0;
    subscriptions.ListenClick(*gone, [&] { ++clicks; });
    subscriptions.ListenClick(kept, [&] { ++clicks; });
    // The event dies with its control while the aggregator still holds a record for it. Clearing
    // has to notice this through the event's lifetime and skip that record, yet still detach from
    // the control that is alive.
    gone.reset();  // a list rebuilt after its children were destroyed
    subscriptions.ClearSubscriptions();  // under ASan, touching the gone event fails here
    kept.Clicked.Invoke();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(kept.Clicked.listenerCount(), 0u);
    // A copy of an event is another event: it outlives the original on its own.
    platform::ui::UiEvent<> original;
    auto alive = original.Lifetime();
    platform::ui::UiEvent<> copy = original;
    EXPECT_FALSE(copy.Lifetime().expired());
    // Were the token shared with the original, the copy would seem alive or gone according to the
    // wrong object.
    EXPECT_NE(copy.Lifetime().lock(), alive.lock());
}

TEST(SubscribeAggregatorTest, RemoveUndoesEveryRecordOfTheHandlerNewestFirst) {
    SubscribeAggregator subscriptions;
    GameEvent<int> ev;
    std::vector<std::string> undone;
    auto handler = ev.Subscribe([](int) {});
    auto other = ev.Subscribe([](int) {});
    subscriptions.AddSubscription(&ev, [&] { undone.push_back("first"); }, handler);
    subscriptions.AddSubscription(&ev, [&] { undone.push_back("other"); }, other);
    subscriptions.AddSubscription(&ev, [&] { undone.push_back("second"); }, handler);
    subscriptions.RemoveSubscription(&ev, Delegate<int>()); // an empty handler matches nothing
    // An address that was never recorded as a source matches nothing, even when the handler is
    // known.
    int unknown = 0;
    subscriptions.RemoveSubscription(&unknown, handler);
    EXPECT_TRUE(undone.empty());
    subscriptions.RemoveSubscription(&ev, handler);
    // Both records of this handler go in one call, latest first, and the record of the other
    // handler stays for the clear below.
    EXPECT_EQ(undone, (std::vector<std::string>{"second", "first"}));
    subscriptions.ClearSubscriptions();
    // The second clear finds no records; otherwise "other" would appear twice.
    subscriptions.ClearSubscriptions();
    EXPECT_EQ(undone, (std::vector<std::string>{"second", "first", "other"}));
}

TEST(SubscribeAggregatorTest, ClearRunsNotifiersInFirstSeenOrderAndStopsAtAFailure) {
    SubscribeAggregator subscriptions;
    int a = 0, b = 0;
    std::vector<std::string> undone;
    Delegate<> h([] {});
    subscriptions.AddSubscription(&a, [&] { undone.push_back("a1"); }, h);
    subscriptions.AddSubscription(&b, [&] { undone.push_back("b1"); }, h);
    subscriptions.AddSubscription(&a, [&] { undone.push_back("a2"); }, h);
    bool fail = true;
    subscriptions.AddSubscription(&b, [&] {
        if (fail) throw std::runtime_error("undo failed");
        undone.push_back("b2");
    }, h);
    EXPECT_THROW(subscriptions.ClearSubscriptions(), std::runtime_error);
    // Records are grouped by source, so a2 runs before b1 although it was added later. Within a
    // source the oldest goes first, the reverse of RemoveSubscription.
    EXPECT_EQ(undone, (std::vector<std::string>{"a1", "a2", "b1"}));
    fail = false;
    undone.clear();
    // After a failure the whole set is kept, including the actions that had already run, so a1, a2
    // and b1 run a second time. An undo action therefore has to tolerate being repeated.
    subscriptions.ClearSubscriptions(); // the records stayed
    EXPECT_EQ(undone, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}

} // namespace
} // namespace Core::Client
