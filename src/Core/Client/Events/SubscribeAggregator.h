#pragma once
// Records the subscriptions one object makes, each with the action that undoes it,
// and undoes them all in one call (the object's shut-down).
//   _subscriptions.ListenClick(button, [this] { OnBuy(); });
//   _subscriptions.AddSubscription(&source, [&] { source.Off(h); }, h.GetIdentity());
//   _subscriptions.ClearSubscriptions();
// Subclasses add typed front ends (game events) over AddSubscription.
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "Core/Client/Events/GameEvent.h"

namespace Core::Client {

class SubscribeAggregator {
public:
    using HandlerIdentity = Delegate<>::Identity;

    struct Subscription {
        HandlerIdentity OriginalHandler;
        std::function<void()> UnsubscribeHandler;
    };

    virtual ~SubscribeAggregator() = default;

    void AddSubscription(const void* notifier, std::function<void()> unsubscribeHandler,
                         const HandlerIdentity& subscribedHandler);
    template <class... Args>
    void AddSubscription(const void* notifier, std::function<void()> unsubscribeHandler,
                         const Delegate<Args...>& subscribedHandler) {
        AddSubscription(notifier, std::move(unsubscribeHandler), ToIdentity(subscribedHandler));
    }

    // Undoes and forgets every record of that handler under the notifier, newest
    // first; an unknown notifier or an empty handler changes nothing.
    void RemoveSubscription(const void* notifier, const HandlerIdentity& handler);
    template <class... Args>
    void RemoveSubscription(const void* notifier, const Delegate<Args...>& handler) {
        RemoveSubscription(notifier, ToIdentity(handler));
    }

    // Undoes everything, notifiers in the order first seen, records in the order added.
    // An undo action that raises stops the clearing; the records stay.
    void ClearSubscriptions();

    // Controls expose their event through the named accessor and their current value
    // (button: onClick(); slider: onValueChanged(), value(); toggle: onValueChanged(),
    // isOn(); dropdowns: onValueChanged(), value(); input field: onValueChanged(),
    // text(); scroll view: onValueChanged()). Their events take a Delegate like
    // GameEvent. The record holds the listener, so only ClearSubscriptions releases it.
    template <class Button>
    void ListenClick(Button& button, std::function<void()> handler, bool invokeAfterSubscribe = false) {
        Listen(button, button.onClick(), std::move(handler), invokeAfterSubscribe, [] { return std::tuple<>(); });
    }
    template <class Slider>
    void ListenSlider(Slider& slider, std::function<void(float)> handler, bool invokeAfterSubscribe = false) {
        Listen(slider, slider.onValueChanged(), std::move(handler), invokeAfterSubscribe,
               [&slider] { return std::tuple<float>(slider.value()); });
    }
    template <class Toggle>
    void ListenToggle(Toggle& toggle, std::function<void(bool)> handler, bool invokeAfterSubscribe = false) {
        Listen(toggle, toggle.onValueChanged(), std::move(handler), invokeAfterSubscribe,
               [&toggle] { return std::tuple<bool>(toggle.isOn()); });
    }
    template <class Dropdown>
    void ListenDropdown(Dropdown& dropdown, std::function<void(int)> handler, bool invokeAfterSubscribe = false) {
        Listen(dropdown, dropdown.onValueChanged(), std::move(handler), invokeAfterSubscribe,
               [&dropdown] { return std::tuple<int>(dropdown.value()); });
    }
    template <class Dropdown>
    void ListenTextDropdown(Dropdown& dropdown, std::function<void(int)> handler, bool invokeAfterSubscribe = false) {
        ListenDropdown(dropdown, std::move(handler), invokeAfterSubscribe);
    }
    template <class InputField, class Handler>
    void ListenTextInputField(InputField& field, Handler handler, bool invokeAfterSubscribe = false) {
        Listen(field, field.onValueChanged(), std::move(handler), invokeAfterSubscribe,
               [&field] { return std::make_tuple(field.text()); });
    }
    template <class ScrollRect, class Handler>
    void ListenScrollRect(ScrollRect& scroll, Handler handler) {
        Listen(scroll, scroll.onValueChanged(), std::move(handler), false, [] { return std::tuple<>(); });
    }

protected:
    template <class... Args>
    static HandlerIdentity ToIdentity(const Delegate<Args...>& handler) {
        auto id = handler.GetIdentity();
        return HandlerIdentity{id.Target, id.Function, id.Empty};
    }

    // Subscribes a listener that forwards to `handler` and records it under the control.
    template <class Control, class Event, class Handler, class Current>
    void Listen(Control& control, Event& event, Handler handler, bool invokeAfterSubscribe, Current current) {
        using Listener = decltype(event.Subscribe(std::declval<typename Event::Handler>()));
        Listener listener = event.Subscribe(typename Event::Handler(std::move(handler)));
        // Controls of the platform hand back their own listener type, which has no
        // delegate identity: those records are released by ClearSubscriptions only.
        // An event that tells its lifetime is left alone once its control is destroyed
        // (a list rebuilt after its children were): the undo has nothing left to do.
        std::function<void()> undo;
        if constexpr (requires { event.Lifetime(); })
            undo = [&event, listener, alive = event.Lifetime()] {
                if (!alive.expired()) event.Unsubscribe(listener);
            };
        else
            undo = [&event, listener] { event.Unsubscribe(listener); };
        if constexpr (requires { ToIdentity(listener); })
            AddSubscription(static_cast<const void*>(&control), std::move(undo), listener);
        else
            AddSubscription(static_cast<const void*>(&control), std::move(undo), HandlerIdentity{});
        if (invokeAfterSubscribe) std::apply([&](auto&&... value) { listener(value...); }, current());
    }

private:
    std::vector<std::pair<const void*, std::vector<Subscription>>> _subscriptions;
};

} // namespace Core::Client
