#pragma once
// One owner's subscriptions to game events, undone together by ClearSubscriptions
// in the owner's shut-down. Every object that injects one gets its own.
//   _subscriptions->ListenGameEvent(logic.OnStatUpgraded, this, &Widget::Refresh);
//   auto d = _subscriptions->ListenGameEvent(ev, [this](int v) { ... });
// The events must outlive the record, or be cleared first: publishers are longer
// lived than their listeners.
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Events/SubscribeAggregator.h"

namespace AppSystems {

class GameSubscribeAggregator : public Core::Client::SubscribeAggregator {
public:
    using SubscribeAggregator::RemoveSubscription;

    // Subscribes now and records the undo under the event; returns the handler.
    template <class... Args>
    Core::Client::Delegate<Args...> ListenGameEvent(Core::Client::GameEvent<Args...>& gameEvent,
                                                    const Core::Client::Delegate<Args...>& handler) {
        auto subscribed = gameEvent.Subscribe(handler);
        AddSubscription(&gameEvent, [&gameEvent, subscribed] { gameEvent.Unsubscribe(subscribed); }, subscribed);
        return subscribed;
    }
    template <class T, class... Args>
    Core::Client::Delegate<Args...> ListenGameEvent(Core::Client::GameEvent<Args...>& gameEvent, T* object,
                                                    void (T::*method)(Args...)) {
        return ListenGameEvent(gameEvent, Core::Client::Delegate<Args...>::Member(object, method));
    }
    template <class F, class... Args,
              class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                       !std::is_same_v<std::decay_t<F>, Core::Client::Delegate<Args...>>>>
    Core::Client::Delegate<Args...> ListenGameEvent(Core::Client::GameEvent<Args...>& gameEvent, F&& handler) {
        return ListenGameEvent(gameEvent, Core::Client::Delegate<Args...>(std::forward<F>(handler)));
    }

    // Undoes and forgets every record of that handler on the event.
    template <class... Args>
    void RemoveSubscription(Core::Client::GameEvent<Args...>& gameEvent, const Core::Client::Delegate<Args...>& handler) {
        SubscribeAggregator::RemoveSubscription(&gameEvent, handler);
    }
    template <class T, class... Args>
    void RemoveSubscription(Core::Client::GameEvent<Args...>& gameEvent, T* object, void (T::*method)(Args...)) {
        RemoveSubscription(gameEvent, Core::Client::Delegate<Args...>::Member(object, method));
    }
};

} // namespace AppSystems
